#pragma once

#include "Events.h"
#include "TColor.h"
#include "TEvent.h"
#include "TWinControl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class TPublishedList;

// A top-level window. Left and Top place its outer top-left corner on the screen, Width and
// Height are its outer size, frame included, as far as the window manager tells the frame.
// Where that rectangle does not fit the usable area of the screen, the window is moved, and
// if need be shrunk, into it; the properties keep the designed values.
// Its controls keep their places at the top left; when the window is smaller than the area
// they cover, scroll bars appear. Closing the application's main form ends the program.
class TForm : public TWinControl
{
  public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    const char* ClassName() const override { return "TForm"; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& Value);
    TColor Color() const { return m_color; }
    void SetColor(TColor Value);

    const TNotifyEvent& OnCreate() const { return m_onCreate.Handler(); }
    void SetOnCreate(TNotifyEvent Value) { m_onCreate = std::move(Value); }

    // With KeyPreview every key pressed in the window comes to OnKeyDown first, before the
    // control with the focus; without it only the keys no control has used.
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool Value) { m_keyPreview = Value; }
    const TKeyEvent& OnKeyDown() const { return m_onKeyDown.Handler(); }
    void SetOnKeyDown(TKeyEvent Value) { m_onKeyDown = std::move(Value); }
    // What is dropped on the window: text, or a single local file (a "file:" URI without a
    // host, or with localhost or this machine's name), whose name comes in the file system's
    // own bytes, whatever they are. A drop is taken only when its event is set.
    const TTextEvent& OnDropText() const { return m_onDropText.Handler(); }
    void SetOnDropText(TTextEvent Value) { m_onDropText = std::move(Value); }
    const TTextEvent& OnDropFile() const { return m_onDropFile.Handler(); }
    void SetOnDropFile(TTextEvent Value) { m_onDropFile = std::move(Value); }
    // Asked while something the form would take is dragged over it: Accept false refuses it,
    // and the cursor says so. Without a handler every such drag is taken.
    const TDragOverEvent& OnDragOver() const { return m_onDragOver.Handler(); }
    void SetOnDragOver(TDragOverEvent Value) { m_onDragOver = std::move(Value); }

    void Show() { SetVisible(true); }
    // Calls Call from the event loop, after what is already waiting there (a Show before it
    // among it), unless the form has gone by then; what Call throws is shown as a handler's.
    void Post(std::function<void()> Call);

    // Fires OnCreate; form creation calls it once, after the constructor has finished.
    // Returns whether the form still stands: the handler may have freed it.
    bool DoCreate();

    void DefineProperties(TPropertyList& List) override;
    void Loaded() override;

  protected:
    // Builds the components from the form description named after the class (TForm1 reads
    // TFORM1), stores them into the members and binds their events to the handlers that
    // DefinePublished names. Raises Exception when the description is missing or names
    // something unknown.
    void ReadFormResource();
    virtual void DefinePublished(TPublishedList& List);

    // Nothing may reach the handlers of a form that is going: its timers are freed first, as
    // they fire by themselves, then every other component, all while the derived form's
    // members still stand.
    void BeforeDestruction() override;

    void ApplyBounds() override;
    void ApplyVisible() override;
    void ChildBoundsChanged() override;

  private:
    const TControlWidget& Client() const override { return *m_client; }

    friend class FormWindow;
    friend class FormClient;
    friend class FormKeyPreview;
    // Fires OnKeyDown; true when the handler used the key.
    bool KeyDown(std::uint16_t Key, TShiftState Shift);
    void ApplyColor();
    void WindowClosed();

    std::unique_ptr<TControlWidget> m_client; // the area inside the window that holds the controls
    std::array<int, 4> m_appliedFrame{};      // the window manager's frame the size allows for
    std::string m_caption;
    TColor m_color = clBtnFace;
    TEvent<TNotifyEvent> m_onCreate;
    bool m_keyPreview = false;
    TEvent<TKeyEvent> m_onKeyDown;
    TEvent<TTextEvent> m_onDropText;
    TEvent<TTextEvent> m_onDropFile;
    TEvent<TDragOverEvent> m_onDragOver;
};
