#pragma once

// While one of these lives, the system refuses this process every new timer, as it does when
// the process has no descriptor left: timerfd_create fails with EMFILE.
class TRefusedTimers
{
  public:
    TRefusedTimers();
    ~TRefusedTimers();
    TRefusedTimers(const TRefusedTimers&) = delete;
    TRefusedTimers& operator=(const TRefusedTimers&) = delete;
};
