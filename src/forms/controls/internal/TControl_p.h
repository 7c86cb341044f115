#pragma once

#include "Referred.h"
#include "TControl.h"
#include "TWinControl.h"

#include <QWidget>
#include <memory>

// The Qt widget that shows a control, held for it: only the library's own files, and its
// tests, reach it.
class TControlWidget
{
  public:
    explicit TControlWidget(QWidget* Widget) : m_widget(Widget) {}
    QWidget* Widget() const { return m_widget; }

  private:
    QWidget* const m_widget;
};

// Widget, to hand to a control's constructor, which takes ownership of it.
inline std::unique_ptr<TControlWidget> Own(QWidget* Widget)
{
    return std::make_unique<TControlWidget>(Widget);
}

// The parts of a control that only the library reaches.
struct TControlPrivate
{
    static const TControlWidget& Native(const TControl& Control) { return *Control.m_widget; }
    static const TControlWidget& Client(const TWinControl& Control) { return Control.Client(); }
};

// The widget that shows Control (a control, or a pointer to one).
template <class C> QWidget* WidgetOf(const C& Control)
{
    return TControlPrivate::Native(Referred(Control)).Widget();
}

// The widget in which the widgets of a windowed control's children lie.
template <class C> QWidget* ClientWidgetOf(const C& Control)
{
    return TControlPrivate::Client(Referred(Control)).Widget();
}

// The control that Widget shows, or null.
TControl* ControlOf(const QObject* Widget);
