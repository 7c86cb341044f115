#pragma once

#include <chrono>

// Paces the repaints of a picture that may change far more often than a screen can show it.
// A change after a quiet period is painted at once; while changes keep coming, they are
// painted at most once a frame interval, and the last one always within an interval.
class FramePacer
{
  public:
    using Clock = std::chrono::steady_clock;

    // The time between frames of a screen refreshing RefreshRate times a second; a screen
    // that reports no rate, or one no display has, is taken to refresh at 60 Hz.
    static Clock::duration IntervalFor(double RefreshRate);

    // When a change made at Now is to be painted: Now itself if the last paint is an interval
    // or more ago, otherwise one interval after that paint.
    Clock::time_point PaintTime(Clock::time_point Now, Clock::duration Interval) const;

    void Painted(Clock::time_point Now) { m_lastPaint = Now; }

  private:
    Clock::time_point m_lastPaint = Clock::time_point::min();
};
