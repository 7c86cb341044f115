#include "TClipboard.h"

#include "X11ClipboardReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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
    // Marked as this program's, so that a paste of it here is taken from the toolkit.
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(Value));
    data->setData(QString::fromStdString(X11ClipboardReader::OwnTarget()), {});
    QGuiApplication::clipboard()->setMimeData(data);
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
