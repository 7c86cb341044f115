#include "TTimer.h"

#include "Dispatch.h"
#include "Exception.h"
#include "TPropertyList.h"

#include <QTimer>
#include <limits>

TTimer::TTimer(TComponent* Owner) : TComponent(Owner), m_timer(std::make_unique<QTimer>())
{
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { Tick(); });
}

TTimer::~TTimer()
{
    m_timer->stop();
}

void TTimer::SetEnabled(bool Value)
{
    if (m_enabled == Value)
        return;
    m_enabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(std::uint32_t Value)
{
    if (m_interval == Value)
        return;
    m_interval = Value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value)
{
    m_onTimer = std::move(Value);
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    m_timer->stop();
    if (!m_enabled || m_interval == 0 || !m_onTimer)
        return;
    if (m_interval <= static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        m_timer->start(static_cast<int>(m_interval));
    if (!m_timer->isActive())
        throw EOutOfResources("タイマーを取得できません");
}

void TTimer::Loaded()
{
    UpdateTimer();
}

void TTimer::Tick()
{
    // A tick handler that waits in a message box lets the event loop run; no tick may
    // enter the handler again meanwhile.
    if (!m_enabled || m_ticking || !m_onTimer)
        return;
    m_ticking = true;
    Dispatch([this] { m_onTimer(this); });
    m_ticking = false;
}

void TTimer::DefineProperties(TPropertyList& List)
{
    TComponent::DefineProperties(List);
    List.Boolean("Enabled", [this](bool v) { SetEnabled(v); });
    List.Integer("Interval", [this](int v) {
        if (v < 0)
            throw Exception("the interval cannot be negative");
        SetInterval(static_cast<std::uint32_t>(v));
    });
    // Where the timer stood in the designer; it has no place on the window.
    List.Integer("Left", [](int) {});
    List.Integer("Top", [](int) {});
    List.Event("OnTimer", m_onTimer); // Loaded then starts the system timer if it should run
}
