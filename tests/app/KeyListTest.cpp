#include "FieldCommands.h"
#include "TransferFixture.h"

#include <QMessageBox>
#include <QTimer>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

class KeyListFixture : public TransferFixture
{
  protected:
    // Presses F1 and closes the box it shows with Close; true when there was one.
    bool ShowKeys(Qt::Key Close)
    {
        bool closed = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || closed)
                return;
            // Read as a person reads it: the box keeps numbers on one line with no-break
            // spaces.
            text = box->text().replace(QChar(0x00A0), u' ');
            title = box->windowTitle();
            icon = box->icon();
            QTest::keyClick(box, Close);
            closed = true;
        });
        poll.start();
        TypeKey(Qt::Key_F1, Qt::NoModifier); // returns once the box is closed
        return closed;
    }

    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class KeyList : public KeyListFixture, public testing::WithParamInterface<Qt::Key>
{
};

// F1 shows the list of keys in an information box titled as the window, which the key given
// closes; the window is as it was.
TEST_P(KeyList, F1ShowsEveryKeyAndTheKeyClosesIt)
{
    const TLifeEngine::TCells field = Life().Field;
    ASSERT_TRUE(ShowKeys(GetParam()));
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

using Names = std::set<std::string>;

Names TableKeys()
{
    Names names;
    for (const FieldCommands::TCommand& command : FieldCommands::Table())
        for (std::size_t i = 0; i < command.KeyCount(); ++i)
            names.insert(FieldCommands::NameOf(command.Keys[i]));
    return names;
}

std::vector<std::string> LinesOf(const std::string& Path)
{
    std::ifstream file(Path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

std::string Trimmed(const std::string& Text)
{
    const std::size_t first = Text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

// The keys of a list's line "A / B: what they do".
Names LineKeys(const std::string& Line)
{
    Names names;
    const std::size_t colon = Line.find(": ");
    if (colon == std::string::npos)
        return names;
    std::istringstream keys(Line.substr(0, colon));
    for (std::string key; std::getline(keys, key, '/');)
        names.insert(Trimmed(key));
    return names;
}

// The keys the README's key list names in bold ("**Ctrl+V** or **Shift+Insert** pastes"),
// between its heading line and the command line's paragraph.
Names ReadmeKeys()
{
    const std::regex chord(
        "(Ctrl\\+|Alt\\+|Shift\\+)*([A-Z]|F[0-9]+|Insert|Space|Enter|Escape|←|→|↑|↓)");
    Names names;
    bool inList = false;
    for (const std::string& line : LinesOf(RAIFU_SOURCE_DIR "/README.md")) {
        if (line.starts_with("Keys, for patterns"))
            inList = true;
        else if (line.starts_with("`raifu FILE`"))
            break;
        for (std::size_t at = 0; inList && (at = line.find("**", at)) != std::string::npos;) {
            const std::size_t end = line.find("**", at + 2);
            const std::string bold = line.substr(at + 2, end - at - 2);
            if (std::regex_match(bold, chord))
                names.insert(bold);
            at = end + 2;
        }
    }
    return names;
}

// The manual page's: the tags (".B N", ".BR Ctrl+V \", \" Shift+Insert") of the list of keys
// that work whatever has the focus.
Names ManualKeys()
{
    Names names;
    bool inList = false, tag = false;
    for (const std::string& line : LinesOf(RAIFU_SOURCE_DIR "/packaging/raifu.6.in")) {
        if (line.starts_with("These keys work whichever control"))
            inList = true;
        else if (inList && line == ".PP")
            break;
        if (inList && tag) {
            std::string keys = line.substr(line.find(' ') + 1);
            for (std::size_t comma; (comma = keys.find("\", \"")) != std::string::npos;)
                keys.replace(comma, 4, "/");
            std::istringstream list(keys);
            for (std::string key; std::getline(list, key, '/');)
                names.insert(Trimmed(key));
        }
        tag = inList && line == ".TP";
    }
    return names;
}

// Every command's keys are named alike in the list F1 shows, in the README and in the manual
// page, and none of them names a key the commands do not have.
TEST_F(KeyListFixture, NamesTheKeysOfTheCommandsAsTheReadmeAndTheManualDo)
{
    ASSERT_TRUE(ShowKeys(Qt::Key_Escape));
    // The lines of keys follow their heading, set off by an empty line, up to the next empty
    // line; the first of them are the buttons' and sliders' own keys.
    Names shown;
    std::istringstream lines(text.toStdString());
    std::string line;
    while (std::getline(lines, line) && line != "キー操作") {
    }
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty())
        if (line.find("フォーカス") == std::string::npos)
            for (const std::string& key : LineKeys(line))
                shown.insert(key);
    const Names table = TableKeys();
    EXPECT_GE(table.size(), 11u);
    EXPECT_EQ(shown, table);
    EXPECT_EQ(ReadmeKeys(), table);
    EXPECT_EQ(ManualKeys(), table);
}

} // namespace
