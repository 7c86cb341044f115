/*
 * Draws one line of text in a bare Qt widget and keeps the label's size and the accessible name of
 * the control it heads in step with the caption. A change of caption, font or AutoSize runs
 * through AdjustBounds, which measures the text with the widget's own font. A form description
 * gives the headed control only as a name, which Loaded turns into a pointer; from then on
 * Notification clears that pointer when the control goes.
 */
#include "TLabel.h"

#include "Exception.h"
#include "SetIfChanged.h"
#include "TControl_p.h"
#include "TPropertyList.h"
#include "TWinControl.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

class LabelWidget : public QWidget
{
  public:
    // The label is still being constructed at this point, so its reference is only stored, and its
    // members are first read when painting.
    explicit LabelWidget(const TLabel& Label) : m_label(Label) {}

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (!m_label.Transparent() && parentWidget())
            painter.fillRect(rect(), parentWidget()->palette().color(QPalette::Window));
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromStdString(m_label.Caption()));
    }

  private:
    const TLabel& m_label;
};

} // namespace

TLabel::TLabel(TComponent* Owner) : TControl(Owner, Own(new LabelWidget(*this)))
{
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetCaption(const std::string& Value)
{
    SetIfChanged(m_caption, Value, [this] {
        AdjustBounds();
        // Asked for explicitly, since a caption of equal width, or AutoSize off, leaves the bounds
        // as they were.
        WidgetOf(*this)->update();
        NameFocusControl();
        QAccessibleEvent renamed(WidgetOf(*this), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    });
}

void TLabel::SetAutoSize(bool Value)
{
    // Switching it off keeps the present size, because AdjustBounds then returns at once.
    SetIfChanged(m_autoSize, Value, [this] { AdjustBounds(); });
}

void TLabel::SetTransparent(bool Value)
{
    SetIfChanged(m_transparent, Value, [this] { WidgetOf(*this)->update(); });
}

void TLabel::FontChanged()
{
    TControl::FontChanged();
    AdjustBounds();
    WidgetOf(*this)->update();
}

TWinControl* TLabel::FocusControl() const
{
    // The cast holds because SetFocusControl, which takes a TWinControl, is the one place that
    // stores a non-null pointer.
    return static_cast<TWinControl*>(m_focusControl);
}

void TLabel::SetFocusControl(TWinControl* Value)
{
    if (FocusControl() == Value)
        return;
    if (TWinControl* previous = FocusControl()) {
        previous->SetAccessibleName({});
        RemoveFreeNotification(previous);
    }
    m_focusControl = Value;
    // The control may go before the label does, as when its owner frees it first.
    FreeNotification(Value);
    NameFocusControl();
}

void TLabel::Notification(TComponent* Component)
{
    TControl::Notification(Component);
    if (Component == m_focusControl)
        m_focusControl = nullptr;
}

void TLabel::NameFocusControl()
{
    if (TWinControl* control = FocusControl())
        control->SetAccessibleName(m_caption);
}

void TLabel::Loaded()
{
    TControl::Loaded();
    // Measured again here, so a size read after the caption does not outlast loading while
    // AutoSize holds.
    AdjustBounds();
    if (m_focusControlName.empty())
        return;
    // The control may come later in the description than the label, so it is found now.
    TWinControl* found = nullptr;
    // A component of that name that is no TWinControl is passed over; without an owner nothing is
    // searched and the throw below follows.
    for (int i = 0; Owner() && i < Owner()->ComponentCount() && !found; ++i)
        if (Owner()->Components(i)->Name() == m_focusControlName)
            found = dynamic_cast<TWinControl*>(Owner()->Components(i));
    if (!found)
        throw Exception(Name() + ".FocusControl: there is no control named " + m_focusControlName);
    SetFocusControl(found);
}

void TLabel::AdjustBounds()
{
    if (!m_autoSize)
        return;
    const QFontMetrics metrics(WidgetOf(*this)->font()); // the font it draws with
    // The top-left corner stays put. An empty caption gives width 0 but still the height of one
    // line.
    SetBounds(Left(), Top(), metrics.horizontalAdvance(QString::fromStdString(m_caption)),
              metrics.height());
}

void TLabel::DefineProperties(TPropertyList& List)
{
    TControl::DefineProperties(List);
    List.String("Caption", [this](const std::string& v) { SetCaption(v); });
    List.Boolean("AutoSize", [this](bool v) { SetAutoSize(v); });
    List.Boolean("Transparent", [this](bool v) { SetTransparent(v); });
    List.Identifier("FocusControl", [this](const std::string& v) { m_focusControlName = v; });
}
