#include "TProgramIcon.h"

#include "TProgramIcon_p.h"

#include <QImage>
#include <QPixmap>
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
