/*
 * Parses a form description, given as text or read from a compiled-in resource, and builds the
 * form from the result.
 */
#include "TFormReader.h"

#include "Exception.h"
#include "TFormBuilder.h"
#include "TFormParser.h"

#include <QFile>

void TFormReader::ReadText(std::string_view Text, const std::string& SourceName)
{
    // The whole text is parsed before the form is touched, so a syntax error leaves it unchanged.
    const auto root = TFormParser(Text, SourceName).Parse();
    TFormBuilder(m_form, m_published, SourceName).Build(*root);
}

void TFormReader::ReadResource(const std::string& ResourceName)
{
    QFile file(QString(":/forms/") + QString::fromStdString(ResourceName));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("the form description " + ResourceName + " is missing");
    const QByteArray text = file.readAll();
    ReadText(std::string_view(text.constData(), text.size()), ResourceName);
}
