#include "TransferFixture.h"

#include "FormsTestSupport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Answers the next file dialog as soon as it is up: with Name typed into its name field and
// Return, or, with an empty Name, with Escape. Records the dialog's title and folder.
class TDialogAnswer
{
  public:
    explicit TDialogAnswer(QString Name) : m_name(std::move(Name))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            m_timer.stop();
            ++Shown;
            Title = dialog->windowTitle();
            Folder = dialog->directory().absolutePath();
            Proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            if (Meanwhile)
                Meanwhile();
            if (m_name.isEmpty()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setText(m_name);
            QTest::keyClick(name, Qt::Key_Return);
        });
        m_timer.start();
    }

    int Shown = 0;
    QString Title, Folder, Proposed;
    std::function<void()> Meanwhile; // done while the dialog is up, before it is answered

  private:
    QString m_name;
    QTimer m_timer;
};

class FileDialogs : public TransferFixture
{
  protected:
    void Open() { TypeKey(Qt::Key_O, Qt::ControlModifier); }
    void Save() { TypeKey(Qt::Key_S, Qt::ControlModifier); }
    QString PathOf(const char* Name) const { return m_folder.filePath(Name); }
    // The path of Name in the test's folder as bytes, which need be no UTF-8.
    std::string BytesOf(const std::string& Name) const
    {
        return QFile::encodeName(m_folder.path()).toStdString() + "/" + Name;
    }
    void Put(const char* Name, const std::string& Text) const
    {
        std::ofstream(PathOf(Name).toStdString(), std::ios::binary) << Text;
    }

  private:
    QTemporaryDir m_folder;
};

// A file opened is read as a dropped one: centred, drawn, one change; a cancelled dialog
// changes nothing, and the next dialog opens in the folder last used.
TEST_F(FileDialogs, OpenReadsTheFileAsADropAndCancelChangesNothing)
{
    Put("blinker.cells", "OOO\n");
    Life().SetCell(0, 0, 1);
    const TLifeEngine::TCells before = Life().Field;
    {
        TDialogAnswer answer(PathOf("blinker.cells"));
        Open();
        EXPECT_EQ(answer.Shown, 1);
        EXPECT_EQ(answer.Title.toStdString(), "パターンを開く");
    }
    TLifeEngine blinker;
    for (int x : {28, 29, 30}) // its 3 x 1 box centred
        blinker.SetCell(x, 29, 1);
    EXPECT_TRUE(Life().Field == blinker.Field);
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
    {
        TDialogAnswer cancel({});
        CountRedraws();
        Open();
        EXPECT_EQ(cancel.Shown, 1);
        EXPECT_EQ(cancel.Folder, QDir(PathOf("")).absolutePath());
        EXPECT_EQ(Redraws(), 0);
    }
    EXPECT_TRUE(Life().Field == blinker.Field);
    Undo();
    EXPECT_TRUE(Life().Field == before);
}

// While running or died out Ctrl+O shows no dialog; Ctrl+S does, in every state.
TEST_F(FileDialogs, OpenOnlyWhileStoppedSaveAlways)
{
    Key(Form().TrackBar2, Qt::Key_End); // a second between ticks: only the test's own come
    Life().SetCell(20, 20, 1);
    Click(Form().Button1);
    for (WindowState state : {WindowState::Running, WindowState::DiedOut}) {
        ASSERT_EQ(Values(), ValuesOf(state));
        {
            TDialogAnswer open({});
            Open();
            QTest::qWait(50);
            EXPECT_EQ(open.Shown, 0) << NameOf(state);
        }
        TDialogAnswer save({});
        Save();
        EXPECT_EQ(save.Shown, 1) << NameOf(state);
        EXPECT_EQ(save.Title.toStdString(), "盤面を保存");
        EXPECT_EQ(save.Proposed.toStdString(), "ライフ.rle");
        EXPECT_EQ(save.Folder, QDir::homePath());
        Tick(); // the cell dies
    }
}

// The field is written as copy puts it on the clipboard; a file that cannot be written gives
// the warning box, titled as the window, naming the file.
TEST_F(FileDialogs, SaveWritesTheCopyTextOrWarns)
{
    for (int x : {29, 30, 31})
        Life().SetCell(x, 30, 1);
    Copy();
    {
        TDialogAnswer answer(PathOf("blinker.rle"));
        Save();
    }
    std::ifstream file(PathOf("blinker.rle").toStdString(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), ClipboardText().toStdString());

    TMessageBoxCloser closer;
    TDialogAnswer answer(PathOf("gone/a.rle"));
    Save();
    EXPECT_EQ(closer.Count, 1);
    EXPECT_EQ(closer.Title.toStdString(), "ライフ");
    EXPECT_EQ(closer.Icon, QMessageBox::Warning);
    EXPECT_TRUE(closer.Text.startsWith("ファイルを保存できません: " + PathOf("gone/a.rle")));
    EXPECT_TRUE(closer.Text.endsWith("。"));
}

// The field saved is the one of the key press, whatever happens while the dialog is up; a bare
// name gets ".rle"; the next dialogs, open and save, start in the folder of the last save, and
// in the home folder once that folder is gone.
TEST_F(FileDialogs, SaveTakesTheFieldAtThePressAndTheNextDialogsItsFolder)
{
    const QString folder = PathOf("patterns");
    ASSERT_TRUE(QDir().mkpath(folder));
    Life().SetCell(1, 1, 1);
    Copy();
    const std::string pressed = ClipboardText().toStdString();
    {
        TDialogAnswer answer(folder + "/bare");
        answer.Meanwhile = [this] { Life().SetCell(2, 2, 1); };
        Save();
        ASSERT_EQ(answer.Shown, 1);
    }
    std::ifstream file((folder + "/bare.rle").toStdString(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), pressed);
    for (const bool saving : {false, true}) {
        TDialogAnswer cancel({});
        saving ? Save() : Open();
        EXPECT_EQ(cancel.Folder, folder) << (saving ? "save" : "open");
    }
    ASSERT_TRUE(QDir(folder).removeRecursively());
    for (const bool saving : {false, true}) {
        TDialogAnswer cancel({});
        saving ? Save() : Open();
        EXPECT_EQ(cancel.Folder, QDir::homePath()) << (saving ? "save" : "open");
    }
}

// The dialogs name each format by its type, as the desktop's file manager does; the open
// dialog offers every pattern first.
TEST_F(FileDialogs, TheDialogsNameEachFormatByItsType)
{
    const QStringList formats{
        "Life パターン (RLE) (*.rle)", "Life パターン (プレーンテキスト) (*.cells)",
        "Life パターン (Life 1.05/1.06) (*.lif *.life)", "すべてのファイル (*)"};
    for (const bool saving : {false, true}) {
        QStringList shown;
        TDialogAnswer cancel({});
        cancel.Meanwhile = [&] {
            shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->nameFilters();
        };
        saving ? Save() : Open();
        ASSERT_EQ(cancel.Shown, 1);
        EXPECT_EQ(shown, saving
                             ? formats
                             : QStringList{"パターン (*.rle *.cells *.lif *.life *.txt)"} + formats)
            << shown.join(", ").toStdString();
    }
}

// A format added to the table reaches the dialogs' choices and the key list, both what is read
// and what a save writes, with no other change.
TEST(FormatTableTest, AFormatAddedToTheTableReachesTheDialogsAndTheKeyList)
{
    std::vector<patterns::FileFormat> formats(patterns::FileFormats().begin(),
                                              patterns::FileFormats().end());
    formats.push_back({patterns::TFormat::Rle,
                       patterns::WriteRle,
                       "application/x-life-fake",
                       "Fake pattern",
                       "偽パターン",
                       "偽形式",
                       "偽形式 2",
                       {"fake", "fk"}});
    EXPECT_TRUE(
        FieldCommands::SaveFilter(formats).ends_with("|偽パターン|*.fake;*.fk|すべてのファイル|*"))
        << FieldCommands::SaveFilter(formats);
    EXPECT_TRUE(FieldCommands::OpenFilter(formats).starts_with(
        "パターン|*.rle;*.cells;*.lif;*.life;*.fake;*.fk;*.txt|"))
        << FieldCommands::OpenFilter(formats);
    const std::string list = FieldCommands::KeyList(formats);
    EXPECT_NE(list.find("、.fake と .fk は偽形式 2、ほかは RLE)\n"), std::string::npos) << list;
    EXPECT_TRUE(list.ends_with("、Life 1.05/1.06 (.lif、.life)、偽形式 (.fake、.fk) (60 × 60 まで、"
                               "B3/S23)。"))
        << list;
    // The program's own.
    const std::string own = FieldCommands::KeyList();
    EXPECT_NE(own.find("Ctrl+S: 盤面をファイルに保存する (.cells はプレーンテキスト、.lif と "
                       ".life は Life 1.06、ほかは RLE)\n"),
              std::string::npos)
        << own;
}

// A name that is no UTF-8, picked as the dialog shows it, is the file read and written: not a
// second file under the name its text would encode to.
TEST_F(FileDialogs, ANameThatIsNoUtf8IsTheFilePicked)
{
    const std::string folder = PathOf("latin1").toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string name = folder + "/caf\xE9.cells";
    std::ofstream(name, std::ios::binary) << "OOO\n";
    const QString shown = QFile::decodeName(QByteArray::fromStdString(name));
    {
        TDialogAnswer answer(shown);
        Open();
        ASSERT_EQ(answer.Shown, 1);
    }
    EXPECT_EQ(Life().CountPopulation(), 3);
    {
        // Replacing it is asked about, as for any file that is there; Yes.
        QTimer yes;
        QString asked;
        QObject::connect(&yes, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->button(QMessageBox::Yes))
                return;
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        yes.start(10);
        TDialogAnswer answer(shown);
        Save();
        ASSERT_EQ(answer.Shown, 1);
        EXPECT_TRUE(asked.startsWith(QFileInfo(shown).fileName())) << asked.toStdString();
    }
    std::ifstream file(name, std::ios::binary);
    EXPECT_TRUE(
        std::string(std::istreambuf_iterator<char>(file), {}).starts_with("!Name: ライフ\n"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

// A folder whose name is no UTF-8: a new file typed there is made without a question about
// replacing, the dialog opens there again next time, and a name typed then lands there too;
// a home folder of such a name is where the first dialog opens.
TEST_F(FileDialogs, AFolderThatIsNoUtf8IsKeptAsItsBytes)
{
    const std::string folder = BytesOf("caf\xE9");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const QString shown = QFile::decodeName(QByteArray::fromStdString(folder));
    QTimer watch;
    int questions = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++questions;
            box->button(QMessageBox::Yes)->click();
        }
    });
    watch.start(10);
    const auto read = [](const std::string& Path) {
        std::ifstream file(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    Life().SetCell(0, 0, 1);
    {
        TDialogAnswer answer(shown + "/new.rle");
        Save();
        ASSERT_EQ(answer.Shown, 1);
    }
    EXPECT_EQ(questions, 0) << "a new file was taken for an old one";
    EXPECT_TRUE(read(folder + "/new.rle").starts_with("#C ライフ\n"));
    {
        TDialogAnswer answer("again.rle");
        Save();
        ASSERT_EQ(answer.Shown, 1);
    }
    EXPECT_TRUE(read(folder + "/again.rle").starts_with("#C ライフ\n")) << "not opened there";
    Click(Form().Button3);
    {
        TDialogAnswer answer("new.rle");
        Open();
        ASSERT_EQ(answer.Shown, 1);
    }
    EXPECT_EQ(Life().CountPopulation(), 1);
    EXPECT_EQ(questions, 0);
}

TEST_F(FileDialogs, AHomeFolderThatIsNoUtf8IsWhereTheFirstDialogOpens)
{
    const std::string folder = BytesOf("caf\xE9");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const char* was = std::getenv("HOME");
    const std::string home = was ? was : "";
    ASSERT_EQ(::setenv("HOME", folder.c_str(), 1), 0);
    {
        TDialogAnswer answer("home.rle");
        Save();
        EXPECT_EQ(answer.Shown, 1);
    }
    was ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
    EXPECT_TRUE(std::filesystem::exists(folder + "/home.rle")) << "the dialog was not at home";
}

// Saved as plaintext, Life 1.06 or RLE by the name's extension, each opens as the same field.
TEST_F(FileDialogs, EachFormatSavedOpensAsTheSameField)
{
    for (auto [x, y] : {std::pair{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}) // a glider in a corner
        Life().SetCell(x, y, 1);
    const TLifeEngine::TCells field = Life().Field;
    for (const char* name : {"corner.cells", "corner.lif", "corner.life", "corner.rle"}) {
        {
            TDialogAnswer answer(PathOf(name));
            Save();
            ASSERT_EQ(answer.Shown, 1) << name;
        }
        Click(Form().Button3);
        {
            TDialogAnswer answer(PathOf(name));
            Open();
            ASSERT_EQ(answer.Shown, 1) << name;
        }
        EXPECT_TRUE(Life().Field == field) << name;
    }
}

// Qt's own texts in the desktop's language: under a Japanese locale the dialog's labels and
// buttons are Japanese, as its window's are. Run by its own test, under LANG=ja_JP.UTF-8.
TEST_F(FileDialogs, QtsOwnTextsSpeakTheDesktopsLanguage)
{
    if (QLocale().language() != QLocale::Japanese)
        GTEST_SKIP() << "runs under LANG=ja_JP.UTF-8, as file_dialog_ja";
    QStringList texts;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        look.stop();
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            texts << dialog->findChild<QLabel*>(name)->text();
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            texts << button->text();
        dialog->reject();
    });
    look.start(10);
    Open();
    ASSERT_EQ(texts.size(), 5) << texts.join(", ").toStdString();
    for (const QString& text : texts) {
        EXPECT_TRUE(
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; }))
            << "not Japanese: " << text.toStdString();
    }
}

} // namespace
