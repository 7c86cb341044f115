// The table of commands and how a key finds one; every change of the field, the runs, and the
// controls' hints. The commands themselves are in files by what they touch: FieldEditing.cpp
// (undo, redo, back to the start, a step, strokes), ClipboardCommands.cpp, FileCommands.cpp,
// CursorAndPanelCommands.cpp and KeyList.cpp (F1).
#include "FieldCommands.h"

#include "FieldPattern.h"
#include "Keys.h"
#include "Pattern.h"
#include "TApplication.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TTimer.h"
#include "TTrackBar.h"

#include <utility>

namespace {

using TCommand = FieldCommands::TCommand;
using TWorks = FieldCommands::TWorks;

constexpr TKeyChord Ctrl(std::uint16_t Key)
{
    return {Key, ssCtrl};
}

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
     "盤面をファイルに保存する",
     TWorks::Always,
     &FieldCommands::SaveField,
     &FieldCommands::SavedFormats},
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

} // namespace

std::span<const TCommand> FieldCommands::Table()
{
    return Commands;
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

// The pattern Read gives replaces the field, its box centred; a pattern that cannot be read
// changes nothing and its reason is shown.
void FieldCommands::PasteRead(const std::function<patterns::Pattern()>& Read)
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

// A refusal is the program's own warning, not an error: a full stop of its own, under the
// window's caption.
void FieldCommands::ShowRefusal(const std::string& Reason)
{
    Application->MessageBox(Reason + "。", m_host.Window.Caption(), MB_OK | MB_ICONWARNING);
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
