#pragma once

#include "Events.h"
#include "TEvent.h"
#include "TWinControl.h"

#include <string>
#include <utility>

// A push button; OnClick fires when it is pressed with the mouse or, while it has the focus,
// with Space, Return or Enter.
class TButton : public TWinControl
{
  public:
    explicit TButton(TComponent* Owner);

    const char* ClassName() const override { return "TButton"; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& Value);

    const TNotifyEvent& OnClick() const { return m_onClick.Handler(); }
    void SetOnClick(TNotifyEvent Value) { m_onClick = std::move(Value); }

    // Fires OnClick, as a press of the button does.
    void Click();

    void DefineProperties(TPropertyList& List) override;

  private:
    std::string m_caption;
    TEvent<TNotifyEvent> m_onClick;
};
