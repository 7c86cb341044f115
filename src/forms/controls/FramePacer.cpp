#include "FramePacer.h"

namespace {

// Every display there is refreshes within these; anything else is a screen that does not know.
constexpr double SlowestRate = 20;
constexpr double FastestRate = 500;
constexpr double UsualRate = 60;

} // namespace

FramePacer::Clock::duration FramePacer::IntervalFor(double RefreshRate)
{
    // Written so that a NaN falls back too.
    const double rate =
        RefreshRate >= SlowestRate && RefreshRate <= FastestRate ? RefreshRate : UsualRate;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / rate));
}

FramePacer::Clock::time_point FramePacer::PaintTime(Clock::time_point Now,
                                                    Clock::duration Interval) const
{
    if (m_lastPaint == Clock::time_point::min() || Now - m_lastPaint >= Interval)
        return Now;
    return m_lastPaint + Interval;
}
