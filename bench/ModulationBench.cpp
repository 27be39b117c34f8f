/*
 * Benchmarks the modulation engine on its own. Every route is first set in a real processor's
 * parameter tree, and a parameter cache is bound to that tree. Each iteration then runs one
 * 512-sample block at 48 kHz, and the real-time factor is reported.
 */
#include "RealtimeFactor.h"
#include "engine/LUMIVOXAudioProcessor.h"
#include "engine/modulation/ModulationEngine.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void modulationEngine (benchmark::State& state)
{
    LUMIVOXAudioProcessor processor;
    for (int n = 0; n < Param::numRoutes; ++n)
    {
        auto set = [&] (const char* id, float value)
        {
            auto* p = processor.apvts.getParameter (id);
            p->setValueNotifyingHost (p->convertTo0to1 (value));
        };
        // Route n takes source 1 + n and destination 1 + 4n, so the routes land on different
        // destinations. For example, route 2 gets source 3 and destination 9.
        set (Param::modSources[n], (float) (1 + n));
        set (Param::modDestinations[n], (float) (1 + 4 * n));
        set (Param::modDepths[n], 50.0f);
    }

    ParameterCache cache;
    cache.bind (processor.apvts);
    ModulationEngine engine;
    engine.reset (sampleRate);
    ModulationEngine::ShaperPoints points {};
    ProcessContext context;
    context.sampleRate = sampleRate;

    for (auto _ : state)
    {
        auto values = engine.process (cache, context, blockSize, 0.3f, points);
        benchmark::DoNotOptimize (values);
    }
    reportRealtimeFactor (state, blockSize, sampleRate);
}
} // namespace

BENCHMARK (modulationEngine);
