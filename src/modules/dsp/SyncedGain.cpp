/*
 * Derives the one-pole coefficient from the time constant and sample rate, then restarts at unity
 * gain.
 */
#include "modules/dsp/SyncedGain.h"

void SyncedGain::prepare (double rate, double timeConstantSeconds) noexcept
{
    sampleRate = rate;
    coefficient = (float) (1.0 - std::exp (-1.0 / (timeConstantSeconds * rate)));
    reset();
}
