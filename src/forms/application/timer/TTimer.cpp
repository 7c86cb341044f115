#include "TTimer.h"

#include "Dispatch.h"
#include "EOutOfResources.h"
#include "SetIfChanged.h"
#include "TPropertyList.h"

#include <QSocketNotifier>
#include <limits>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// The longest period a system timer is asked for, as with Qt's own timers.
constexpr std::uint32_t LongestInterval = std::numeric_limits<int>::max();

[[noreturn]] void NoTimer()
{
    throw EOutOfResources("タイマーを取得できません");
}

} // namespace

struct TTimer::TWake
{
    explicit TWake(int Fd) : Notifier(Fd, QSocketNotifier::Read) {}
    QSocketNotifier Notifier;
};

TTimer::TTimer(TComponent* Owner) : TDescribedComponent(Owner) {}

TTimer::~TTimer()
{
    StopSystemTimer();
}

void TTimer::SetEnabled(bool Value)
{
    SetIfChanged(m_enabled, Value, [this] { UpdateTimer(); });
}

void TTimer::SetInterval(std::uint32_t Value)
{
    SetIfChanged(m_interval, Value, [this] { UpdateTimer(); });
}

void TTimer::SetOnTimer(TNotifyEvent Value)
{
    m_onTimer = std::move(Value);
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    // Nothing starts while a description is read; Loaded starts it. Asked on every call: a
    // sanitizer build checks the call with a pipe, which must not first come when the timer
    // fails for want of a descriptor.
    const bool loading = ComponentState() & csLoading;
    StopSystemTimer();
    if (m_enabled && m_interval != 0 && m_onTimer && !loading)
        StartSystemTimer();
}

void TTimer::StartSystemTimer()
{
    if (m_interval > LongestInterval)
        NoTimer();
    const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        NoTimer();
    itimerspec period{};
    period.it_interval.tv_sec = static_cast<time_t>(m_interval / 1000);
    period.it_interval.tv_nsec = static_cast<long>(m_interval % 1000) * 1000000;
    period.it_value = period.it_interval; // the first tick a full interval from now
    if (::timerfd_settime(fd, 0, &period, nullptr) != 0) {
        ::close(fd);
        NoTimer();
    }
    try {
        m_notifier = std::make_unique<TWake>(fd);
    } catch (...) {
        ::close(fd);
        NoTimer();
    }
    m_fd = fd;
    QObject::connect(&m_notifier->Notifier, &QSocketNotifier::activated, [this] { Expired(); });
}

void TTimer::StopSystemTimer()
{
    if (m_fd < 0)
        return;
    // The notifier goes first: it must not watch a closed descriptor. Qt allows this while
    // the notifier is reporting, as when a tick handler disables its timer.
    m_notifier.reset();
    ::close(m_fd);
    m_fd = -1;
}

void TTimer::Expired()
{
    // The read takes the count of periods passed, however many: they make one tick.
    std::uint64_t periods = 0;
    if (::read(m_fd, &periods, sizeof periods) != sizeof periods)
        return;
    // A tick handler that waits in a message box lets the event loop run; no tick may
    // enter the handler again meanwhile.
    if (!m_enabled || m_ticking || !m_onTimer)
        return;
    m_ticking = true;
    if (FireEvent(this, m_onTimer)) // the handler may have freed the timer
        m_ticking = false;
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::DefineProperties(TPropertyList& List)
{
    TDescribedComponent::DefineProperties(List);
    List.Boolean("Enabled", [this](bool v) { SetEnabled(v); });
    List.Integer("Interval", 0, static_cast<int>(LongestInterval),
                 [this](int v) { SetInterval(static_cast<std::uint32_t>(v)); });
    // Where the timer stood in the designer, in 16 bits; it has no place on the window.
    List.Integer("Left", -32768, 32767, [](int) {});
    List.Integer("Top", -32768, 32767, [](int) {});
    List.Event("OnTimer", m_onTimer); // Loaded then starts the system timer if it should run
}
