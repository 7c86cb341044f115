#include "TOpenDialog.h"

#include "DialogOwner.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace {

// "Description|*.a;*.b|..." as Qt's name filters, "Description (*.a *.b)".
QStringList NameFilters(const std::string& Filter)
{
    const QStringList parts = QString::fromStdString(Filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        filters.append(parts[i] + QLatin1String(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

} // namespace

bool TOpenDialog::Execute()
{
    // A dialog object of its own rather than the static functions, which would skip the
    // desktop's dialog in some settings; exec() takes the desktop's (through its portal where
    // there is one) or Qt's own.
    QFileDialog dialog(DialogOwner(), QString::fromStdString(m_title));
    dialog.setAcceptMode(m_saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(m_saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(m_filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!m_defaultExt.empty())
        dialog.setDefaultSuffix(QString::fromStdString(m_defaultExt));
    dialog.setDirectory(m_initialDir.empty() ? QDir::homePath()
                                             : QFile::decodeName(m_initialDir.c_str()));
    if (!m_fileName.empty())
        dialog.selectFile(QFile::decodeName(m_fileName.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    m_fileName = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    return true;
}
