/*
 * Turns process()'s automation argument into TimedChange steps and AutomationPoint ramps. read
 * dispatches on the argument: None adds nothing, a dict is read lane by lane through readLane, and
 * any other iterable is read entry by entry through stepOf. Both paths share secondsOf for times
 * and assignmentOf for values. Every error names the offending entry by its Python description.
 * Results are appended to the caller's vectors, which are never cleared here.
 */
#include "AutomationArgument.h"

#include "NumberFormat.h"
#include "PythonValues.h"
#include "engine/rack/RackManager.h"

namespace py = pybind11;

namespace AutomationArgument
{
namespace
{
// The latest time accepted, in seconds.
constexpr double latestSeconds = 1.0e6;

double secondsOf (const py::handle& value, const std::string& where)
{
    const auto seconds = PythonValues::numberFrom (value);
    // bool is an int in Python, so True and False are refused explicitly as times.
    if (! seconds.has_value() || py::isinstance<py::bool_> (value))
        throw py::type_error ("an automation time is a number of seconds, not " + PythonValues::describe (value) + " in " + where);
    // Negated so that NaN is refused along with times such as -0.5 or 2e6.
    if (! (*seconds >= 0.0 && *seconds <= latestSeconds))
        throw py::value_error ("an automation time must be from 0 seconds on, not " + PythonValues::describe (value) + " in " + where);
    return *seconds;
}

// A value for the parameter id: a number in its units, or a text as --set takes it.
ParameterAssignment assignmentOf (const std::string& id, const py::handle& value, const std::string& where)
{
    juce::String error;
    // A text goes through ParameterAssignment::make, as --set parses it, so a choice's item name
    // works.
    if (py::isinstance<py::str> (value))
    {
        if (auto assignment = ParameterAssignment::make (id, juce::String (value.cast<std::string>()), error))
            return *assignment;
        throw py::value_error (error.toStdString() + " in " + where);
    }
    // A number needs a known id. Its range is not checked here.
    const int index = Param::indexOf (id);
    if (index < 0)
        throw py::value_error ("unknown parameter '" + id + "' in " + where);
    const auto number = PythonValues::numberFrom (value);
    if (! number.has_value())
        throw py::type_error ("an automation value is a number or a text, not " + PythonValues::describe (value) + " in " + where);
    // The number is narrowed to float.
    return { (Param::Index) index, (float) *number };
}

TimedChange stepOf (const py::handle& entry)
{
    const auto where = PythonValues::describe (entry);
    if (! py::isinstance<py::tuple> (entry) && ! py::isinstance<py::list> (entry))
        throw py::type_error ("each automation entry is (seconds, id, value), not " + where);
    const auto items = py::reinterpret_borrow<py::sequence> (entry);
    if (items.size() != 3)
        throw py::value_error ("each automation entry is (seconds, id, value), not " + where);

    TimedChange change;
    change.seconds = secondsOf (items[0], where);
    change.origin = where;
    const auto id = PythonValues::text ("an automation entry's id", items[1]);
    // "insert" and "remove" are read as rack changes rather than parameter ids. The third item is
    // then an effect id, which must be selectable, and no assignment is made.
    if (id == "insert" || id == "remove")
    {
        change.action = id == "insert" ? TimedChange::Action::insertEffect : TimedChange::Action::removeEffect;
        change.effect = PythonValues::text ("the effect an automation entry inserts or removes", items[2]);
        if (! RackManager::isSelectableFxId (change.effect))
            throw py::value_error ("unknown effect in " + where);
        return change;
    }
    change.assignment = assignmentOf (id, items[2], where);
    return change;
}

void readLane (const py::handle& key, const py::handle& points, std::vector<AutomationPoint>& ramps)
{
    const auto id = PythonValues::text ("an automation lane's key (a parameter id)", key);
    const auto lane = "the automation of '" + id + "'";
    // A str is iterable in Python, so it is refused explicitly instead of being read character by
    // character.
    if (py::isinstance<py::str> (points) || ! py::isinstance<py::iterable> (points))
        throw py::type_error (lane + " is a list of (seconds, value) points, not " + PythonValues::describe (points));
    std::optional<double> previous;
    for (const auto& point : points)
    {
        const auto where = PythonValues::describe (point) + " of " + lane;
        if ((! py::isinstance<py::tuple> (point) && ! py::isinstance<py::list> (point)) || py::len (point) != 2)
            throw py::type_error ("each point is (seconds, value), not " + where);
        const auto items = py::reinterpret_borrow<py::sequence> (point);
        AutomationPoint p;
        p.seconds = secondsOf (items[0], where);
        // Equal times are allowed and a step back is not. For example, 1.5 s after 2 s is refused.
        if (previous.has_value() && p.seconds < *previous)
            throw py::value_error (lane + ": " + NumberFormat::compact (p.seconds).toStdString() + " s comes after "
                                   + NumberFormat::compact (*previous).toStdString() + " s; each parameter's points must be in time order");
        // previous is local to one lane, so each parameter's points are ordered independently of
        // the others.
        previous = p.seconds;
        p.assignment = assignmentOf (id, items[1], where);
        p.origin = where;
        // Every lane appends to the same ramps vector, lane after lane in the dict's iteration
        // order.
        ramps.push_back (p);
    }
}
} // namespace

void read (const py::handle& automation, std::vector<TimedChange>& steps, std::vector<AutomationPoint>& ramps)
{
    if (automation.is_none())
        return;
    // A dict is checked before the general iterable case, because iterating a dict yields only its
    // keys.
    if (py::isinstance<py::dict> (automation))
    {
        for (const auto& [key, points] : py::reinterpret_borrow<py::dict> (automation))
            readLane (key, points, ramps);
        return;
    }
    if (py::isinstance<py::str> (automation) || ! py::isinstance<py::iterable> (automation))
        throw py::type_error ("automation is a list of (seconds, id, value) steps or a dict of lanes, not "
                              + PythonValues::describe (automation));
    // Steps are kept in the caller's order and are not sorted here.
    for (const auto& entry : automation)
        steps.push_back (stepOf (entry));
}
} // namespace AutomationArgument
