/*
 * Checks the frame pacing rules on time points passed in by hand, so nothing here sleeps or reads
 * a clock. IntervalFor turns a refresh rate into the length of a frame; Painted records a paint,
 * and PaintTime works out from that record when a change may be painted.
 */
#include "FramePacer.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacerTest, IntervalFollowsTheRefreshRateOrFallsBackToSixtyHertz)
{
    const struct
    {
        // 20 and 500 are accepted while 19.9 and 501 fall back, so both ends of the range belong
        // to it.
        double Rate;
        double Hz; // the rate the interval is for
    } cases[] = {
        {60, 60},
        {59.94, 59.94},
        {144, 144},
        {20, 20},
        {500, 500},
        {0, 60}, // no rate reported
        {-60, 60},
        {19.9, 60},
        {501, 60},
        {1e9, 60},
        {std::numeric_limits<double>::infinity(), 60},
        {std::numeric_limits<double>::quiet_NaN(), 60},
    };
    for (const auto& c : cases) {
        const double seconds =
            std::chrono::duration<double>(FramePacer::IntervalFor(c.Rate)).count();
        // The tolerance is one microsecond, enough to tell 59.94 Hz from 60 Hz, whose intervals
        // differ by about 17.
        EXPECT_NEAR(seconds, 1 / c.Hz, 1e-6) << "at " << c.Rate << " Hz";
    }
}

TEST(FramePacerTest, AChangeAfterAQuietPeriodIsPaintedAtOnce)
{
    const Clock::time_point start{1h};
    FramePacer pacer;
    EXPECT_EQ(pacer.PaintTime(start, 16ms), start); // nothing painted yet
    pacer.Painted(start);
    // Exactly one interval after the paint already counts as quiet.
    EXPECT_EQ(pacer.PaintTime(start + 16ms, 16ms), start + 16ms);
    EXPECT_EQ(pacer.PaintTime(start + 5s, 16ms), start + 5s);
}

TEST(FramePacerTest, ChangesWithinAnIntervalWaitForItsEnd)
{
    const Clock::time_point start{1h};
    FramePacer pacer;
    pacer.Painted(start);
    for (const auto after : {0ms, 1ms, 15ms})
        EXPECT_EQ(pacer.PaintTime(start + after, 16ms), start + 16ms) << after.count() << " ms";
    // The wait is counted from the last paint, so at most one paint falls in any interval.
    pacer.Painted(start + 17ms);
    // 17 ms + 16 ms = 33 ms; a fixed 16 ms grid from start would give 32 ms.
    EXPECT_EQ(pacer.PaintTime(start + 18ms, 16ms), start + 33ms);
}

} // namespace
