/*
 * Hands tab order, focus and font on from a windowed control to the children in m_controls.
 * ByTabOrder sorts the windowed children afresh on each call; UpdateTabOrder chains their Qt
 * widgets in that order, and SelectFirst focuses the first that can take it. A new TabOrder is
 * reported to the parent, because the order is one among siblings.
 */
#include "TWinControl.h"

#include "SetIfChanged.h"
#include "TControl_p.h"
#include "TPropertyList.h"

#include <QWidget>
#include <algorithm>

TWinControl::TWinControl(TComponent* Owner, std::unique_ptr<TControlWidget> Widget)
    : TControl(Owner, std::move(Widget))
{
    WidgetOf(*this)->setFocusPolicy(Qt::StrongFocus);
}

TWinControl::~TWinControl()
{
    // Children are detached here, not deleted. The loop relies on SetParent(nullptr) taking the
    // child off m_controls; otherwise it would never end.
    while (!m_controls.empty())
        m_controls.back()->SetParent(nullptr);
}

void TWinControl::SetTabOrder(int Value)
{
    SetIfChanged(m_tabOrder, Value, [this] {
        if (Parent())
            Parent()->UpdateTabOrder();
    });
}

void TWinControl::SetTabStop(bool Value)
{
    // Without a tab stop the control still takes the focus when clicked.
    SetIfChanged(m_tabStop, Value, [&] {
        WidgetOf(*this)->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
    });
}

namespace {

std::vector<TWinControl*> ByTabOrder(const std::vector<TControl*>& Controls)
{
    std::vector<TWinControl*> order;
    for (TControl* control : Controls)
        if (auto* win = dynamic_cast<TWinControl*>(control))
            order.push_back(win);
    // Stable, so that children with equal TabOrder, such as the default -1, keep their insertion
    // order: 2, -1, 0, -1 becomes -1, -1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    return order;
}

} // namespace

void TWinControl::UpdateTabOrder()
{
    const auto order = ByTabOrder(m_controls);
    // Qt links widgets in pairs, so A, B, C needs A-B, then B-C; fewer than two children need
    // none.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(WidgetOf(order[i - 1]), WidgetOf(order[i]));
}

bool TWinControl::CanFocus() const
{
    return Enabled() && Visible() && m_tabStop;
}

bool TWinControl::SelectFirst()
{
    for (TWinControl* control : ByTabOrder(m_controls))
        if (control->CanFocus()) {
            WidgetOf(control)->setFocus(Qt::TabFocusReason);
            return true;
        }
    return false;
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* control : m_controls)
        control->ParentFontChanged();
}

void TWinControl::DefineProperties(TPropertyList& List)
{
    TControl::DefineProperties(List);
    List.Integer("TabOrder", -1, MaxTabOrder, [this](int v) { SetTabOrder(v); });
    List.Boolean("TabStop", [this](bool v) { SetTabStop(v); });
}

const TControlWidget& TWinControl::Client() const
{
    return TControlPrivate::Native(*this);
}
