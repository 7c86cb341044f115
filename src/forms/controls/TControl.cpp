#include "TControl.h"

#include "Accessibility.h"
#include "SetIfChanged.h"
#include "TColor_p.h"
#include "TControl_p.h"
#include "TFont_p.h"
#include "TPropertyList.h"
#include "TWinControl.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

// Every live control by its widget, for the accessibility interfaces that Qt asks for a
// widget.
std::unordered_map<const QObject*, TControl*>& ControlsByWidget()
{
    // Created on first use, so it is there whenever the first control is constructed.
    static std::unordered_map<const QObject*, TControl*> controls;
    return controls;
}

// The focus of a control that was disabled while it held it: the window holds it until the
// handler that disabled the control has returned, and then gives it to the control that took
// over its job, a control of its kind that the handler enabled (the first of them by tab
// order), or else to the next control in the tab order that can take it. What a handler did
// is what happened before the event loop next runs.
struct TTurn
{
    bool Scheduled = false;
    QPointer<QWidget> Window; // that holds the focus of the control Lost
    QPointer<QWidget> Lost;
    std::vector<QPointer<QWidget>> Enabled;
};

TTurn& ThisTurn()
{
    static TTurn turn;
    return turn;
}

void EndTurn();

void ScheduleEndOfTurn()
{
    TTurn& turn = ThisTurn();
    if (turn.Scheduled || !QCoreApplication::instance())
        return;
    turn.Scheduled = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &EndTurn, Qt::QueuedConnection);
}

bool TakesTabFocus(const QWidget* Widget, const QWidget* Window)
{
    return Widget && Widget != Window && Widget->window() == Window && Widget->isEnabled() &&
           Widget->isVisible() && (Widget->focusPolicy() & Qt::TabFocus);
}

bool SameKind(const QWidget* A, const QWidget* B)
{
    const TControl* a = ControlOf(A);
    const TControl* b = ControlOf(B);
    return a && b && typeid(*a) == typeid(*b);
}

void EndTurn()
{
    const TTurn orphaned = std::move(ThisTurn());
    ThisTurn() = {};
    QWidget* window = orphaned.Window;
    // Gone, or the focus has been given elsewhere meanwhile.
    if (!window || !orphaned.Lost || window->focusWidget() != window)
        return;
    QWidget* takesOver = nullptr;
    int takesOverOrder = 0;
    for (const QPointer<QWidget>& w : orphaned.Enabled) {
        const auto* control = dynamic_cast<const TWinControl*>(ControlOf(w));
        if (control && TakesTabFocus(w, window) && SameKind(w, orphaned.Lost) &&
            (!takesOver || control->TabOrder() < takesOverOrder)) {
            takesOver = w;
            takesOverOrder = control->TabOrder();
        }
    }
    if (takesOver) {
        takesOver->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* w = orphaned.Lost->nextInFocusChain(); w && w != orphaned.Lost;
         w = w->nextInFocusChain())
        if (TakesTabFocus(w, window)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

} // namespace

TControl::TControl(TComponent* Owner, std::unique_ptr<TControlWidget> Widget)
    : TDescribedComponent(Owner), m_widget(std::move(Widget))
{
    m_font.OnChange = [this] { FontChanged(); };
    TControl::FontChanged(); // the widget draws in the font the control measures with
    InstallAccessibility();
    ControlsByWidget()[m_widget->Widget()] = this;
}

// The order matters: leaving the map first keeps ControlOf from returning a control that is being
// torn down, and SetParent still needs the widget, so the deletion comes last.
TControl::~TControl()
{
    ControlsByWidget().erase(m_widget->Widget());
    SetParent(nullptr);
    delete m_widget->Widget();
}

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    // Clamping comes before the comparison, so an out-of-range value given twice counts as no
    // change: a width of -5 is stored as 0, and a second -5 returns early without telling the
    // parent.
    Left = std::clamp(Left, -MaxExtent, MaxExtent);
    Top = std::clamp(Top, -MaxExtent, MaxExtent);
    Width = std::clamp(Width, 0, MaxExtent);
    Height = std::clamp(Height, 0, MaxExtent);
    if (Left == m_left && Top == m_top && Width == m_width && Height == m_height)
        return;
    m_left = Left;
    m_top = Top;
    m_width = Width;
    m_height = Height;
    ApplyBounds();
    if (m_parent)
        m_parent->ChildBoundsChanged();
}

void TControl::SetParentComponent(TDescribedComponent* Parent)
{
    // A parent that is not a TWinControl casts to null, which leaves this control without a
    // parent.
    SetParent(dynamic_cast<TWinControl*>(Parent));
}

void TControl::ApplyBounds()
{
    m_widget->Widget()->setGeometry(m_left, m_top, m_width, m_height);
}

void TControl::SetEnabled(bool Value)
{
    SetIfChanged(m_enabled, Value, [&] {
        QWidget* widget = m_widget->Widget();
        QWidget* window = widget->window();
        TTurn& turn = ThisTurn();
        if (!Value) {
            // Qt would pass the focus on at once, to whatever follows in the tab order before
            // the handler has enabled what takes over; the window holds it meanwhile.
            QWidget* focus = window->focusWidget();
            if (focus && (focus == widget || widget->isAncestorOf(focus))) {
                window->setFocus(Qt::OtherFocusReason);
                turn.Window = window;
                turn.Lost = widget;
                ScheduleEndOfTurn();
            }
        } else {
            turn.Enabled.emplace_back(widget);
            ScheduleEndOfTurn();
        }
        widget->setEnabled(Value);
    });
}

bool TControl::Focused() const
{
    return m_widget->Widget()->hasFocus();
}

TControl* TControl::SetFocus()
{
    QWidget* widget = m_widget->Widget();
    TControl* before = ControlOf(widget->window()->focusWidget());
    widget->setFocus(Qt::OtherFocusReason);
    return before == this ? nullptr : before;
}

void TControl::SetVisible(bool Value)
{
    SetIfChanged(m_visible, Value, [this] { ApplyVisible(); });
}

void TControl::ApplyVisible()
{
    m_widget->Widget()->setVisible(m_visible);
}

void TControl::SetParentFont(bool Value)
{
    // Turning this off leaves the font as last copied from the parent; turning it on copies the
    // parent's at once.
    SetIfChanged(m_parentFont, Value, [this] { ParentFontChanged(); });
}

void TControl::ParentFontChanged()
{
    // Without a parent nothing is copied yet; SetParent calls this again when there is one.
    if (m_parentFont && m_parent)
        m_font.Assign(m_parent->Font());
}

// Starts from the widget's present palette and replaces three text roles, because widgets differ
// in which of them they draw with.
void TControl::FontChanged()
{
    m_widget->Widget()->setFont(ToQFont(m_font));
    QPalette palette = m_widget->Widget()->palette();
    const QColor text = ToQColor(m_font.Color());
    // The disabled colours stay the style's, so a disabled control looks greyed.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, text);
    m_widget->Widget()->setPalette(palette);
}

TControl* ControlOf(const QObject* Widget)
{
    const auto found = ControlsByWidget().find(Widget);
    // Null for a widget that belongs to no live control, such as one Qt made itself.
    return found == ControlsByWidget().end() ? nullptr : found->second;
}

void TControl::SetAccessibleName(const std::string& Value)
{
    SetIfChanged(m_accessibleName, Value,
                 [&] { m_widget->Widget()->setAccessibleName(QString::fromStdString(Value)); });
}

void TControl::SetAccessibleDescription(const std::string& Value)
{
    SetIfChanged(m_accessibleDescription, Value, [&] {
        m_widget->Widget()->setAccessibleDescription(QString::fromStdString(Value));
    });
}

void TControl::SetHint(const std::string& Value)
{
    SetIfChanged(m_hint, Value,
                 [&] { m_widget->Widget()->setToolTip(QString::fromStdString(Value)); });
}

void TControl::SetParent(TWinControl* Value)
{
    if (m_parent == Value)
        return;
    if (m_parent) {
        // Leaving the old parent's list first keeps a control from being listed twice.
        auto& siblings = m_parent->m_controls;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = Value;
    if (!m_parent) {
        // Qt no longer owns the widget after this and hides it; deleting it falls to the
        // destructor.
        m_widget->Widget()->setParent(nullptr);
        return;
    }
    m_parent->m_controls.push_back(this);
    m_widget->Widget()->setParent(ClientWidgetOf(m_parent));
    // Qt moves a widget to (0, 0) when its parent changes, so the stored bounds must be set again.
    // m_parent is already the new one, which ParentFontChanged below relies on.
    ApplyBounds();
    ApplyVisible(); // a new Qt parent hides the widget
    ParentFontChanged();
    m_parent->ChildBoundsChanged();
}

void TControl::DefineProperties(TPropertyList& List)
{
    TDescribedComponent::DefineProperties(List);
    // The ranges match the limits SetBounds clamps to, so a value accepted here is not altered
    // there.
    List.Integer("Left", -MaxExtent, MaxExtent, [this](int v) { SetLeft(v); });
    List.Integer("Top", -MaxExtent, MaxExtent, [this](int v) { SetTop(v); });
    List.Integer("Width", 0, MaxExtent, [this](int v) { SetWidth(v); });
    List.Integer("Height", 0, MaxExtent, [this](int v) { SetHeight(v); });
    List.Boolean("Enabled", [this](bool v) { SetEnabled(v); });
    List.Boolean("Visible", [this](bool v) { SetVisible(v); });
    List.Boolean("ParentFont", [this](bool v) { SetParentFont(v); });
    List.String("AccessibleName", [this](const std::string& v) { SetAccessibleName(v); });
    List.String("AccessibleDescription",
                [this](const std::string& v) { SetAccessibleDescription(v); });
    // A font of its own: the parent's no longer applies.
    List.Font("Font", m_font, [this] { m_parentFont = false; });
}
