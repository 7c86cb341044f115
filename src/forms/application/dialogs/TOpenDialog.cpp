#include "TOpenDialog.h"

#include "TApplication_p.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPointer>
#include <QStringList>
#include <memory>

#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The file system's bytes of a path the dialog gives as text. A name that is no UTF-8 reaches
// the dialog with its stray bytes as U+FFFD, and encoding that back would name another file;
// so each part of the path that is not there as encoded is looked for among its folder's
// entries, by the text they are shown as. A part that matches none, or more than one, is a new
// name, encoded as it is typed.
std::string FileSystemName(const QString& Path)
{
    const QByteArray encoded = QFile::encodeName(Path);
    struct stat status;
    if (::lstat(encoded.constData(), &status) == 0 || !Path.startsWith(u'/'))
        return encoded.toStdString();
    std::string path;
    for (const QString& part : Path.split(u'/', Qt::SkipEmptyParts)) {
        const std::string folder = path.empty() ? "/" : path;
        std::string name = QFile::encodeName(part).toStdString();
        if (::lstat((path + "/" + name).c_str(), &status) != 0)
            if (DIR* entries = ::opendir(folder.c_str())) {
                int matches = 0;
                std::string match;
                while (const dirent* entry = ::readdir(entries))
                    if (QFile::decodeName(entry->d_name) == part && ++matches == 1)
                        match = entry->d_name;
                ::closedir(entries);
                if (matches == 1)
                    name = match;
            }
        path += "/" + name;
    }
    return path.empty() ? "/" : path;
}

// Qt's own dialog checks the file picked by its text, which for a name that is no UTF-8 names
// no file: such a file is taken by its bytes here, and replacing it asked about as the dialog
// asks, in its own words.
class TFileDialog : public QFileDialog
{
  public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() != 1)
            return QFileDialog::accept();
        const std::string bytes = FileSystemName(files.front());
        if (bytes == QFile::encodeName(files.front()).toStdString())
            return QFileDialog::accept();
        // A new name in a folder whose name is no UTF-8: saved as it is; opened, Qt's own
        // dialog says that there is no such file.
        struct stat status;
        if (::lstat(bytes.c_str(), &status) != 0)
            return acceptMode() == AcceptSave ? QDialog::accept() : QFileDialog::accept();
        if (acceptMode() == AcceptSave) {
            const QString question =
                QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                    .arg(QFileInfo(files.front()).fileName());
            if (QMessageBox::warning(this, windowTitle(), question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) != QMessageBox::Yes)
                return;
        }
        QDialog::accept();
    }
};

// The home folder's bytes, as the environment gives them.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? std::string(home)
                                : QFile::encodeName(QDir::homePath()).toStdString();
}

// A folder the dialog is to open in, which it names by text. A folder whose name is no UTF-8
// has no such text: the dialog is shown it through the name the system gives the folder held
// open, /proc/self/fd/N, and what is picked in it is given back under the folder's own bytes.
class TShownFolder
{
  public:
    explicit TShownFolder(std::string Folder) : m_folder(std::move(Folder))
    {
        m_shown = QFile::decodeName(m_folder.c_str());
        if (QFile::encodeName(m_shown).toStdString() == m_folder)
            return;
        m_held = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_held >= 0) {
            m_standIn = "/proc/self/fd/" + std::to_string(m_held);
            m_shown = QString::fromStdString(m_standIn);
        }
    }
    ~TShownFolder()
    {
        if (m_held >= 0)
            ::close(m_held);
    }
    TShownFolder(const TShownFolder&) = delete;
    TShownFolder& operator=(const TShownFolder&) = delete;

    const QString& Shown() const { return m_shown; }
    // A path picked in the dialog, with the stand-in's name replaced by the folder's.
    std::string Picked(std::string Path) const
    {
        if (!m_standIn.empty() && Path.starts_with(m_standIn + "/"))
            Path.replace(0, m_standIn.size(), m_folder);
        return Path;
    }

  private:
    std::string m_folder;
    QString m_shown;
    int m_held = -1;
    std::string m_standIn;
};

} // namespace

bool TOpenDialog::Execute()
{
    // A dialog object of its own rather than the static functions, which would skip the
    // desktop's dialog in some settings; exec() takes the desktop's (through its portal where
    // there is one) or Qt's own. It is a child of the window it stands over and goes with it
    // if a handler frees that window's form while the dialog is open, this component perhaps
    // with it; the dialog is then as good as cancelled.
    const QPointer<QFileDialog> dialog =
        new TFileDialog(DialogOwner(), QString::fromStdString(m_title));
    dialog->setAcceptMode(m_saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(m_saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(m_filter);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    if (!m_defaultExt.empty())
        dialog->setDefaultSuffix(QString::fromStdString(m_defaultExt));
    const TShownFolder folder(m_initialDir.empty() ? HomeFolder() : m_initialDir);
    dialog->setDirectory(folder.Shown());
    if (!m_fileName.empty())
        dialog->selectFile(QFile::decodeName(m_fileName.c_str()));
    const TWatch self(*this);
    // Each dialog's icons are new ones, and the scaled pixmaps Qt keeps of them for the dialog's
    // lists would stay until its cache is full (some 20 kB a dialog, up to 10 MiB); they are
    // let go once the dialog has gone.
    struct TForgetPixmaps
    {
        ~TForgetPixmaps() { QPixmapCache::clear(); }
    } const forget;
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;
    const std::unique_ptr<QFileDialog> owned(dialog.data());
    if (self.Destroyed() || !accepted || dialog->selectedFiles().isEmpty())
        return false;
    m_fileName = folder.Picked(FileSystemName(dialog->selectedFiles().front()));
    return true;
}
