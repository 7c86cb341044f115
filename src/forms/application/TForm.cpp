#include "TForm.h"

#include "Dispatch.h"
#include "FormAccessibility.h"
#include "FormClient.h"
#include "FormKeyPreview.h"
#include "ScreenFit.h"
#include "SetIfChanged.h"
#include "TApplication.h"
#include "TColor_p.h"
#include "TControl_p.h"
#include "TFormReader.h"
#include "TPropertyList.h"
#include "TPublishedList.h"
#include "TTimer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

namespace {

// The window manager's frame: left, top, right, bottom.
std::array<int, 4> FrameOf(const QWindow* Window)
{
    const QMargins m = Window->frameMargins();
    return {m.left(), m.top(), m.right(), m.bottom()};
}

// The outer rectangle moved, and if need be shrunk, into the usable area of the screen it
// opens on, so that the whole window can be reached; the controls it cuts off are reached
// through the scroll bars.
QRect ReachablePlace(const QRect& Outer, const QWidget& Window)
{
    const QScreen* screen = QGuiApplication::screenAt(Outer.topLeft());
    if (!screen)
        screen = Window.screen();
    return screen ? FitIntoArea(Outer, screen->availableGeometry()) : Outer;
}

// The form's window.
QScrollArea* WindowOf(const TForm& Form)
{
    return static_cast<QScrollArea*>(WidgetOf(Form));
}

} // namespace

class FormWindow : public QScrollArea
{
  public:
    explicit FormWindow(TForm& Form) : m_form(Form), m_keyPreview(Form)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }

  protected:
    void closeEvent(QCloseEvent* Event) override
    {
        Event->accept();
        m_form.WindowClosed();
    }

    // Keys that no control has used.
    void keyPressEvent(QKeyEvent* Event) override
    {
        if (!m_form.KeyPreview() && FormKeyPreview::Deliver(m_form, *Event))
            return;
        QScrollArea::keyPressEvent(Event);
    }

    bool event(QEvent* Event) override
    {
        if (Event->type() == QEvent::WinIdChange || Event->type() == QEvent::Show)
            m_keyPreview.Watch(*this);
        const bool handled = QScrollArea::event(Event);
        // The frame is known only once the window manager has framed the window, which it
        // reports with a move; the outer size is then made good once. A maximised window is
        // the window manager's to place.
        const bool placed = Event->type() == QEvent::Move || Event->type() == QEvent::Show;
        if (placed && windowState() == Qt::WindowNoState && windowHandle() &&
            FrameOf(windowHandle()) != m_form.m_appliedFrame)
            m_form.ApplyBounds();
        return handled;
    }

  private:
    TForm& m_form;
    FormKeyPreview m_keyPreview;
};

TForm::TForm(TComponent* Owner)
    : TWinControl(Owner, Own(new FormWindow(*this))), m_client(Own(new FormClient(*this)))
{
    WindowOf(*this)->setWidget(m_client->Widget());
    // The controls take the focus, the window when none can.
    WindowOf(*this)->setFocusPolicy(Qt::NoFocus);
    m_client->Widget()->setAutoFillBackground(true);
    SetVisible(false);
    ApplyColor();
    SetBounds(0, 0, 320, 240);
    InstallFormAccessibility();
}

TForm::~TForm()
{
    // The controls' widgets lie inside the window's; they go first. A form freed by its owner
    // has none left by now.
    DestroyComponents();
}

void TForm::BeforeDestruction()
{
    m_onCreate = nullptr;
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (auto* timer = dynamic_cast<TTimer*>(Components(i)))
            timer->Free();
    DestroyComponents();
}

void TForm::SetCaption(const std::string& Value)
{
    SetIfChanged(m_caption, Value,
                 [&] { WindowOf(*this)->setWindowTitle(QString::fromStdString(Value)); });
}

void TForm::SetColor(TColor Value)
{
    SetIfChanged(m_color, Value, [this] { ApplyColor(); });
}

void TForm::ApplyColor()
{
    QPalette palette = m_client->Widget()->palette();
    palette.setColor(QPalette::Window, ToQColor(m_color));
    m_client->Widget()->setPalette(palette);
}

void TForm::ApplyBounds()
{
    QScrollArea* window = WindowOf(*this);
    std::array<int, 4> frame{};
    if (window->windowHandle() && window->isVisible())
        frame = FrameOf(window->windowHandle());
    m_appliedFrame = frame;
    const auto [left, top, right, bottom] = frame;
    const QRect outer = ReachablePlace(QRect(Left(), Top(), Width(), Height()), *window);
    window->resize(std::max(outer.width() - left - right, 1),
                   std::max(outer.height() - top - bottom, 1));
    window->move(outer.topLeft()); // a window's position is that of its frame
}

void TForm::ApplyVisible()
{
    if (!Visible()) {
        WindowOf(*this)->hide();
        return;
    }
    ApplyBounds();
    WindowOf(*this)->show();
    if (!WindowOf(*this)->focusWidget())
        SelectFirst();
}

void TForm::ChildBoundsChanged()
{
    int right = 0;
    int bottom = 0;
    for (TControl* control : Controls()) {
        right = std::max(right, control->Left() + control->Width());
        bottom = std::max(bottom, control->Top() + control->Height());
    }
    m_client->Widget()->setMinimumSize(right, bottom);
}

void TForm::WindowClosed()
{
    SetVisible(false);
    if (Application->MainForm() == this)
        Application->Terminate();
}

bool TForm::DoCreate()
{
    return FireEvent(this, m_onCreate);
}

bool TForm::KeyDown(std::uint16_t Key, TShiftState Shift)
{
    if (!m_onKeyDown)
        return false;
    // A form freed by its handler has used the key: nothing may deliver it further.
    return !FireEvent(this, m_onKeyDown, std::ref(Key), Shift) || Key == 0;
}

void TForm::ReadFormResource()
{
    std::string name = ClassName();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    TPublishedList published;
    DefinePublished(published);
    TFormReader(*this, published).ReadResource(name);
}

void TForm::DefinePublished(TPublishedList&) {}

void TForm::Loaded()
{
    TWinControl::Loaded();
    UpdateTabOrder();
}

void TForm::DefineProperties(TPropertyList& List)
{
    TWinControl::DefineProperties(List);
    List.String("Caption", [this](const std::string& v) { SetCaption(v); });
    List.Color("Color", [this](TColor v) { SetColor(v); });
    // OnCreate always fires after the whole construction; the old order is not offered.
    List.Boolean("OldCreateOrder", [](bool v) {
        if (v)
            throw Exception("OldCreateOrder = True is not supported");
    });
    // What the designer's screen measured; the layout here is in plain pixels.
    List.Integer("PixelsPerInch", 1, 10000, [](int) {});
    List.Integer("TextHeight", 1, TFont::MaxHeight, [](int) {});
    List.Boolean("KeyPreview", [this](bool v) { SetKeyPreview(v); });
    List.Event("OnCreate", m_onCreate);
    List.Event("OnKeyDown", m_onKeyDown);
    List.Event("OnDropText", m_onDropText);
    List.Event("OnDropFile", m_onDropFile);
    List.Event("OnDragOver", m_onDragOver);
}

void TForm::Post(std::function<void()> Call)
{
    // The window as the call's context: a form that goes takes its queued calls with it.
    QMetaObject::invokeMethod(
        WidgetOf(*this), [Call = std::move(Call)] { Dispatch(Call); }, Qt::QueuedConnection);
}
