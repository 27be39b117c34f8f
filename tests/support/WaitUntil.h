#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support
{
// Long enough for any thread of a loaded machine to be scheduled many times over: a wait that
// reaches it shows a fault, never a slow machine.
inline constexpr std::chrono::seconds patience { 60 };

// Until done() holds, doing meanwhile() between looks (by default, giving the processor away);
// false if it still does not hold after the given time.
inline bool waitUntil (const std::function<bool()>& done, const std::function<void()>& meanwhile = {},
                       std::chrono::milliseconds bound = patience)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    while (! done())
    {
        if (std::chrono::steady_clock::now() > end)
            return done();
        if (meanwhile)
            meanwhile();
        else
            std::this_thread::yield();
    }
    return true;
}
} // namespace testing_support
