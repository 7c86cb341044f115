/*
 * Converts between UTF-8 strings and Qt's clipboard, which is fetched anew on each call, so no
 * text is cached here.
 */
#include "TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool TClipboard::HasText() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A null data pointer counts as no text.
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

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
