#include "FieldCommands.h"

#include "FieldLayout.h"
#include "FieldPattern.h"
#include "Formats.h"
#include "Keys.h"
#include "Pattern.h"
#include "PatternFile.h"
#include "TApplication.h"
#include "TButton.h"
#include "TClipboard.h"
#include "TForm.h"
#include "TImage.h"
#include "TOpenDialog.h"
#include "TSaveDialog.h"
#include "TTimer.h"
#include "TTrackBar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

using TCommand = FieldCommands::TCommand;

constexpr TKeyChord Ctrl(std::uint16_t Key)
{
    return {Key, ssCtrl};
}

using TWorks = FieldCommands::TWorks;

// In the order of the key list.
constexpr TCommand Commands[] = {
    {{{'N', 0}}, "停止中に 1 世代だけ進める", TWorks::WhileStopped, &FieldCommands::StepGeneration},
    {{Ctrl('V'), {VK_INSERT, ssShift}},
     "停止中にクリップボードのパターンを貼り付ける",
     TWorks::WhileStopped,
     &FieldCommands::PasteClipboard},
    {{{'V', ssCtrl | ssShift}},
     "停止中にクリップボードのパターンを、ポインターのあるセル (カーソルの表示中はカーソルのセル) "
     "を中心に盤面へ重ねる",
     TWorks::WhileStopped,
     &FieldCommands::PasteAtPointer},
    {{Ctrl('C'), Ctrl(VK_INSERT)},
     "盤面をクリップボードに RLE でコピーする",
     TWorks::Always,
     &FieldCommands::CopyField},
    {{Ctrl('Z')}, "停止中に直前の変更を元に戻す", TWorks::WhileStopped, &FieldCommands::UndoChange},
    {{Ctrl('Y'), {'Z', ssCtrl | ssShift}},
     "停止中に元に戻した変更をやり直す",
     TWorks::WhileStopped,
     &FieldCommands::RedoChange},
    {{Ctrl('R')},
     "停止中に盤面を最後に手で置いたときの状態に戻す (世代 0 へ)",
     TWorks::WhileStopped,
     &FieldCommands::BackToStart},
    {{Ctrl('O')},
     "停止中にパターンのファイルを開く",
     TWorks::WhileStopped,
     &FieldCommands::OpenPattern},
    {{Ctrl('S')},
     "盤面をファイルに保存する (.cells はプレーンテキスト、.lif と .life は Life 1.06、ほかは RLE)",
     TWorks::Always,
     &FieldCommands::SaveField},
    {{{'I', 0}},
     "情報 (世代、個体数、間隔、周期) を表示する、隠す",
     TWorks::Always,
     &FieldCommands::ToggleInfo},
    {{{'E', 0}},
     "停止中にセルのカーソルを表示する、隠す",
     TWorks::WhileStopped,
     &FieldCommands::ToggleCursor},
    {{{VK_LEFT, 0}, {VK_RIGHT, 0}, {VK_UP, 0}, {VK_DOWN, 0}},
     "カーソルを 1 セル動かす (カーソルの表示中)",
     TWorks::WithCursor,
     &FieldCommands::MoveCursor},
    {{{VK_LEFT, ssShift}, {VK_RIGHT, ssShift}, {VK_UP, ssShift}, {VK_DOWN, ssShift}},
     "カーソルを 10 セル動かす (カーソルの表示中)",
     TWorks::WithCursor,
     &FieldCommands::MoveCursor},
    {{{VK_SPACE, 0}, {VK_RETURN, 0}},
     "カーソルのセルの生死を切り替える (カーソルの表示中)",
     TWorks::WithCursor,
     &FieldCommands::ToggleCursorCell},
    {{{VK_ESCAPE, 0}},
     "カーソルを隠す (カーソルの表示中)",
     TWorks::WithCursor,
     &FieldCommands::HideCursor},
    {{{VK_F1, 0}}, "この一覧", TWorks::Always, &FieldCommands::ShowKeys},
};

// Before the keys: the mouse, the buttons and the sliders.
constexpr const char* MouseAndControls =
    "マウス: 停止中に盤面のセルをクリックすると、そのセルの生死が切り替わります。"
    "ボタンを押したまま動かすと、通ったセルをすべて最初のセルと同じ状態にします。\n"
    "開始: 世代を進め始めます。進めている間は盤面の編集、クリア、ランダム、ランダム発生率は"
    "使えません。\n"
    "終了: 止めます。盤面は最後の世代のままです。\n"
    "クリア: 盤面を空にします。\n"
    "ランダム: ランダム発生率に従って盤面を埋めます。\n"
    "ランダム発生率: 左 (小) で 10 %、右 (大) ですべてのセルが生きます。\n"
    "進化速度: 世代の間隔です。左端で 1 ms、右端で 1 秒。\n";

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

// The save dialog's choice of files: each format by its type's name; the format follows the
// name, RLE for any but those of the others.
std::string SaveFilter()
{
    std::string filter;
    for (const patterns::FileFormat& format : patterns::FileFormats())
        filter += patterns::DialogFilterOf(format) + "|";
    return filter + "すべてのファイル|*";
}

// The open dialog's: any pattern by the extensions patterns usually have, first, then each
// format's as the save dialog's.
std::string PatternFilter()
{
    return "パターン|*.rle;*.cells;*.lif;*.life;*.txt|" + SaveFilter();
}

std::string KeyCapName(std::uint16_t Key)
{
    switch (Key) {
    case VK_INSERT:
        return "Insert";
    case VK_F1:
        return "F1";
    case VK_LEFT:
        return "←";
    case VK_RIGHT:
        return "→";
    case VK_UP:
        return "↑";
    case VK_DOWN:
        return "↓";
    case VK_SPACE:
        return "Space";
    case VK_RETURN:
        return "Enter";
    case VK_ESCAPE:
        return "Escape";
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
    std::string text = "操作の一覧\n\n";
    text += MouseAndControls;
    text += "\nキー操作\n\n";
    text += ControlKeys;
    for (const TCommand& command : Table()) {
        for (std::size_t i = 0; i < command.KeyCount(); ++i)
            text += (i > 0 ? " / " : "") + NameOf(command.Keys[i]);
        text += std::string(": ") + command.Does + "\n";
    }
    return text + "\n" + DropAndFormats;
}

FieldCommands::FieldCommands(TFieldHost Host)
    : m_host(std::move(Host)), m_info(m_host.Window, m_host.Life, m_host.Ticks),
      m_cursor(m_host.Image, m_host.Life)
{
}

bool FieldCommands::KeyDown(std::uint16_t Key, TShiftState Shift)
{
    const TShiftState held = Shift & (ssShift | ssAlt | ssCtrl);
    for (const TCommand& command : Table()) {
        if (command.Works == TWorks::WithCursor && !(m_cursor.Shown() && m_host.Stopped()))
            continue;
        for (std::size_t i = 0; i < command.KeyCount(); ++i)
            if (command.Keys[i].Key == Key && command.Keys[i].Shift == held) {
                if (command.Works != TWorks::WhileStopped || m_host.Stopped())
                    (this->*command.Run)(command.Keys[i]);
                else
                    Refuse("停止中のみ");
                return true;
            }
    }
    return false;
}

// A key that does nothing now says so: the bell, and a line in the panel where it shows.
void FieldCommands::Refuse(const char* Why)
{
    Application->Beep();
    m_info.Tell(Why);
}

void FieldCommands::Change(const std::function<void()>& Edit, TChange Kind)
{
    const TLifeEngine::TSnapshot before = m_host.Life.Snapshot();
    const std::uint64_t generation = m_info.Generation();
    Edit();
    if (Kind == TChange::Step) {
        m_history.Record(before, generation);
        m_info.Stepped();
    } else {
        m_start = m_host.Life.Snapshot();
        m_history.Changed(before, m_start, generation);
        m_info.SetByHand();
    }
    m_stroke.Drawing = false; // a stroke goes on only from its own press
    m_cursor.Update();
    m_host.Redraw();
}

void FieldCommands::Restore(const TLifeEngine::TSnapshot& Field, std::uint64_t Generation)
{
    m_host.Life.Restore(Field);
    // The start of the field put back: itself, or the last field set by hand before it.
    if (Generation == 0)
        m_start = Field;
    else
        m_history.LastSetByHand(m_start);
    m_stroke.Drawing = false;
    m_info.Restored(Generation);
    m_cursor.Update();
    m_host.Redraw();
}

// The cursor goes with the editing, and the panel follows the run.
void FieldCommands::RunStarted()
{
    m_runStart = m_host.Life.Snapshot();
    m_runStartGeneration = m_info.Generation();
    m_cursor.Hide();
    m_info.RunStarted();
}

void FieldCommands::RunEnded()
{
    m_history.Changed(m_runStart, m_host.Life.Snapshot(), m_runStartGeneration);
    m_info.RunEnded();
}

void FieldCommands::SpeedChanged()
{
    m_info.IntervalChanged();
    UpdateSliderHints();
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
void FieldCommands::PasteClipboard(TKeyChord)
{
    if (m_paste.Waiting())
        return;
    m_pasteAt.reset();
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
        if (!m_host.Stopped() || m_host.Life.Snapshot() != m_pasteOnto)
            return;
        if (!m_pasteAt) {
            PasteText(Text);
            return;
        }
        try {
            const patterns::Pattern pattern = patterns::ReadPattern(Text);
            Change([&] { FieldPattern::Merge(pattern, m_host.Life, m_pasteAt->X, m_pasteAt->Y); });
        } catch (const patterns::PatternError& error) {
            ShowRefusal(error.what());
        }
        return;
    }
}

// As Ctrl+V, but the pattern is added to the field, centred on the cell where the pointer is
// when the key is pressed (the cursor's cell while it shows; the field's centre when the
// pointer is off the field).
void FieldCommands::PasteAtPointer(TKeyChord)
{
    if (m_paste.Waiting())
        return;
    TPoint at{TLifeEngine::Size / 2, TLifeEngine::Size / 2};
    if (m_cursor.Shown()) {
        at = {m_cursor.X(), m_cursor.Y()};
    } else if (const auto pointer = m_host.Image->PointerPosition()) {
        const int x = FieldLayout::CellAt(pointer->X), y = FieldLayout::CellAt(pointer->Y);
        if (TLifeEngine::Contains(x, y))
            at = {x, y};
    }
    m_pasteOnto = m_host.Life.Snapshot();
    m_pasteAt = at;
    m_paste.Start(patterns::MaxTextBytes,
                  [this](TClipboardRead Read, std::string& Text, std::size_t Size) {
                      PasteClipboardText(Read, Text, Size);
                  });
}

// A refusal is the program's own warning, not an error: a full stop of its own, under the
// window's caption.
void FieldCommands::ShowRefusal(const std::string& Reason)
{
    Application->MessageBox(Reason + "。", m_host.Window.Caption(), MB_OK | MB_ICONWARNING);
}

void FieldCommands::CopyField(TKeyChord)
{
    Clipboard().SetAsText(FieldPattern::AsRle(m_host.Life));
}

void FieldCommands::UndoChange(TKeyChord)
{
    TakeFromHistory(&FieldHistory::Undo);
}

void FieldCommands::RedoChange(TKeyChord)
{
    TakeFromHistory(&FieldHistory::Redo);
}

void FieldCommands::TakeFromHistory(bool (FieldHistory::*Take)(TLifeEngine::TSnapshot&,
                                                               std::uint64_t&))
{
    TLifeEngine::TSnapshot field = m_host.Life.Snapshot();
    std::uint64_t generation = m_info.Generation();
    if ((m_history.*Take)(field, generation))
        Restore(field, generation);
}

// The field as it was last set by hand, as one change, its count at 0 again; nothing where it
// is there already.
void FieldCommands::BackToStart(TKeyChord)
{
    const std::uint64_t generation = m_info.Generation();
    if (generation == 0)
        return;
    m_history.Record(m_host.Life.Snapshot(), generation);
    Restore(m_start, 0);
}

namespace {

// The cells at the ends of the part of the line from cell (X0, Y0) to (X1, Y1) that lies over
// the field, by Liang and Barsky's clipping of the line between the cells' centres; none where
// it misses the field.
std::optional<std::array<int, 4>> ClippedToField(int X0, int Y0, int X1, int Y1)
{
    const double low = -0.5, high = TLifeEngine::Size - 0.5;
    const double dx = X1 - X0, dy = Y1 - Y0;
    double from = 0, to = 1;
    const auto clip = [&](double Towards, double Room) {
        if (Towards == 0)
            return Room >= 0;
        const double t = Room / Towards;
        if (Towards < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from <= to;
    };
    if (!clip(-dx, X0 - low) || !clip(dx, high - X0) || !clip(-dy, Y0 - low) ||
        !clip(dy, high - Y0))
        return std::nullopt;
    const auto cell = [](double V) {
        return std::clamp(static_cast<int>(std::lround(V)), 0, TLifeEngine::Size - 1);
    };
    return std::array{cell(X0 + from * dx), cell(Y0 + from * dy), cell(X0 + to * dx),
                      cell(Y0 + to * dy)};
}

} // namespace

void FieldCommands::StrokeFrom(int X, int Y, TMouseButton Button)
{
    m_stroke = {Button == TMouseButton::mbLeft && TLifeEngine::Contains(X, Y) && m_host.Stopped(),
                TLifeEngine::Contains(X, Y) && m_host.Life.Cell(X, Y) != 0, X, Y};
}

// The cells from the last one crossed to the one under (X, Y), one by one along the line
// between them (the pointer's moves come far apart when it is fast), each set as the press
// set its cell; those off the field are passed over. The field's pixels: a grid line takes the
// cell after it, as a press does.
void FieldCommands::StrokeTo(TShiftState Shift, int X, int Y)
{
    if (!m_stroke.Drawing || !(Shift & ssLeft) || !m_host.Stopped())
        return;
    const int toX = FieldLayout::CellAt(X), toY = FieldLayout::CellAt(Y);
    if (toX == m_stroke.X && toY == m_stroke.Y)
        return;
    // Only the part of the line over the field is walked, however far off the pointer went.
    const auto clipped = ClippedToField(m_stroke.X, m_stroke.Y, toX, toY);
    m_stroke.X = toX;
    m_stroke.Y = toY;
    if (!clipped) // the line passes the field by
        return;
    auto [x, y, endX, endY] = *clipped;
    const int dx = std::abs(endX - x), dy = -std::abs(endY - y);
    const int sx = x < endX ? 1 : -1, sy = y < endY ? 1 : -1;
    std::optional<TPoint> painted; // the last cell the stroke changed
    for (int error = dx + dy;;) {
        if ((m_host.Life.Cell(x, y) != 0) != m_stroke.Alive) {
            m_host.Life.SetCell(x, y, m_stroke.Alive ? 1 : 0);
            painted = TPoint{x, y};
        }
        if (x == endX && y == endY)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    if (!painted)
        return;
    m_start = m_host.Life.Snapshot();
    m_info.SetByHand();
    m_cursor.MoveTo(painted->X, painted->Y);
    m_host.Redraw();
}

// One generation as a tick computes and draws it, while stopped; the window stays stopped,
// even when no cell is left.
void FieldCommands::StepGeneration(TKeyChord)
{
    Change([this] { m_host.Life.NextGeneration(); }, TChange::Step);
}

// The chosen file is read as a dropped one is; a cancelled dialog changes nothing.
void FieldCommands::OpenPattern(TKeyChord)
{
    TOpenDialog dialog(nullptr);
    dialog.SetTitle("パターンを開く");
    dialog.SetFilter(PatternFilter());
    dialog.SetInitialDir(DialogFolder());
    if (!dialog.Execute())
        return;
    RememberFolder(dialog.FileName());
    DropFile(dialog.FileName());
}

// The field as it was when the key was pressed, in the format the file's name calls for (RLE
// as copy gives it for a name of no other); while running it goes on behind the dialog. A file
// that cannot be written is told in a warning box.
void FieldCommands::SaveField(TKeyChord)
{
    const TLifeEngine field = m_host.Life;
    TSaveDialog dialog(nullptr);
    dialog.SetTitle("盤面を保存");
    dialog.SetFilter(SaveFilter());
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

void FieldCommands::ShowKeys(TKeyChord)
{
    Application->MessageBox(KeyList(), m_host.Window.Caption(), MB_OK | MB_ICONINFORMATION);
}

void FieldCommands::ToggleInfo(TKeyChord)
{
    m_info.Toggle();
}

void FieldCommands::ToggleCursor(TKeyChord)
{
    if (m_cursor.Shown())
        m_cursor.Hide();
    else
        m_cursor.Show();
}

void FieldCommands::MoveCursor(TKeyChord Chord)
{
    const int step = Chord.Shift & ssShift ? 10 : 1;
    switch (Chord.Key) {
    case VK_LEFT:
        m_cursor.Move(-step, 0);
        break;
    case VK_RIGHT:
        m_cursor.Move(step, 0);
        break;
    case VK_UP:
        m_cursor.Move(0, -step);
        break;
    case VK_DOWN:
        m_cursor.Move(0, step);
        break;
    default:
        break;
    }
}

// As a press on the cell does: one change for undo.
void FieldCommands::ToggleCursorCell(TKeyChord)
{
    Change([this] { m_host.Life.ToggleCell(m_cursor.X(), m_cursor.Y()); });
}

void FieldCommands::HideCursor(TKeyChord)
{
    m_cursor.Hide();
}

// Each button's tool tip says what it does and how the keyboard presses it; each slider's
// gives its value.
void FieldCommands::Attach(TButton* const (&Buttons)[4], TTrackBar* Density, TTrackBar* Speed)
{
    static constexpr const char* Does[4] = {"世代を進め始めます", "止めます", "盤面を空にします",
                                            "ランダム発生率に従って盤面を埋めます"};
    for (std::size_t i = 0; i < 4; ++i)
        Buttons[i]->SetHint(std::string(Does[i]) +
                            " (フォーカスがあれば Space か Enter で押せます)");
    m_density = Density;
    m_speed = Speed;
    m_density->SetOnChange([this](TObject*) { UpdateSliderHints(); });
    m_host.Image->SetOnMouseMove(
        [this](TObject*, TShiftState Shift, int X, int Y) { StrokeTo(Shift, X, Y); });
    m_host.Image->SetOnMouseUp([this](TObject*, TMouseButton Button, TShiftState, int, int) {
        if (Button == TMouseButton::mbLeft)
            m_stroke.Drawing = false;
    });
    m_host.Window.SetAccessibleDescription(
        "ライフの盤面と操作のウィンドウ。F1 で、できることすべての一覧を表示します");
    UpdateSliderHints();
}

void FieldCommands::UpdateSliderHints()
{
    if (!m_density)
        return;
    m_density->SetHint("ランダム発生率: " + std::to_string(10 * m_density->Position() + 10) +
                       " % (← → で動かせます)");
    m_speed->SetHint("進化速度: " + std::to_string(m_host.Ticks->Interval()) +
                     " ms ごとに 1 世代 (← → で動かせます)");
}
