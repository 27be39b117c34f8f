#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

// The numbers, switches and names a caller hands over, whatever Python or numpy type carries
// them, and one-line errors that name the argument and what was given (never a whole array).
namespace PythonValues
{
// A real number from a bool, an int, a float or a numpy scalar of those kinds; nothing from
// anything else (texts, arrays, None, complex numbers).
std::optional<double> numberFrom (const pybind11::handle& value);

// What a message shows of a value: a short repr and its type, or an array's shape and dtype.
std::string describe (const pybind11::handle& value);

// The argument as a number, or TypeError "NAME must be WHAT, not ...".
double number (const char* name, const pybind11::handle& value, const char* what = "a number");

// A whole number (an int, a numpy integer, or a float without a fraction), or TypeError.
long long wholeNumber (const char* name, const pybind11::handle& value);

// True or False from a bool, a numpy bool, or 0 and 1; TypeError otherwise.
bool truthValue (const char* name, const pybind11::handle& value);

// A text argument, or TypeError.
std::string text (const char* name, const pybind11::handle& value);
} // namespace PythonValues
