#pragma once

#include "AutomationFile.h"
#include "TimedChange.h"

#include <pybind11/pybind11.h>

#include <vector>

// process()'s automation: a list of (seconds, id, value) steps, made as --at makes them
// ((seconds, "insert" or "remove", effect) change the rack), or a dict of lanes, each
// parameter's (seconds, value) points joined by straight lines as in the renderer's automation
// file. Values in the parameter's units, any Python or numpy number, or a choice's item.
// Raises TypeError or ValueError, naming the entry, for anything else.
namespace AutomationArgument
{
void read (const pybind11::handle& automation, std::vector<TimedChange>& steps, std::vector<AutomationPoint>& ramps);
} // namespace AutomationArgument
