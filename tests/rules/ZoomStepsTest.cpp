#include "rules/ZoomSteps.h"

#include <gtest/gtest.h>

TEST(ZoomSteps, FirstStartLeavesMostOfTheScreenFree)
{
    const struct {
        int workHeight;
        double largest;
        double expected;
    } cases[] = {
        {1080 - 40, 2.0, 1.0}, // 1920×1080 with a panel: the scene's own size
        {1440, 2.5, 1.5},
        {2160 - 40, 4.0, 2.5}, // 3840×2160: 1200 lines of scene
        {2880, 4.0, 3.0},
        {768, 1.0, 1.0},
        {4320, 2.0, 2.0}, // never beyond what fits the width
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoom::firstStep(c.workHeight, 50, c.largest), c.expected) << c.workHeight;
}

TEST(ZoomSteps, KeysStepFromWhereverTheWindowIs)
{
    const struct {
        double current;
        int direction;
        double largest;
        double expected;
    } cases[] = {
        {1.0, +1, 4.0, 1.5}, {1.5, +1, 4.0, 2.0}, {3.0, +1, 4.0, 4.0}, {4.0, +1, 4.0, 4.0},
        {2.0, +1, 2.0, 2.0},  // the screen holds no more
        {1.7, +1, 4.0, 2.0},  // a free size goes to the next step up
        {1.7, -1, 4.0, 1.5},  // or down
        {2.0, -1, 4.0, 1.5}, {1.0, -1, 4.0, 1.0},
        {1.995, +1, 4.0, 2.5}, // a hair from a step counts as on it
        {5.0, -1, 4.0, 4.0},  // larger than any step: the largest
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoom::nextStep(c.current, c.direction, c.largest), c.expected)
            << c.current << " " << c.direction;
}
