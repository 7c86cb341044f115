#include "TClipboard.h"

#include "X11ClipboardReader.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// As long as the toolkit waits for an owner's answer.
constexpr std::chrono::milliseconds Patience{5000};

// Through the toolkit, where the platform is not X or this program owns the clipboard: an
// empty list of formats after a long wait is an owner that did not answer.
TClipboardRead ReadFromToolkit(std::string& Text, std::size_t MaxBytes, std::size_t& Size)
{
    QElapsedTimer waited;
    waited.start();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QStringList formats = data ? data->formats() : QStringList();
    // A format with a charset is handed over as the owner's bytes; plain text is converted.
    const QString format = formats.contains("text/plain;charset=utf-8")
                               ? QStringLiteral("text/plain;charset=utf-8")
                               : QStringLiteral("text/plain");
    if (!formats.contains(format))
        return formats.isEmpty() && waited.elapsed() >= Patience.count() / 2
                   ? TClipboardRead::NoAnswer
                   : TClipboardRead::NoText;
    const QByteArray bytes = data->data(format);
    Size = static_cast<std::size_t>(bytes.size());
    if (Size > MaxBytes)
        return TClipboardRead::TooLong;
    Text.assign(bytes.constData(), Size);
    return TClipboardRead::Text;
}

} // namespace

bool TClipboard::HasText() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

std::string TClipboard::AsText() const
{
    return QGuiApplication::clipboard()->text().toStdString();
}

void TClipboard::SetAsText(const std::string& Value)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(Value));
}

TClipboardRead TClipboard::ReadText(std::string& Text, std::size_t MaxBytes,
                                    std::size_t& Size) const
{
    Text.clear();
    Size = 0;
    if (QGuiApplication::platformName() == "xcb" && !QGuiApplication::clipboard()->ownsClipboard())
        if (const auto read = X11ClipboardReader(MaxBytes, Patience).Read(Text, Size))
            return *read;
    return ReadFromToolkit(Text, MaxBytes, Size);
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
