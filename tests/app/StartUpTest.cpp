#include "FieldGeometry.h"
#include "FormFixture.h"
#include "TBitmap_p.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <set>
#include <vector>

namespace {

using StartUp = FormFixture;

TEST_F(StartUp, FieldIsClearEditingAllowedTimerOff)
{
    for (const auto& column : Life().Field)
        for (std::int32_t v : column)
            ASSERT_EQ(v, 0);
    EXPECT_TRUE(TForm1Access::EditEnabled(Form()));
    EXPECT_FALSE(Form().Timer1->Enabled());
    EXPECT_EQ(Application->MainForm(), Form1);
}

TEST_F(StartUp, ImageShowsTheBareGrid)
{
    ASSERT_NE(Form().Image1->Picture().Bitmap(), nullptr);
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
    EXPECT_EQ(Image().pixel(field::kGridEnd, field::kGridEnd) & 0xFFFFFF, 0xFFFFFFu);
}

// A form whose OnCreate records what it sees when it runs.
struct CreateProbe
{
    static inline int Calls = 0;
    static inline bool SawClearField = false;
    static inline bool SawEditEnabled = false;
    static inline bool SawComponents = false;
    static inline bool DrawnDuringConstruction = true;
};

class ProbedForm1 : public TForm1
{
  public:
    explicit ProbedForm1(TComponent* Owner) : TForm1(Owner)
    {
        CreateProbe::DrawnDuringConstruction = Image1->Picture().Bitmap() != nullptr;
        // The description binds OnCreate to FormCreate; wrap it to watch the call.
        TNotifyEvent drawGrid = OnCreate();
        SetOnCreate([this, drawGrid](TObject* Sender) {
            ++CreateProbe::Calls;
            CreateProbe::SawClearField = Engine().CountPopulation() == 0;
            CreateProbe::SawEditEnabled = TForm1Access::EditEnabled(*this);
            CreateProbe::SawComponents = Image1 && Label5 && Timer1;
            drawGrid(Sender);
        });
    }
};

TEST(FormCreate, RunsOnceAfterTheConstructor)
{
    ProbedForm1* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(CreateProbe::DrawnDuringConstruction);
    EXPECT_EQ(CreateProbe::Calls, 1);
    EXPECT_TRUE(CreateProbe::SawClearField);
    EXPECT_TRUE(CreateProbe::SawEditEnabled);
    EXPECT_TRUE(CreateProbe::SawComponents);
    EXPECT_TRUE(
        SameImage(ImageOf(form->Image1->Picture().Bitmap()), ExpectedFieldImage(form->Engine())));
    form->Free();
}

} // namespace

namespace {

// The icon comes once a window of the program is on the screen; then it is every window's.
QIcon IconOnceAWindowIsShown()
{
    QWidget window;
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
    EXPECT_EQ(window.windowHandle()->icon().cacheKey(), QApplication::windowIcon().cacheKey());
    return QApplication::windowIcon();
}

TEST(Icon, ProgramIconIsTheWindowIcon)
{
    const QIcon icon = IconOnceAWindowIsShown();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
}

// The window carries the icon at every size the package installs, so that a task switcher
// showing it larger need not blur it; each size in the icon's own four colours, the larger
// ones whole enlargements of the 32 x 32 picture.
TEST(Icon, WindowIconComesAtEveryInstalledSizeInItsOwnColours)
{
    const QIcon icon = IconOnceAWindowIsShown();
    std::vector<int> sizes;
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sizes.push_back(size.width());
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));

    const std::set<QRgb> colours = {0xFF000000, 0xFF808080, 0xFF0000FF, 0xFFFFFFFF};
    const QImage base = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const QImage image =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                ASSERT_TRUE(colours.count(image.pixel(x, y))) << x << ", " << y;
                if (size > 32 && size % 32 == 0) {
                    ASSERT_EQ(image.pixel(x, y), base.pixel(x * 32 / size, y * 32 / size));
                }
            }
    }
}

} // namespace
