#pragma once

#include "TControl.h"

#include <vector>

// A control that can hold the keyboard focus and contain other controls.
class TWinControl : public TControl
{
  public:
    ~TWinControl() override;

    // A form description gives it within -1..MaxTabOrder.
    static constexpr int MaxTabOrder = 32767;
    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int Value);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool Value);

    // The controls whose parent this is, in order of insertion.
    const std::vector<TControl*>& Controls() const { return m_controls; }
    // Tab order of the child controls by TabOrder, and the focus to the first that can take it.
    void UpdateTabOrder();
    bool SelectFirst();
    bool CanFocus() const;

    bool CanHoldChildren() const override { return true; }
    void DefineProperties(TPropertyList& List) override;

  protected:
    TWinControl(TComponent* Owner, std::unique_ptr<TControlWidget> Widget);

    void FontChanged() override;
    // A child's place or size changed.
    virtual void ChildBoundsChanged() {}

  private:
    friend class TControl;
    friend struct TControlPrivate; // its Client, for the library (ClientWidgetOf)

    // What the child controls' widgets lie in: by default, the control's own.
    virtual const TControlWidget& Client() const;

    std::vector<TControl*> m_controls;
    int m_tabOrder = -1;
    bool m_tabStop = true;
};
