/*
 * Turns a parameter value into display text with the unit and decimals from the parameter table,
 * and reads typed text back as a number.
 */
#include "editor/controls/ValueText.h"

#include "engine/parameters/ParameterTable.h"

namespace ValueText
{
juce::String format (const juce::String& id, double value)
{
    const int index = Param::indexOf (id);
    const char* unit = index >= 0 ? Param::spec ((Param::Index) index).unit : Param::Unit::none;
    // An id missing from the table gets no unit and one decimal.
    const int decimals = index >= 0 ? Param::spec ((Param::Index) index).decimals : 1;

    if (decimals > 1)
        return juce::String (value, decimals) + unit;
    // With up to one decimal, values within 0.001 of a whole number print as integers. For
    // example, 2.0004 gives "2" while 2.5 gives "2.5".
    const double whole = std::round (value);
    if (std::abs (value - whole) <= 0.001)
        return juce::String ((juce::int64) whole) + unit;
    return juce::String (value, 1) + unit;
}

double parse (const juce::String& text)
{
    return text.getDoubleValue();
}
} // namespace ValueText
