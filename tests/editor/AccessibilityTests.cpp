#include "editor/DesktopEditor.h"

using namespace testing_support;

namespace
{
juce::String describe (const std::vector<juce::String>& lines)
{
    juce::StringArray all;
    for (const auto& l : lines)
        all.add (l);
    return all.joinIntoString ("\n");
}
} // namespace

class SoundsOnDesktop : public DesktopEditor, public ::testing::WithParamInterface<const char*>
{
};

// Every control a screen reader meets is named for what it sets, once in its view, with its
// value, and nothing a panel covers is read while the panel is open.
TEST_P (SoundsOnDesktop, EveryViewNamesEachControlOnceWithItsValue)
{
    open (GetParam());
    std::vector<juce::String> problems;
    eachView ([&] (const juce::String& view)
    {
        const auto found = problemsOf (view);
        problems.insert (problems.end(), found.begin(), found.end());
    });
    EXPECT_TRUE (problems.empty()) << describe (problems);
}

// Tab reaches every control of every view and comes round; Shift+Tab goes the same way back.
TEST_P (SoundsOnDesktop, TabReachesEveryControlOfEachView)
{
    open (GetParam());
    std::vector<juce::String> problems;
    eachView ([&] (const juce::String& view)
    {
        auto* start = focused();
        if (start == nullptr)
        {
            problems.push_back (view + ": nothing has the keyboard focus");
            return;
        }
        const auto forwards = tabCycle (true);
        auto backwards = tabCycle (false);
        std::reverse (backwards.begin() + 1, backwards.end());
        if (forwards != backwards)
            problems.push_back (view + ": Shift+Tab does not go back the way Tab came");
        for (const auto& e : interactiveElements (*editor))
            if (std::find (forwards.begin(), forwards.end(), e.component) == forwards.end())
                problems.push_back (view + ": Tab does not reach '" + e.title + "'");
    });
    EXPECT_TRUE (problems.empty()) << describe (problems);
}

INSTANTIATE_TEST_SUITE_P (Accessibility, SoundsOnDesktop, ::testing::Values ("INIT", "NEON ORBIT", "every effect"),
                          [] (const auto& info) { return juce::String (info.param).removeCharacters (" ").toStdString(); });
