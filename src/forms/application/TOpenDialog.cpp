#include "TOpenDialog.h"

#include "DialogOwner.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QStringList>
#include <memory>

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
    // there is one) or Qt's own. It is a child of the window it stands over and goes with it
    // if a handler frees that window's form while the dialog is open, this component perhaps
    // with it; the dialog is then as good as cancelled.
    const QPointer<QFileDialog> dialog =
        new QFileDialog(DialogOwner(), QString::fromStdString(m_title));
    dialog->setAcceptMode(m_saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(m_saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(m_filter);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    if (!m_defaultExt.empty())
        dialog->setDefaultSuffix(QString::fromStdString(m_defaultExt));
    dialog->setDirectory(m_initialDir.empty() ? QDir::homePath()
                                              : QFile::decodeName(m_initialDir.c_str()));
    if (!m_fileName.empty())
        dialog->selectFile(QFile::decodeName(m_fileName.c_str()));
    const TWatch self(*this);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;
    const std::unique_ptr<QFileDialog> owned(dialog.data());
    if (self.Destroyed() || !accepted || dialog->selectedFiles().isEmpty())
        return false;
    m_fileName = QFile::encodeName(dialog->selectedFiles().front()).toStdString();
    return true;
}
