/*
 * Converts Python arguments into C++ numbers, switches and texts, raising one-line TypeErrors.
 * numberFrom is shared by the numeric getters, which then narrow what they accept, and refuse
 * builds every message from describe.
 */
#include "PythonValues.h"

#include <cmath>

namespace py = pybind11;

namespace PythonValues
{
namespace
{
// Longer reprs are cut to 57 characters plus '...', 60 in all.
constexpr size_t longestRepr = 60;

// numpy is imported on each call; after the first, Python returns it from its module cache.
bool isNumpy (const py::handle& value, const char* type)
{
    const auto numpy = py::module_::import ("numpy");
    return py::isinstance (value, numpy.attr (type));
}

std::string typeName (const py::handle& value)
{
    return py::str (py::type::handle_of (value).attr ("__name__")).cast<std::string>();
}

[[noreturn]] void refuse (const char* name, const char* what, const py::handle& value)
{
    throw py::type_error (std::string (name) + " must be " + what + ", not " + describe (value));
}
} // namespace

// A Python bool counts as 0 or 1. Numpy scalars qualify by dtype kind b, i, u or f and convert
// through Python's float().
std::optional<double> numberFrom (const py::handle& value)
{
    if (py::isinstance<py::bool_> (value) || py::isinstance<py::int_> (value) || py::isinstance<py::float_> (value))
        return value.cast<double>();
    // numpy's bool_, integers and floats; its complex numbers are numbers but not real ones.
    if (isNumpy (value, "generic")
        && std::string ("biuf").find (py::str (value.attr ("dtype").attr ("kind")).cast<std::string>()) != std::string::npos)
        return py::float_ (py::reinterpret_borrow<py::object> (value)).cast<double>();
    return std::nullopt;
}

std::string describe (const py::handle& value)
{
    if (isNumpy (value, "ndarray"))
        return "an array shaped " + py::str (value.attr ("shape")).cast<std::string>() + " of "
               + py::str (value.attr ("dtype")).cast<std::string>();
    auto shown = py::repr (value).cast<std::string>();
    if (shown.size() > longestRepr)
        shown = shown.substr (0, longestRepr - 3) + "...";
    return shown + " (" + typeName (value) + ")";
}

double number (const char* name, const py::handle& value, const char* what)
{
    if (const auto n = numberFrom (value))
        return *n;
    refuse (name, what, value);
}

long long wholeNumber (const char* name, const py::handle& value)
{
    const auto n = numberFrom (value);
    // Floats pass only when finite and without a fraction: 3.0 gives 3 and 2.5 is refused. The
    // 9.0e15 limit stays under 2^53, below which doubles hold every integer, so the cast is exact.
    if (! n.has_value() || ! std::isfinite (*n) || *n != std::floor (*n) || std::abs (*n) > 9.0e15)
        refuse (name, "a whole number", value);
    return (long long) *n;
}

bool truthValue (const char* name, const py::handle& value)
{
    const auto n = numberFrom (value);
    // Accepts False, True, 0, 1, 0.0 and 1.0 from any accepted number type; 2 or 0.5 are refused.
    if (! n.has_value() || (*n != 0.0 && *n != 1.0))
        refuse (name, "True or False", value);
    return *n == 1.0;
}

std::string text (const char* name, const py::handle& value)
{
    // Only str passes; numbers are not turned into text.
    if (! py::isinstance<py::str> (value))
        refuse (name, "a text", value);
    return value.cast<std::string>();
}
} // namespace PythonValues
