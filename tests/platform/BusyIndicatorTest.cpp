/*
 * Checks that a BusyScope calls Begin on the indicator installed with SetBusyIndicator and later
 * calls End on that same one, and that a scope built with false, or with none installed, calls
 * nothing.
 */
#include "platform/BusyIndicator.h"

#include <gtest/gtest.h>

namespace {

// depth back at 0 shows that Begins and Ends paired up, and begins counts Begin calls alone.
class CountingIndicator : public IBusyIndicator {
public:
    void Begin() override { ++depth, ++begins; }
    void End() override { --depth; }
    int depth = 0, begins = 0;
};

// Uninstalling at scope end keeps the local indicator from staying installed.
struct Installed {
    explicit Installed(IBusyIndicator* indicator) { SetBusyIndicator(indicator); }
    ~Installed() { SetBusyIndicator(nullptr); }
};

} // namespace

TEST(BusyIndicator, ScopesBeginAndEndTheInstalledIndicatorInPairs) {
    CountingIndicator indicator;
    Installed installed(&indicator);
    {
        BusyScope outer;
        EXPECT_EQ(indicator.depth, 1);
        {
            BusyScope inner;
            EXPECT_EQ(indicator.depth, 2);
        }
        // It begins nothing, so begins ends at 2, from outer and inner.
        BusyScope off(false);
        EXPECT_EQ(indicator.depth, 1);
    }
    EXPECT_EQ(indicator.depth, 0);
    EXPECT_EQ(indicator.begins, 2);
}

TEST(BusyIndicator, WithoutIndicatorNothingHappensAndAScopeEndsWhatItBegan) {
    { BusyScope none; } // Nothing installed: must not crash.
    CountingIndicator first, second;
    SetBusyIndicator(&first);
    {
        BusyScope busy;
        // The scope still ends the first indicator, and the newly installed one never begins.
        SetBusyIndicator(&second);
    }
    SetBusyIndicator(nullptr);
    EXPECT_EQ(first.depth, 0);
    EXPECT_EQ(first.begins, 1);
    EXPECT_EQ(second.begins, 0);
}
