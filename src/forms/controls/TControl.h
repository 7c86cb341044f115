#pragma once

#include "TDescribedComponent.h"
#include "TFont.h"

#include <memory>
#include <string>

class TControlWidget; // the Qt widget that shows a control (internal/TControl_p.h)
class TWinControl;

// A visible component over one Qt widget: place and size in its parent's client pixels,
// enabled and visible states, and a font taken over from the parent while ParentFont holds.
// Setting a property to the value it has does nothing.
class TControl : public TDescribedComponent
{
  public:
    // What Qt allows for a widget's size. Left and Top lie within ±MaxExtent, Width and
    // Height within 0..MaxExtent, so that Left + Width fits an int; SetBounds clamps to that.
    static constexpr int MaxExtent = 16777215;

    ~TControl() override;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int Value) { SetBounds(Value, m_top, m_width, m_height); }
    void SetTop(int Value) { SetBounds(m_left, Value, m_width, m_height); }
    void SetWidth(int Value) { SetBounds(m_left, m_top, Value, m_height); }
    void SetHeight(int Value) { SetBounds(m_left, m_top, m_width, Value); }
    void SetBounds(int Left, int Top, int Width, int Height);

    // A disabled control is greyed and takes no mouse or keyboard input. When it held the
    // focus, the focus goes, once the handler that disabled it has returned, to a control of
    // its kind that the handler enabled (the first in the tab order), else to the next control
    // in the tab order that can take it; the window holds it meanwhile.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool Value);

    // Whether the control holds the keyboard focus.
    bool Focused() const;
    // Gives it the keyboard focus, a control Tab does not reach as well (an image, for as long
    // as it speaks for the keyboard): it holds it until the focus is given elsewhere. Returns
    // the control that held it before, or null (none, or the window itself).
    TControl* SetFocus();

    TFont& Font() { return m_font; }
    const TFont& Font() const { return m_font; }
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool Value);

    // What assistive technology announces for the control where it shows no text of its
    // own (an image, a slider); empty leaves the naming to the control.
    const std::string& AccessibleName() const { return m_accessibleName; }
    void SetAccessibleName(const std::string& Value);
    const std::string& AccessibleDescription() const { return m_accessibleDescription; }
    void SetAccessibleDescription(const std::string& Value);
    // The tool tip shown while the mouse rests on the control; empty for none.
    const std::string& Hint() const { return m_hint; }
    void SetHint(const std::string& Value);

    TWinControl* Parent() const { return m_parent; }
    void SetParent(TWinControl* Value);

    // Parent must be a windowed control.
    void SetParentComponent(TDescribedComponent* Parent) override;
    void DefineProperties(TPropertyList& List) override;

  protected:
    // Takes ownership of the widget.
    TControl(TComponent* Owner, std::unique_ptr<TControlWidget> Widget);

    virtual void ApplyBounds();
    virtual void ApplyVisible();
    virtual void FontChanged();

  private:
    friend class TWinControl;
    friend struct TControlPrivate; // what shows it on the screen, for the library (WidgetOf)
    void ParentFontChanged();

    std::unique_ptr<TControlWidget> m_widget;
    TWinControl* m_parent = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_parentFont = true;
    TFont m_font;
    std::string m_accessibleName;
    std::string m_accessibleDescription;
    std::string m_hint;
};
