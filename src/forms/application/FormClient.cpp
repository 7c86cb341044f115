#include "FormClient.h"

#include "Dispatch.h"
#include "TForm.h"

#include <QDropEvent>
#include <QMimeData>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

enum class TDrop
{
    None,
    Text,
    File
};

bool SameLetters(QByteArrayView A, QByteArrayView B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// The file a "file:" URI names on this machine, as the file system's bytes: the path with its
// %-escapes undone byte for byte, whatever encoding the name has. The host may be left out,
// or be "localhost" or this machine's name; any other host is no local file.
std::optional<std::string> LocalFileName(QByteArrayView Uri)
{
    constexpr QByteArrayView Scheme = "file:";
    if (Uri.size() < Scheme.size() || !SameLetters(Uri.first(Scheme.size()), Scheme))
        return std::nullopt;
    QByteArrayView rest = Uri.sliced(Scheme.size());
    if (const qsizetype end = rest.indexOf('#'); end >= 0)
        rest = rest.first(end);
    if (const qsizetype end = rest.indexOf('?'); end >= 0)
        rest = rest.first(end);
    if (rest.startsWith("//")) {
        rest = rest.sliced(2);
        const qsizetype slash = rest.indexOf('/');
        if (slash < 0)
            return std::nullopt;
        const QByteArrayView host = rest.first(slash);
        char name[256] = {};
        const bool thisMachine =
            ::gethostname(name, sizeof name - 1) == 0 && SameLetters(host, QByteArrayView(name));
        if (!host.isEmpty() && !SameLetters(host, "localhost") && !thisMachine)
            return std::nullopt;
        rest = rest.sliced(slash);
    }
    if (!rest.startsWith('/'))
        return std::nullopt;
    const QByteArray path = QByteArray::fromPercentEncoding(rest.toByteArray());
    if (path.contains('\0'))
        return std::nullopt;
    return path.toStdString();
}

// The URIs a drop carries, as the bytes of its list: one to a line, "#" lines left out.
std::vector<QByteArray> UrisOf(const QMimeData& Data)
{
    std::vector<QByteArray> uris;
    for (const QByteArray& line : Data.data("text/uri-list").split('\n')) {
        const QByteArray uri = line.trimmed();
        if (!uri.isEmpty() && !uri.startsWith('#'))
            uris.push_back(uri);
    }
    return uris;
}

// The text formats a paste reads: UTF-8 as its bytes, else plain text as the toolkit
// converts it.
const QString Utf8Text = QStringLiteral("text/plain;charset=utf-8");
const QString PlainText = QStringLiteral("text/plain");

// Asked on every move of a drag, so it looks only at the formats, not at the text.
bool HasText(const QMimeData& Data)
{
    return Data.hasFormat(Utf8Text) || Data.hasFormat(PlainText);
}

// The text a drop carries, read once, when it is dropped.
std::string TextOf(const QMimeData& Data)
{
    if (Data.hasFormat(Utf8Text)) {
        const QByteArray bytes = Data.data(Utf8Text);
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return Data.text().toStdString();
}

// What a drop carries that the form takes: a single local file, or text that names no URI.
TDrop DropOf(const QMimeData& Data, const TForm& Form, std::string* FileName = nullptr)
{
    const std::vector<QByteArray> uris = UrisOf(Data);
    if (uris.size() == 1 && Form.OnDropFile())
        if (const std::optional<std::string> name = LocalFileName(uris.front())) {
            if (FileName)
                *FileName = *name;
            return TDrop::File;
        }
    if (uris.empty() && HasText(Data) && Form.OnDropText())
        return TDrop::Text;
    return TDrop::None;
}

} // namespace

FormClient::FormClient(TForm& Form) : m_form(Form)
{
    setAcceptDrops(true);
}

bool FormClient::AllowsDrop()
{
    bool accept = true;
    return FireEvent(&m_form, m_form.m_onDragOver, std::ref(accept)) && accept;
}

// An enter is the first move.
void FormClient::dragEnterEvent(QDragEnterEvent* Event)
{
    dragMoveEvent(Event);
}

void FormClient::dragMoveEvent(QDragMoveEvent* Event)
{
    if (DropOf(*Event->mimeData(), m_form) != TDrop::None && AllowsDrop())
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void FormClient::dropEvent(QDropEvent* Event)
{
    const QMimeData& data = *Event->mimeData();
    std::string fileName;
    const TDrop drop = DropOf(data, m_form, &fileName);
    if (drop == TDrop::None || !AllowsDrop())
        return;
    Event->acceptProposedAction();
    if (drop == TDrop::Text)
        Deliver(&TForm::m_onDropText, TextOf(data));
    else
        Deliver(&TForm::m_onDropFile, std::move(fileName));
}

void FormClient::Deliver(TEvent<TTextEvent> TForm::*Event, std::string Text)
{
    // After the drop is over, so that the source is not kept waiting by a handler that asks
    // something; a form gone meanwhile takes nothing.
    QMetaObject::invokeMethod(
        this, [this, Event, Text = std::move(Text)] { FireEvent(&m_form, m_form.*Event, Text); },
        Qt::QueuedConnection);
}
