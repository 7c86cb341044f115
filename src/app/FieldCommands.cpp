#include "FieldCommands.h"

#include "FieldPattern.h"
#include "Keys.h"
#include "Pattern.h"
#include "PatternFile.h"
#include "TApplication.h"
#include "TClipboard.h"
#include "TForm.h"
#include "TOpenDialog.h"
#include "TSaveDialog.h"

#include <filesystem>
#include <utility>

namespace {

using TCommand = FieldCommands::TCommand;

constexpr TKeyChord Ctrl(std::uint16_t Key)
{
    return {Key, ssCtrl};
}

// In the order of the key list.
constexpr TCommand Commands[] = {
    {{{'N', 0}}, 1, "停止中に 1 世代だけ進める", false, &FieldCommands::StepGeneration},
    {{Ctrl('V'), {VK_INSERT, ssShift}},
     2,
     "停止中にクリップボードのパターンを貼り付ける",
     false,
     &FieldCommands::PasteClipboard},
    {{Ctrl('C'), Ctrl(VK_INSERT)},
     2,
     "盤面をクリップボードに RLE でコピーする",
     true,
     &FieldCommands::CopyField},
    {{Ctrl('Z')}, 1, "停止中に直前の変更を元に戻す", false, &FieldCommands::UndoChange},
    {{Ctrl('Y'), {'Z', ssCtrl | ssShift}},
     2,
     "停止中に元に戻した変更をやり直す",
     false,
     &FieldCommands::RedoChange},
    {{Ctrl('O')}, 1, "停止中にパターンのファイルを開く", false, &FieldCommands::OpenPattern},
    {{Ctrl('S')},
     1,
     "盤面をファイルに保存する (.cells はプレーンテキスト、.lif と .life は Life 1.06、ほかは RLE)",
     true,
     &FieldCommands::SaveField},
    {{{VK_F1, 0}}, 1, "このキーの一覧", true, &FieldCommands::ShowKeys},
};

// The keys of the buttons and sliders themselves, before the commands in the key list.
constexpr const char* ControlKeys = "Tab / Shift+Tab: ボタンとスライダーの間でフォーカスを移す\n"
                                    "Space / Enter: フォーカスのあるボタンを押す\n"
                                    "← → ↑ ↓ / PageUp / PageDown / Home / End: "
                                    "フォーカスのあるスライダーを動かす\n";

// After the commands: the drop and the formats.
constexpr const char* DropAndFormats =
    "停止中にパターンのテキストまたはファイル (1 MiB まで) をウィンドウにドロップすると、"
    "貼り付けと同じように盤面に読み込みます。\n"
    "形式: RLE、プレーンテキスト (.cells)、Life 1.05、Life 1.06 (60 × 60 まで、B3/S23)。";

// The dialogs' choice of files: patterns by the extensions they usually have, or any file.
constexpr const char* PatternFilter =
    "パターン|*.rle;*.cells;*.lif;*.life;*.txt|すべてのファイル|*";

// The save dialog's: the format follows the name, RLE for any but those of the other two.
constexpr const char* SaveFilter = "RLE|*.rle|プレーンテキスト|*.cells|Life 1.06|*.lif;*.life|"
                                   "すべてのファイル|*";

std::string KeyCapName(std::uint16_t Key)
{
    switch (Key) {
    case VK_INSERT:
        return "Insert";
    case VK_F1:
        return "F1";
    default:
        return std::string(1, static_cast<char>(Key));
    }
}

} // namespace

std::span<const TCommand> FieldCommands::Table()
{
    return Commands;
}

std::string FieldCommands::NameOf(TKeyChord Chord)
{
    std::string name;
    if (Chord.Shift & ssCtrl)
        name += "Ctrl+";
    if (Chord.Shift & ssAlt)
        name += "Alt+";
    if (Chord.Shift & ssShift)
        name += "Shift+";
    return name + KeyCapName(Chord.Key);
}

std::string FieldCommands::KeyList()
{
    std::string text = "キー操作\n\n";
    text += ControlKeys;
    for (const TCommand& command : Table()) {
        for (std::size_t i = 0; i < command.KeyCount; ++i)
            text += (i > 0 ? " / " : "") + NameOf(command.Keys[i]);
        text += std::string(": ") + command.Does + "\n";
    }
    return text + "\n" + DropAndFormats;
}

FieldCommands::FieldCommands(TFieldHost Host) : m_host(std::move(Host)) {}

bool FieldCommands::KeyDown(std::uint16_t Key, TShiftState Shift)
{
    const TShiftState held = Shift & (ssShift | ssAlt | ssCtrl);
    for (const TCommand& command : Table())
        for (std::size_t i = 0; i < command.KeyCount; ++i)
            if (command.Keys[i].Key == Key && command.Keys[i].Shift == held) {
                if (command.WhileRunning || m_host.Stopped())
                    (this->*command.Run)();
                return true;
            }
    return false;
}

void FieldCommands::Change(const std::function<void()>& Edit, TCount Count)
{
    const TLifeEngine::TSnapshot before = m_host.Life.Snapshot();
    Edit();
    if (Count == TCount::Always)
        m_history.Record(before);
    else
        m_history.Changed(before, m_host.Life.Snapshot());
    m_host.Redraw();
}

void FieldCommands::RunStarted()
{
    m_runStart = m_host.Life.Snapshot();
}

void FieldCommands::RunEnded()
{
    m_history.Changed(m_runStart, m_host.Life.Snapshot());
}

// A pattern dragged over the window is taken only while stopped, so that the cursor tells.
bool FieldCommands::MayDrop() const
{
    return m_host.Stopped();
}

void FieldCommands::DropText(const std::string& Text)
{
    if (m_host.Stopped())
        PasteText(Text);
}

void FieldCommands::DropFile(const std::string& FileName)
{
    if (m_host.Stopped())
        PasteFile(FileName);
}

void FieldCommands::OpenAtStart(const std::string& FileName)
{
    m_host.Window.Post([this, FileName] { PasteFile(FileName); });
}

// A file that cannot be read is refused as a pattern that cannot be.
void FieldCommands::PasteFile(const std::string& FileName)
{
    PasteRead([&] { return patterns::ReadPattern(patterns::ReadPatternFile(FileName)); });
}

// The pattern replaces the field, its box centred; a pattern that cannot be read changes
// nothing and its reason is shown.
void FieldCommands::PasteText(const std::string& Text)
{
    PasteRead([&] { return patterns::ReadPattern(Text); });
}

template <class F> void FieldCommands::PasteRead(F Read)
{
    patterns::Pattern pattern;
    try {
        pattern = Read();
    } catch (const patterns::PatternError& error) {
        ShowRefusal(error.what());
        return;
    }
    Change([&] { FieldPattern::Place(pattern, m_host.Life); });
}

// The clipboard is asked once, and the window goes on while its owner answers: the text
// lands if the field is still stopped and as it was, and is dropped unsaid otherwise. An owner
// that does not answer costs one wait, and is told apart from a clipboard without text, which
// takes no paste and says nothing. A paste asked for while one is on its way waits for that.
void FieldCommands::PasteClipboard()
{
    if (m_paste.Waiting())
        return;
    m_pasteOnto = m_host.Life.Snapshot();
    m_paste.Start(patterns::MaxTextBytes,
                  [this](TClipboardRead Read, std::string& Text, std::size_t Size) {
                      PasteClipboardText(Read, Text, Size);
                  });
}

void FieldCommands::PasteClipboardText(TClipboardRead Read, const std::string& Text,
                                       std::size_t Size)
{
    switch (Read) {
    case TClipboardRead::NoText:
        return;
    case TClipboardRead::NoAnswer:
        ShowRefusal("クリップボードを持つプログラムが応答しません");
        return;
    case TClipboardRead::Broken:
        ShowRefusal("クリップボードを持つプログラムがテキストを最後まで送りませんでした");
        return;
    case TClipboardRead::TooLong:
        try {
            patterns::CheckTextSize(Size);
            // Its owner sent it in parts, and no more was asked for once the bound was passed.
            ShowRefusal("クリップボードのテキストが長すぎます (" +
                        std::to_string(patterns::MaxTextBytes / (1 << 20)) + " MiB まで)");
        } catch (const patterns::PatternError& error) {
            ShowRefusal(error.what());
        }
        return;
    case TClipboardRead::Text:
        if (m_host.Stopped() && m_host.Life.Snapshot() == m_pasteOnto)
            PasteText(Text);
        return;
    }
}

// A refusal is the program's own warning, not an error: a full stop of its own, under the
// window's caption.
void FieldCommands::ShowRefusal(const std::string& Reason)
{
    Application->MessageBox(Reason + "。", m_host.Window.Caption(), MB_OK | MB_ICONWARNING);
}

void FieldCommands::CopyField()
{
    Clipboard().SetAsText(FieldPattern::AsRle(m_host.Life));
}

void FieldCommands::UndoChange()
{
    TLifeEngine::TSnapshot field = m_host.Life.Snapshot();
    if (m_history.Undo(field)) {
        m_host.Life.Restore(field);
        m_host.Redraw();
    }
}

void FieldCommands::RedoChange()
{
    TLifeEngine::TSnapshot field = m_host.Life.Snapshot();
    if (m_history.Redo(field)) {
        m_host.Life.Restore(field);
        m_host.Redraw();
    }
}

// One generation as a tick computes and draws it, while stopped; the window stays stopped,
// even when no cell is left.
void FieldCommands::StepGeneration()
{
    Change([this] { m_host.Life.NextGeneration(); }, TCount::Always);
}

// The chosen file is read as a dropped one is; a cancelled dialog changes nothing.
void FieldCommands::OpenPattern()
{
    TOpenDialog dialog(nullptr);
    dialog.SetTitle("パターンを開く");
    dialog.SetFilter(PatternFilter);
    dialog.SetInitialDir(DialogFolder());
    if (!dialog.Execute())
        return;
    RememberFolder(dialog.FileName());
    DropFile(dialog.FileName());
}

// The field as it was when the key was pressed, in the format the file's name calls for (RLE
// as copy gives it for a name of no other); while running it goes on behind the dialog. A file
// that cannot be written is told in a warning box.
void FieldCommands::SaveField()
{
    TLifeEngine field;
    field.Restore(m_host.Life.Snapshot());
    TSaveDialog dialog(nullptr);
    dialog.SetTitle("盤面を保存");
    dialog.SetFilter(SaveFilter);
    dialog.SetDefaultExt("rle");
    dialog.SetInitialDir(DialogFolder());
    dialog.SetFileName("ライフ.rle");
    if (!dialog.Execute())
        return;
    RememberFolder(dialog.FileName());
    try {
        patterns::WritePatternFile(dialog.FileName(),
                                   FieldPattern::AsFileText(field, dialog.FileName()));
    } catch (const patterns::PatternError& error) {
        ShowRefusal(error.what());
    }
}

// The folder the next dialog opens in: the last one used, unless it has gone since, when the
// home folder.
std::string FieldCommands::DialogFolder()
{
    std::error_code error;
    if (!m_lastFolder.empty() && !std::filesystem::is_directory(m_lastFolder, error))
        m_lastFolder.clear();
    return m_lastFolder;
}

void FieldCommands::RememberFolder(const std::string& FileName)
{
    const std::filesystem::path folder = std::filesystem::path(FileName).parent_path();
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        m_lastFolder = folder.string();
}

void FieldCommands::ShowKeys()
{
    Application->MessageBox(KeyList(), m_host.Window.Caption(), MB_OK | MB_ICONINFORMATION);
}
