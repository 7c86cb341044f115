#include "Exception.h"
#include "FormsTestSupport.h"
#include "KeyboardInput.h"
#include "Keys.h"
#include "TClipboard.h"
#include "TControl_p.h"
#include "TTrackBar.h"

#include <QClipboard>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TEST(KeyboardInput, QtKeysGiveTheirVirtualKeys)
{
    const std::pair<int, std::uint16_t> keys[] = {{Qt::Key_A, 'A'},
                                                  {Qt::Key_Z, 'Z'},
                                                  {Qt::Key_0, '0'},
                                                  {Qt::Key_9, '9'},
                                                  {Qt::Key_Insert, VK_INSERT},
                                                  {Qt::Key_Delete, VK_DELETE},
                                                  {Qt::Key_Return, VK_RETURN},
                                                  {Qt::Key_Enter, VK_RETURN},
                                                  {Qt::Key_Escape, VK_ESCAPE},
                                                  {Qt::Key_F1, VK_F1},
                                                  {Qt::Key_F12, VK_F1 + 11},
                                                  {Qt::Key_Left, VK_LEFT},
                                                  {Qt::Key_Control, 0},
                                                  {Qt::Key_Shift, 0},
                                                  {Qt::Key_Eacute, 0}};
    for (auto [qt, vk] : keys)
        EXPECT_EQ(VirtualKeyOf(qt), vk) << std::hex << qt;
    EXPECT_EQ(ModifierShift(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier),
              ssCtrl | ssShift);
}

// A form with a slider that has the focus, and a record of the keys its OnKeyDown saw.
class FormInputTest : public ::testing::Test
{
  protected:
    FormInputTest()
    {
        Slider = new TTrackBar(&Form);
        Slider->SetParent(&Form);
        Slider->SetBounds(10, 10, 100, 30);
        Form.SetOnKeyDown([this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
            EXPECT_EQ(Sender, &Form);
            Seen.emplace_back(Key, Shift);
            if (Key == Used)
                Key = 0;
        });
        EXPECT_TRUE(ShowActive(Form));
        WidgetOf(Slider)->setFocus();
    }
    ~FormInputTest() override { Form.SetVisible(false); }

    void Type(Qt::Key K, Qt::KeyboardModifiers Modifiers = {})
    {
        QTest::keyClick(WidgetOf(Form)->windowHandle(), K, Modifiers);
    }

    TTestForm Form;
    TTrackBar* Slider = nullptr;
    std::uint16_t Used = 0; // the key the handler takes
    std::vector<std::pair<std::uint16_t, TShiftState>> Seen;
};

using TKeys = std::vector<std::pair<std::uint16_t, TShiftState>>;

// With key preview the form sees every key first; a key it takes goes no further.
TEST_F(FormInputTest, KeyPreviewSeesEveryKeyFirst)
{
    Form.SetKeyPreview(true);
    Type(Qt::Key_Right);
    EXPECT_EQ(Slider->Position(), 1);
    Used = VK_RIGHT;
    Type(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Slider->Position(), 1);
    EXPECT_EQ(Seen, (TKeys{{VK_RIGHT, 0}, {VK_RIGHT, ssShift}}));
}

// Without it the form sees only the keys no control has used.
TEST_F(FormInputTest, WithoutKeyPreviewOnlyUnusedKeysReachTheForm)
{
    Type(Qt::Key_Right);
    EXPECT_EQ(Slider->Position(), 1);
    Type(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(Seen, (TKeys{{'Q', ssCtrl}}));
}

// A handler that fails reports it, and the key goes on as if unused.
TEST_F(FormInputTest, AFailingKeyHandlerIsReported)
{
    Form.SetKeyPreview(true);
    Form.SetOnKeyDown([](TObject*, std::uint16_t& Key, TShiftState) {
        Key = 0;
        throw Exception("key failed");
    });
    TMessageBoxCloser closer;
    Type(Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closer.Count == 1; }));
    EXPECT_EQ(closer.Text, QString("key failed."));
}

// Drops on a control that takes none go to the form: text, or a single local file named as
// the file system spells it; nothing is taken without its event.
TEST_F(FormInputTest, DropsOfTextOrOneLocalFile)
{
    std::vector<std::string> texts, files;
    const auto drop = [&](QMimeData& Data) {
        QWidget* target = WidgetOf(Slider);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &Data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &Data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        QApplication::processEvents(); // the handler runs once the drop is over
        return true;
    };
    QMimeData text;
    text.setText("ライフ");
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile("/tmp/パターン.rle")});
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile("/tmp/a"), QUrl::fromLocalFile("/tmp/b")});
    QMimeData utf8; // as some toolkits offer text, its bytes as they are
    utf8.setData("text/plain;charset=utf-8", "x = 1\xFF");
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/a.rle")});
    remote.setText("https://example.org/a.rle");

    EXPECT_FALSE(drop(text));
    EXPECT_FALSE(drop(file));
    Form.SetOnDropText([&](TObject*, const std::string& Text) { texts.push_back(Text); });
    Form.SetOnDropFile([&](TObject*, const std::string& Name) { files.push_back(Name); });
    EXPECT_TRUE(drop(text));
    EXPECT_TRUE(drop(file));
    EXPECT_TRUE(drop(utf8));
    EXPECT_FALSE(drop(two));
    EXPECT_FALSE(drop(remote));
    EXPECT_EQ(texts, (std::vector<std::string>{"ライフ", "x = 1\xFF"}));
    EXPECT_EQ(files, std::vector<std::string>{"/tmp/パターン.rle"});
}

TEST(Clipboard, TextGoesInAndComesOut)
{
    Clipboard().SetAsText("x = 1, y = 1\nライフ");
    EXPECT_TRUE(Clipboard().HasText());
    EXPECT_EQ(Clipboard().AsText(), "x = 1, y = 1\nライフ");
    EXPECT_EQ(QApplication::clipboard()->text(), QString("x = 1, y = 1\nライフ"));
    QApplication::clipboard()->clear();
    EXPECT_FALSE(Clipboard().HasText());
    EXPECT_EQ(Clipboard().AsText(), "");
}

} // namespace
