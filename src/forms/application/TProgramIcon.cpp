#include "TProgramIcon.h"

#include "TProgramIcon_p.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QTimer>
#include <QWindow>
#include <vector>

namespace {

// The icon's pictures as the program registered them; no main picture means no icon.
struct TIconPictures
{
    const char* const* Main = nullptr;
    std::vector<const char* const*> Others;
};

TIconPictures& IconPictures()
{
    static TIconPictures pictures; // filled from other files' static objects
    return pictures;
}

} // namespace

TProgramIcon::TProgramIcon(const char* const* Main,
                           std::initializer_list<const char* const*> Others)
{
    IconPictures() = {Main, Others};
}

// The program's icon, if it has one: the main picture, the pictures drawn for other sizes
// beside it, and the main picture doubled up to 256 pixels, each pixel a square, so that the
// window carries a sharp icon at every size a desktop commonly shows. Qt reads the XPM
// arrays itself, which needs none of its image format plugins; finding a reader for a file
// would load and ask every one of them.
QIcon WindowIcon()
{
    const TIconPictures& pictures = IconPictures();
    if (!pictures.Main)
        return {};
    const QImage main(pictures.Main);
    if (main.isNull())
        return {};
    QIcon icon(QPixmap::fromImage(main));
    for (const char* const* xpm : pictures.Others)
        if (const QImage image(xpm); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    for (QImage image = main; image.width() * 2 <= 256;) {
        image = image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!icon.availableSizes().contains(image.size()))
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

namespace {

// Waits for the first window on the screen, then gives the windows the icon. Before that
// frame it would be in the way: building it and sending its seven pictures, some 350 KB, to
// the display server took a tenth of the time to the first frame, and Qt sends an icon set
// before a window exists twice to it, once as the window is made and once as it is shown.
// Set later, it goes to the window once; window managers follow a change of it.
class FirstFrameWatch : public QObject
{
  public:
    explicit FirstFrameWatch(QObject* Parent) : QObject(Parent)
    {
        // At the latest a second from now, for a window that starts out of view (on another
        // desktop, say) and so is not painted.
        m_latest.setSingleShot(true);
        connect(&m_latest, &QTimer::timeout, this, &FirstFrameWatch::Give);
        m_latest.start(1000);
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // A window is painted while its expose event is handled, and what is painted goes to
        // the display server when the event loop is next about to wait: Qt sends it then, in
        // a handler that was connected before this one and so runs first.
        if (Event->type() == QEvent::Expose)
            if (const auto* window = qobject_cast<QWindow*>(Watched); window && window->isExposed())
                connect(QAbstractEventDispatcher::instance(),
                        &QAbstractEventDispatcher::aboutToBlock, this, &FirstFrameWatch::Give,
                        Qt::UniqueConnection);
        return false;
    }

  private:
    void Give()
    {
        if (m_given)
            return;
        m_given = true;
        QCoreApplication::instance()->removeEventFilter(this);
        m_latest.stop();
        if (const QIcon icon = WindowIcon(); !icon.isNull())
            QApplication::setWindowIcon(icon);
        deleteLater();
    }

    QTimer m_latest;
    bool m_given = false;
};

} // namespace

void GiveWindowsTheIconAfterTheFirstFrame()
{
    new FirstFrameWatch(QCoreApplication::instance()); // deletes itself once it has given it
}
