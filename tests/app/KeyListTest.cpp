#include "TransferFixture.h"

#include <QMessageBox>
#include <QTimer>

namespace {

class KeyList : public TransferFixture, public testing::WithParamInterface<Qt::Key>
{
};

// F1 shows the list of keys in an information box titled as the window, which the key given
// closes; the window is as it was.
TEST_P(KeyList, F1ShowsEveryKeyAndTheKeyClosesIt)
{
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool closed = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !text.isEmpty())
            return;
        // Read as a person reads it: the box keeps numbers on one line with no-break spaces.
        text = box->text().replace(QChar(0x00A0), u' ');
        title = box->windowTitle();
        icon = box->icon();
        QTest::keyClick(box, GetParam());
        closed = true;
    });
    poll.start();
    const TLifeEngine::TCells field = Life().Field;
    TypeKey(Qt::Key_F1, Qt::NoModifier); // returns once the box is closed
    ASSERT_TRUE(closed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(title.toStdString(), "ライフ");
    EXPECT_EQ(icon, QMessageBox::Information);
    for (const char* named :
         {"Tab",    "Space",       "Enter",  "← →",      "N:",           "Ctrl+V",   "Shift+Insert",
          "Ctrl+C", "Ctrl+Insert", "Ctrl+Z", "Ctrl+Y",   "Ctrl+Shift+Z", "Ctrl+O",   "Ctrl+S",
          "F1",     "ドロップ",    "RLE",    "(.cells)", "Life 1.05",    "Life 1.06"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(named))) << named;
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("。")));
    EXPECT_TRUE(Life().Field == field);
    EXPECT_EQ(Values(), ValuesOf(WindowState::Stopped));
}

INSTANTIATE_TEST_SUITE_P(ClosedBy, KeyList, testing::Values(Qt::Key_Escape, Qt::Key_Return));

} // namespace
