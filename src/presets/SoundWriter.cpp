/*
 * Writes preset values into the processor's parameters, one at a time, as edits a host hears of.
 * setCurve sends each shaper point through setParameter in index order.
 */
#include "presets/SoundWriter.h"

#include "engine/parameters/ParameterTable.h"

namespace SoundWriter
{
void setParameter (juce::AudioProcessorValueTreeState& state, const char* id, float value)
{
    auto* parameter = state.getParameter (id);
    if (parameter == nullptr)
        return;
    parameter->beginChangeGesture();
    // convertTo0to1 maps the value from the parameter's own units into its normalised range before
    // it is sent; the begin and end calls around it make each value one gesture for the host.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    parameter->endChangeGesture();
}

void setCurve (juce::AudioProcessorValueTreeState& state, const std::array<float, 16>& points)
{
    // Point i is written to the i-th id in Param::shaperPoints.
    for (int i = 0; i < Param::numShaperPoints; ++i)
        setParameter (state, Param::shaperPoints[i], points[(size_t) i]);
}
} // namespace SoundWriter
