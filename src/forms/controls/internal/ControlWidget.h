#pragma once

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

// The widget that shows Control.
inline QWidget* WidgetOf(const TControl& Control)
{
    return Control.Native().Widget();
}
// The same through a pointer of any kind.
template <class P>
requires requires(const P& Control)
{
    *Control;
}
QWidget* WidgetOf(const P& Control)
{
    return WidgetOf(*Control);
}

// The widget in which the widgets of a windowed control's children lie.
inline QWidget* ClientWidgetOf(const TWinControl& Control)
{
    return Control.Client().Widget();
}
template <class P>
requires requires(const P& Control)
{
    *Control;
}
QWidget* ClientWidgetOf(const P& Control)
{
    return ClientWidgetOf(*Control);
}

// The control that Widget shows, or null.
TControl* ControlOf(const QObject* Widget);
