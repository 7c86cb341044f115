#include "FormKeyPreview.h"

#include "KeyboardInput.h"
#include "TForm.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

void FormKeyPreview::Watch(QWidget& Widget)
{
    if (QWindow* window = Widget.windowHandle())
        window->installEventFilter(this); // installing it again only moves it to the front
}

bool FormKeyPreview::eventFilter(QObject*, QEvent* Event)
{
    if (Event->type() != QEvent::KeyPress || !m_form.KeyPreview())
        return false;
    return Deliver(m_form, *static_cast<QKeyEvent*>(Event));
}

namespace {
std::uint32_t LastTime = 0;
}

std::uint32_t FormKeyPreview::LastKeyTime()
{
    return LastTime;
}

bool FormKeyPreview::Deliver(TForm& Form, const QKeyEvent& Event)
{
    LastTime = static_cast<std::uint32_t>(Event.timestamp());
    const std::uint16_t key = VirtualKeyOf(Event.key());
    return key != 0 && Form.KeyDown(key, ModifierShift(Event.modifiers()));
}
