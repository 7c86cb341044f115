#pragma once

#include "Events.h"
#include "TDescribedComponent.h"
#include "TEvent.h"

#include <cstdint>
#include <memory>

// Calls OnTimer every Interval milliseconds while Enabled. A system timer is held only while
// Enabled, Interval > 0 and OnTimer is set. Changing Enabled or Interval to a new value
// releases it and asks for a new one, so the next tick comes a full interval later; setting
// the value it has does nothing. Ticks that come due while OnTimer runs are dropped, periods
// that pass unhandled give one tick, not one each, and none arrives once Enabled is false.
class TTimer : public TDescribedComponent
{
  public:
    explicit TTimer(TComponent* Owner);
    ~TTimer() override;

    const char* ClassName() const override { return "TTimer"; }

    bool Enabled() const { return m_enabled; }
    // Raises EOutOfResources when no system timer can be had; Enabled then still reads true.
    void SetEnabled(bool Value);
    std::uint32_t Interval() const { return m_interval; }
    void SetInterval(std::uint32_t Value);
    const TNotifyEvent& OnTimer() const { return m_onTimer.Handler(); }
    void SetOnTimer(TNotifyEvent Value);

    void DefineProperties(TPropertyList& List) override;
    void Loaded() override;

  private:
    void UpdateTimer();
    void StartSystemTimer();
    void StopSystemTimer();
    void Expired();

    // The system timer: a periodic timerfd and the notifier that watches it.
    int m_fd = -1;
    struct TWake; // what wakes the event loop when the timer expires
    std::unique_ptr<TWake> m_notifier;
    bool m_enabled = true;
    std::uint32_t m_interval = 1000;
    TEvent<TNotifyEvent> m_onTimer;
    bool m_ticking = false;
};
