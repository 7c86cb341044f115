#include "TControl_p.h"
#include "TransferFixture.h"

#include "FieldGeometry.h"
#include "FormsTestSupport.h"
#include "PaddedPattern.h"
#include "Pattern.h"
#include "Random.h"

#include <QCursor>
#include <QTemporaryDir>
#include <QUrl>
#include <fstream>
#include <sys/stat.h>

namespace {

using PatternTransfer = TransferFixture;

// A glider in plaintext: its box is 3 x 3, so it lands with its top left at (28, 28).
const char* const Glider = "!Name: glider\n.O.\n..O\nOOO\n";
const TLifeEngine::TCells& GliderField()
{
    static const TLifeEngine::TCells field = [] {
        TLifeEngine life;
        for (auto [x, y] : {std::pair{29, 28}, {30, 29}, {28, 30}, {29, 30}, {30, 30}})
            life.SetCell(x, y, 1);
        return life.Field;
    }();
    return field;
}

struct KeyCase
{
    const char* Name;
    Qt::Key K;
    Qt::KeyboardModifiers Modifiers;
};
void PrintTo(const KeyCase& C, std::ostream* Out)
{
    *Out << C.Name;
}

class PasteKeys : public TransferFixture, public testing::WithParamInterface<KeyCase>
{
};

// Whatever control has the focus, the paste keys replace the field by the pattern, centred,
// and draw it.
TEST_P(PasteKeys, ReplaceTheFieldByTheCentredPatternAndDrawIt)
{
    Life().SetCell(0, 0, 1);
    SetClipboardText(Glider);
    CountRedraws();
    int pastes = 0;
    for (TControl* focus : std::initializer_list<TControl*>{Form().Button4, Form().TrackBar2}) {
        WidgetOf(focus)->setFocus();
        TypeKey(GetParam().K, GetParam().Modifiers);
        EXPECT_TRUE(Life().Field == GliderField());
        EXPECT_EQ(Redraws(), ++pastes);
        EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
        Life().SetCell(0, 0, 1);
    }
    EXPECT_EQ(Form().TrackBar2->Position(), 0); // the slider with the focus took no key
}

INSTANTIATE_TEST_SUITE_P(Keys, PasteKeys,
                         testing::Values(KeyCase{"CtrlV", Qt::Key_V, Qt::ControlModifier},
                                         KeyCase{"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The box is centred, not the live cells: a 5 x 4 box with one cell in its top-left corner
// puts it at ((60 - 5) div 2, (60 - 4) div 2).
TEST_F(PatternTransfer, TheBoxIsCentredNotTheCells)
{
    SetClipboardText("x = 5, y = 4, rule = B3/S23\no!\n");
    Paste();
    TLifeEngine expected;
    expected.SetCell(27, 28, 1);
    EXPECT_TRUE(Life().Field == expected.Field);
}

// Copy works in every state and gives the field as RLE, which pastes back to the same field.
TEST_F(PatternTransfer, CopyInEveryStateGivesTheFieldBackWhenPasted)
{
    for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {0, 59}, {59, 59}, {30, 31}, {31, 31}})
        Life().SetCell(x, y, 1);
    const TLifeEngine::TCells field = Life().Field;
    for (auto keys : {std::pair{Qt::Key_C, Qt::ControlModifier},
                      std::pair{Qt::Key_Insert, Qt::ControlModifier}}) {
        SetClipboardText("");
        TypeKey(keys.first, keys.second);
        const QString text = ClipboardText();
        EXPECT_TRUE(text.startsWith(
            "#C ライフ\n#CXRLE Pos=-30,-30\nx = 60, y = 60, rule = B3/S23:P60,60\n"))
            << text.toStdString();
        Life().ClearField();
        Paste();
        EXPECT_TRUE(Life().Field == field);
    }

    Click(Form().Button1); // running: the corners die at the first tick
    Tick();
    const TLifeEngine::TCells running = Life().Field;
    Copy();
    Click(Form().Button2);
    Life().ClearField();
    Paste();
    EXPECT_TRUE(Life().Field == running);
}

// While running or died out the field takes no paste and no drop, and a drag over it is
// refused, so that the cursor says so; copy still works.
TEST_F(PatternTransfer, RunningOrDiedOutTakesNoPasteAndNoDrop)
{
    SetClipboardText(Glider);
    Life().SetCell(10, 10, 1);
    Life().SetCell(11, 10, 1);
    Life().SetCell(10, 11, 1);
    Life().SetCell(11, 11, 1);
    Click(Form().Button1);
    for (WindowState state : {WindowState::Running, WindowState::DiedOut}) {
        if (state == WindowState::DiedOut) {
            Click(Form().Button2);
            Life().ClearField();
            Click(Form().Button1);
            Tick();
        }
        ASSERT_EQ(Values(), ValuesOf(state)) << NameOf(state);
        // The block is a still life, so that the ticks of the run change nothing.
        const TLifeEngine::TCells before = Life().Field;
        Paste();
        TypeKey(Qt::Key_Insert, Qt::ShiftModifier);
        auto* data = new QMimeData;
        data->setText(Glider);
        EXPECT_FALSE(Drop(data)) << NameOf(state);
        delete data;
        EXPECT_TRUE(Life().Field == before) << NameOf(state);
        EXPECT_EQ(Values(), ValuesOf(state)) << NameOf(state);
    }
}

// A text of 1 MiB is pasted, one byte more is refused as too long, through the toolkit as from
// this program's own clipboard.
TEST_F(PatternTransfer, TheClipboardTakesOneMebibyteExactly)
{
    SetClipboardText(QString::fromStdString(PaddedGlider(patterns::MaxTextBytes)));
    Paste();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Life().Field == GliderField(); }));
    Click(Form().Button3);
    TMessageBoxCloser closer;
    SetClipboardText(QString::fromStdString(PaddedGlider(patterns::MaxTextBytes + 1)));
    Paste();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closer.Count == 1; }));
    EXPECT_TRUE(closer.Text.contains("長すぎます")) << closer.Text.toStdString();
    EXPECT_EQ(Life().CountPopulation(), 0);
}

// A refusal shows its reason and leaves the field, the sliders and the random sequence as
// they were; a clipboard without text does nothing at all.
TEST_F(PatternTransfer, ARefusalOrNoTextChangesNothing)
{
    Click(Form().Button4);
    Key(Form().TrackBar1, Qt::Key_Right);
    Key(Form().TrackBar2, Qt::Key_Right);
    const TLifeEngine::TCells before = Life().Field;
    SeedRandom(7);

    TMessageBoxCloser closer;
    SetClipboardText("x = 61, y = 1\no!\n");
    CountRedraws();
    Paste();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closer.Count == 1; }));
    // The program's own warning: it names the width, ends in its own full stop and bears the
    // window's caption.
    EXPECT_TRUE(closer.Text.contains("61")) << closer.Text.toStdString();
    EXPECT_TRUE(closer.Text.endsWith("60)。")) << closer.Text.toStdString();
    EXPECT_EQ(closer.Title, "ライフ");
    EXPECT_EQ(closer.Icon, QMessageBox::Warning);

    auto* image = new QMimeData;
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(image);
    Paste();
    // Nothing at all on it: no owner that failed to answer, just nothing to paste.
    QApplication::clipboard()->clear();
    Paste();

    EXPECT_TRUE(Life().Field == before);
    EXPECT_EQ(Redraws(), 0);
    EXPECT_EQ(Form().TrackBar1->Position(), 3);
    EXPECT_EQ(Form().TrackBar2->Position(), 1);
    EXPECT_EQ(Values(), ValuesOf(WindowState::Stopped));
    EXPECT_EQ(closer.Count, 1);
    const std::int32_t next = NextRandom();
    SeedRandom(7);
    EXPECT_EQ(next, NextRandom());
}

TEST_F(PatternTransfer, DroppedTextOrFileIsPasted)
{
    auto* text = new QMimeData;
    text->setText(Glider);
    EXPECT_TRUE(Drop(text));
    delete text;
    EXPECT_TRUE(Life().Field == GliderField());

    Life().ClearField();
    QTemporaryDir dir;
    const QString name = dir.filePath("glider.cells");
    std::ofstream(name.toStdString()) << Glider;
    auto* file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile(name)});
    EXPECT_TRUE(Drop(file));
    delete file;
    EXPECT_TRUE(Life().Field == GliderField());
}

// A dropped file's name is the file system's bytes, UTF-8 or not, and "localhost" is this
// machine.
TEST_F(PatternTransfer, DroppedFileNamesAreBytesAndLocalhostIsLocal)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray latin1 = folder + "/caf\xE9 glider.cells"; // "café" in ISO 8859-1
    std::ofstream(latin1.toStdString()) << Glider;
    const QByteArray utf8 = folder + "/グライダー.cells";
    std::ofstream(utf8.toStdString()) << Glider;
    for (const QByteArray& uri : {"file://" + latin1.toPercentEncoding("/"),
                                  "file://localhost" + utf8.toPercentEncoding("/"),
                                  "file://LOCALHOST" + latin1.toPercentEncoding("/"),
                                  "file:" + utf8.toPercentEncoding("/")}) {
        Life().ClearField();
        auto* data = new QMimeData;
        data->setData("text/uri-list", uri + "\r\n");
        EXPECT_TRUE(Drop(data)) << uri.toStdString();
        delete data;
        EXPECT_TRUE(Life().Field == GliderField()) << uri.toStdString();
    }
}

// A file that cannot be read, or is larger than a pattern may be, gives a message and
// changes nothing; a drop of several files or of a remote one is not taken.
TEST_F(PatternTransfer, AFileThatCannotBeTakenGivesAMessage)
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.rle");
    {
        std::ofstream out(big.toStdString());
        out << std::string(patterns::MaxTextBytes + 1, '.');
    }
    // A named pipe that no one writes: reading it would wait for ever.
    const QString pipe = dir.filePath("pipe.rle");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Life().SetCell(5, 5, 1);
    const TLifeEngine::TCells before = Life().Field;
    for (const QString& name : {dir.filePath("missing.rle"), dir.path(), big, pipe}) {
        TMessageBoxCloser closer;
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(name)});
        EXPECT_TRUE(Drop(data)) << name.toStdString();
        delete data;
        EXPECT_TRUE(QTest::qWaitFor([&] { return closer.Count == 1; })) << name.toStdString();
        EXPECT_TRUE(closer.Text.contains(name)) << closer.Text.toStdString();
        EXPECT_TRUE(Life().Field == before);
    }

    auto* several = new QMimeData;
    several->setUrls({QUrl::fromLocalFile(big), QUrl::fromLocalFile(big)});
    EXPECT_FALSE(Drop(several));
    delete several;
    for (const char* uri :
         {"https://example.org/glider.rle", "file://elsewhere.example/tmp/a.rle"}) {
        auto* remote = new QMimeData;
        remote->setUrls({QUrl(uri)});
        EXPECT_FALSE(Drop(remote)) << uri;
        delete remote;
    }
    EXPECT_TRUE(Life().Field == before);
}

// Ctrl+Shift+V adds the pattern to the field, none of its cells taken away, its box centred
// on the cell under the pointer, under the cell cursor while it shows, or on the field's centre
// with the pointer off the field, as one change; a place the text gives is not used. Next to
// the edge, where a live cell would fall off, it is refused and nothing changes.
TEST_F(PatternTransfer, MergeAtThePointerAddsThePatternWhereItIs)
{
    const auto merge = [this] { TypeKey(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); };
    const auto pointAt = [this](int X, int Y) {
        QCursor::setPos(WidgetOf(Form().Image1)
                            ->mapToGlobal(QPoint(field::CellPixel(X, 4), field::CellPixel(Y, 4))));
    };
    const auto glider = [](int X, int Y) { // the glider's box centred on (X, Y)
        return std::vector<std::pair<int, int>>{
            {X, Y - 1}, {X + 1, Y}, {X - 1, Y + 1}, {X, Y + 1}, {X + 1, Y + 1}};
    };
    Life().SetCell(5, 5, 1); // a cell of the field's own, kept
    TForm1Access::DrawField(Form());
    SetClipboardText("#CXRLE Pos=-30,-30\nx = 3, y = 3, rule = B3/S23:P60,60\nbo$2bo$3o!\n");
    TLifeEngine expected;
    expected.SetCell(5, 5, 1);

    pointAt(20, 12);
    merge();
    for (auto [x, y] : glider(20, 12))
        expected.SetCell(x, y, 1);
    EXPECT_TRUE(Life().Field == expected.Field) << "under the pointer";
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));

    QCursor::setPos(WidgetOf(Form())->mapToGlobal(QPoint(2, 300))); // off the field
    merge();
    for (auto [x, y] : glider(30, 30))
        expected.SetCell(x, y, 1);
    EXPECT_TRUE(Life().Field == expected.Field) << "with the pointer off the field";

    TypeKey(Qt::Key_E, Qt::NoModifier); // the cursor at the centre, then 10 to the right
    TypeKey(Qt::Key_Right, Qt::ShiftModifier);
    pointAt(50, 50);
    merge();
    for (auto [x, y] : glider(40, 30))
        expected.SetCell(x, y, 1);
    EXPECT_TRUE(Life().Field == expected.Field) << "under the cursor";
    TypeKey(Qt::Key_Escape, Qt::NoModifier);

    TMessageBoxCloser closer;
    pointAt(59, 30); // the glider's right column would be off the field
    merge();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closer.Count == 1; }));
    EXPECT_TRUE(closer.Text.contains("盤面の外")) << closer.Text.toStdString();
    EXPECT_TRUE(Life().Field == expected.Field) << "a refused merge changed the field";

    Undo();
    for (auto [x, y] : glider(40, 30))
        expected.SetCell(x, y, 0);
    EXPECT_TRUE(Life().Field == expected.Field) << "one undo takes one merge back";
}

} // namespace
