// Every icon file is crisp: it holds only the colours of the picture it comes from, and is
// either a picture drawn for its size or the 32 x 32 one enlarged by a whole factor.

#include <QImage>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

struct IconCase
{
    int Size;
    const char* Source; // the picture in resources/
    int Factor;         // its enlargement
};

void PrintTo(const IconCase& Case, std::ostream* Out)
{
    *Out << Case.Size << "x" << Case.Size;
}

QString ThemeDir()
{
    const char* dir = std::getenv("RAIFU_ICON_THEME");
    return QString::fromLocal8Bit(dir && *dir ? dir : RAIFU_BUILT_ICON_THEME);
}

QImage Argb(const QString& Path)
{
    return QImage(Path).convertToFormat(QImage::Format_ARGB32);
}

class IconFileTest : public ::testing::TestWithParam<IconCase>
{
};

TEST_P(IconFileTest, IsItsSourceInItsColoursEnlargedByAWholeFactor)
{
    const IconCase& c = GetParam();
    const QString path = ThemeDir() + QString("/%1x%1/apps/raifu.png").arg(c.Size);
    const QImage source = Argb(QString(RAIFU_ICON_SOURCES "/") + c.Source);
    const QImage icon = Argb(path);
    ASSERT_FALSE(source.isNull()) << c.Source;
    ASSERT_FALSE(icon.isNull()) << path.toStdString();
    ASSERT_EQ(source.size() * c.Factor, QSize(c.Size, c.Size));
    ASSERT_EQ(icon.size(), QSize(c.Size, c.Size));

    std::set<QRgb> colours;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            colours.insert(source.pixel(x, y));
    for (int y = 0; y < c.Size; ++y)
        for (int x = 0; x < c.Size; ++x) {
            ASSERT_TRUE(colours.count(icon.pixel(x, y)))
                << "a colour not in " << c.Source << " at " << x << ", " << y;
            ASSERT_EQ(icon.pixel(x, y), source.pixel(x / c.Factor, y / c.Factor))
                << "at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, IconFileTest,
    ::testing::Values(IconCase{16, "MainIcon16.xpm", 1}, IconCase{24, "MainIcon24.xpm", 1},
                      IconCase{32, "MainIcon.xpm", 1}, IconCase{48, "MainIcon48.xpm", 1},
                      IconCase{64, "MainIcon.xpm", 2}, IconCase{128, "MainIcon.xpm", 4},
                      IconCase{256, "MainIcon.xpm", 8}));

} // namespace
