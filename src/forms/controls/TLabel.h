#pragma once

#include "TControl.h"

#include <string>

class TWinControl;

// A line of text. While AutoSize holds it sizes itself to its caption in its font. Unless
// Transparent, it first fills its whole rectangle with its parent's colour, so it hides
// whatever lies under it. A label that heads a control names it: its caption is the
// control's accessible name.
class TLabel : public TControl
{
  public:
    explicit TLabel(TComponent* Owner);

    const char* ClassName() const override { return "TLabel"; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& Value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool Value);
    // The control this label is the heading of; null when none, or once the control is
    // destroyed. A form description names it by its name.
    TWinControl* FocusControl() const;
    void SetFocusControl(TWinControl* Value);

    void DefineProperties(TPropertyList& List) override;
    void Loaded() override;

  protected:
    void FontChanged() override;
    void Notification(TComponent* Component) override;

  private:
    void AdjustBounds();
    void NameFocusControl();

    std::string m_caption;
    bool m_autoSize = true;
    bool m_transparent = false;
    // Kept as a component: when the control is destroyed, only that part of it is left to
    // compare with.
    TComponent* m_focusControl = nullptr;
    std::string m_focusControlName; // from the form description, found in Loaded
};
