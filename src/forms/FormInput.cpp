#include "FormInput.h"

#include "Dispatch.h"
#include "KeyboardInput.h"
#include "TForm.h"

#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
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

bool FormKeyPreview::Deliver(TForm& Form, const QKeyEvent& Event)
{
    const std::uint16_t key = VirtualKeyOf(Event.key());
    return key != 0 && Form.KeyDown(key, ModifierShift(Event.modifiers()));
}

namespace {

enum class TDrop
{
    None,
    Text,
    File
};

// What a drop carries that the form takes: a single local file, or text that names no URL.
TDrop DropOf(const QMimeData& Data, const TForm& Form)
{
    const QList<QUrl> urls = Data.urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && Form.OnDropFile())
        return TDrop::File;
    if (urls.isEmpty() && Data.hasText() && Form.OnDropText())
        return TDrop::Text;
    return TDrop::None;
}

} // namespace

FormClient::FormClient(TForm& Form) : m_form(Form)
{
    setAcceptDrops(true);
}

void FormClient::dragEnterEvent(QDragEnterEvent* Event)
{
    if (DropOf(*Event->mimeData(), m_form) != TDrop::None)
        Event->acceptProposedAction();
}

void FormClient::dragMoveEvent(QDragMoveEvent* Event)
{
    if (DropOf(*Event->mimeData(), m_form) != TDrop::None)
        Event->acceptProposedAction();
}

void FormClient::dropEvent(QDropEvent* Event)
{
    const QMimeData& data = *Event->mimeData();
    switch (DropOf(data, m_form)) {
    case TDrop::None:
        return;
    case TDrop::Text:
        Event->acceptProposedAction();
        Deliver(&TForm::m_onDropText, data.text().toStdString());
        return;
    case TDrop::File:
        Event->acceptProposedAction();
        // The name in the file system's own bytes, so that any name can be opened.
        Deliver(&TForm::m_onDropFile,
                QFile::encodeName(data.urls().front().toLocalFile()).toStdString());
        return;
    }
}

void FormClient::Deliver(TEvent<TTextEvent> TForm::*Event, std::string Text)
{
    // After the drop is over, so that the source is not kept waiting by a handler that asks
    // something; a form gone meanwhile takes nothing.
    QMetaObject::invokeMethod(
        this, [this, Event, Text = std::move(Text)] { FireEvent(&m_form, m_form.*Event, Text); },
        Qt::QueuedConnection);
}
