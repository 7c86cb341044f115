#include "Unit1.h"

#include "FieldPattern.h"
#include "Keys.h"
#include "Pattern.h"
#include "PatternFile.h"
#include "TApplication.h"
#include "TClipboard.h"
#include "TPublishedList.h"
#include "TSaveDialog.h"
#include "WholeFile.h"

#include <filesystem>

TForm1* Form1 = nullptr;

namespace {

// Field geometry in image pixels: cell (x, y) is the 8 x 8 square at (10 + 8x, 10 + 8y);
// grid line k lies at 10 + 8k, k = 0..60.
constexpr int Origin = 10;
constexpr int Pitch = 8;
constexpr int GridEnd = Origin + Pitch * TLifeEngine::Size; // 490

// A dead cell white, a live one blue; looked up rather than branched on, since the cells of a
// random field would defeat the branch predictor about a thousand times a redraw.
constexpr TColor CellColors[2] = {clWhite, clBlue};

// The dialogs' choice of files: patterns by the extensions they usually have, or any file.
constexpr const char* PatternFilter =
    "パターン|*.rle;*.cells;*.lif;*.life;*.txt|すべてのファイル|*";

// The save dialog's: the format follows the name, RLE for any but those of the other two.
constexpr const char* SaveFilter = "RLE|*.rle|プレーンテキスト|*.cells|Life 1.06|*.lif;*.life|"
                                   "すべてのファイル|*";

// F1's list: every key, the drop and the formats.
constexpr const char* KeysText =
    "キー操作\n"
    "\n"
    "Tab / Shift+Tab: ボタンとスライダーの間でフォーカスを移す\n"
    "Space / Enter: フォーカスのあるボタンを押す\n"
    "← → ↑ ↓ / PageUp / PageDown / Home / End: フォーカスのあるスライダーを動かす\n"
    "N: 停止中に 1 世代だけ進める\n"
    "Ctrl+V / Shift+Insert: 停止中にクリップボードのパターンを貼り付ける\n"
    "Ctrl+C / Ctrl+Insert: 盤面をクリップボードに RLE でコピーする\n"
    "Ctrl+Z: 停止中に直前の変更を元に戻す\n"
    "Ctrl+Y / Ctrl+Shift+Z: 停止中に元に戻した変更をやり直す\n"
    "Ctrl+O: 停止中にパターンのファイルを開く\n"
    "Ctrl+S: 盤面をファイルに保存する (.cells はプレーンテキスト、.lif と .life は Life 1.06、"
    "ほかは RLE)\n"
    "F1: このキーの一覧\n"
    "\n"
    "停止中にパターンのテキストまたはファイル (1 MiB まで) をウィンドウにドロップすると、"
    "貼り付けと同じように盤面に読み込みます。\n"
    "形式: RLE、プレーンテキスト (.cells)、Life 1.05、Life 1.06 (60 × 60 まで、B3/S23)。";

} // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner)
{
    ReadFormResource();
    Life.Field = {};
    EditEnabled = true;
}

void TForm1::DefinePublished(TPublishedList& List)
{
    List.Component("Image1", Image1);
    List.Component("Button1", Button1);
    List.Component("Button2", Button2);
    List.Component("Button3", Button3);
    List.Component("Button4", Button4);
    List.Component("Timer1", Timer1);
    List.Component("TrackBar1", TrackBar1);
    List.Component("Label1", Label1);
    List.Component("Label2", Label2);
    List.Component("Label3", Label3);
    List.Component("TrackBar2", TrackBar2);
    List.Component("Label4", Label4);
    List.Component("Label5", Label5);

    List.Handler("FormCreate", this, &TForm1::FormCreate);
    List.Handler("Button1Click", this, &TForm1::Button1Click);
    List.Handler("Button2Click", this, &TForm1::Button2Click);
    List.Handler("Button3Click", this, &TForm1::Button3Click);
    List.Handler("Image1MouseDown", this, &TForm1::Image1MouseDown);
    List.Handler("Button4Click", this, &TForm1::Button4Click);
    List.Handler("Timer1Timer", this, &TForm1::Timer1Timer);
    List.Handler("TrackBar2Change", this, &TForm1::TrackBar2Change);
    List.Handler("FormKeyDown", this, &TForm1::FormKeyDown);
    List.Handler("FormDropText", this, &TForm1::FormDropText);
    List.Handler("FormDropFile", this, &TForm1::FormDropFile);
    List.Handler("FormDragOver", this, &TForm1::FormDragOver);
}

void TForm1::FormCreate(TObject*)
{
    DrawGrid();
}

void TForm1::DrawGrid()
{
    TCanvas& canvas = Image1->Canvas();
    // LineTo leaves out its end point, so every line covers 10..489 and (490, 490) stays white.
    for (int k = 0; k <= TLifeEngine::Size; ++k) {
        const int a = Origin + Pitch * k;
        canvas.MoveTo(Origin, a);
        canvas.LineTo(GridEnd, a);
        canvas.MoveTo(a, Origin);
        canvas.LineTo(a, GridEnd);
    }
}

void TForm1::DrawField()
{
    TCanvas& canvas = Image1->Canvas();
    for (int x = 0; x < TLifeEngine::Size; ++x)
        for (int y = 0; y < TLifeEngine::Size; ++y) {
            canvas.Brush().SetColor(CellColors[Life.Cell(x, y) != 0]);
            const int left = Origin + Pitch * x;
            const int top = Origin + Pitch * y;
            canvas.FillRect({left, top, left + Pitch, top + Pitch});
        }
    DrawGrid();
}

// Start: run the timer, then lock editing and everything that changes the field. The timer
// comes first, so that when the system has no timer to give, the error leaves the window
// stopped as it was; the timer is then switched off again, or a later change of the speed
// would start ticks in a stopped window. The first generation comes with the first tick.
void TForm1::Button1Click(TObject*)
{
    RunStart = Life.Field;
    try {
        Timer1->SetEnabled(true);
    } catch (...) {
        Timer1->SetEnabled(false); // asks for no timer, so it cannot fail
        throw;
    }
    EditEnabled = false;
    Button1->SetEnabled(false);
    Button3->SetEnabled(false);
    Button4->SetEnabled(false);
    TrackBar1->SetEnabled(false);
    Button2->SetEnabled(true);
}

// Stop, from running or died out: the field keeps its last generation. Switching the timer
// off asks for no system timer, so nothing here can fail.
void TForm1::Button2Click(TObject*)
{
    if (!EditEnabled) // a whole run, dying out included, is one change
        History.Changed(RunStart, Life.Field);
    Timer1->SetEnabled(false);
    Label5->SetVisible(false);
    Button1->SetEnabled(true);
    Button3->SetEnabled(true);
    Button4->SetEnabled(true);
    TrackBar1->SetEnabled(true);
    Button2->SetEnabled(false);
    EditEnabled = true;
}

// Clear.
void TForm1::Button3Click(TObject*)
{
    Timer1->SetEnabled(false);
    EditEnabled = true;
    const TLifeEngine::TCells before = Life.Field;
    Life.ClearField();
    History.Changed(before, Life.Field);
    DrawField();
}

// A press on the image toggles the cell under it while stopped. The first grid lines and the
// margins before them belong to no cell and change nothing; a press right of or below the
// field only redraws it.
void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    if (!EditEnabled)
        return;
    if (X <= Origin || Y <= Origin)
        return;
    const int cx = (X - Origin) / Pitch;
    const int cy = (Y - Origin) / Pitch;
    if (TLifeEngine::Contains(cx, cy)) {
        const TLifeEngine::TCells before = Life.Field;
        Life.ToggleCell(cx, cy);
        History.Changed(before, Life.Field);
    }
    DrawField();
}

// Random fill at the density of the rate slider.
void TForm1::Button4Click(TObject*)
{
    Timer1->SetEnabled(false);
    EditEnabled = true;
    const TLifeEngine::TCells before = Life.Field;
    Life.FillRandom(TrackBar1->Position());
    History.Changed(before, Life.Field);
    DrawField();
}

// One generation: step, draw, and stop with the notice once no cell is left.
void TForm1::Timer1Timer(TObject*)
{
    Life.NextGeneration();
    DrawField();
    if (Life.CountPopulation() == 0) {
        Label5->SetVisible(true);
        Timer1->SetEnabled(false);
    }
}

// Position 0..10 gives 1, 101, ..., 1001 ms between generations.
void TForm1::TrackBar2Change(TObject*)
{
    Timer1->SetInterval(static_cast<std::uint32_t>(TrackBar2->Position() * 100 + 1));
}

// Ctrl+V and Shift+Insert paste, Ctrl+C and Ctrl+Insert copy, Ctrl+Z undoes, Ctrl+Shift+Z and
// Ctrl+Y redo, N steps, Ctrl+O opens, Ctrl+S saves, F1 lists the keys; other keys go on to
// the controls.
void TForm1::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift)
{
    const TShiftState keys = Shift & (ssShift | ssAlt | ssCtrl);
    if ((Key == 'V' && keys == ssCtrl) || (Key == VK_INSERT && keys == ssShift)) {
        if (EditEnabled)
            PasteClipboard();
    } else if ((Key == 'C' && keys == ssCtrl) || (Key == VK_INSERT && keys == ssCtrl))
        CopyField();
    else if (Key == 'Z' && keys == ssCtrl)
        UndoChange();
    else if ((Key == 'Z' && keys == (ssCtrl | ssShift)) || (Key == 'Y' && keys == ssCtrl))
        RedoChange();
    else if (Key == 'N' && keys == 0)
        StepGeneration();
    else if (Key == 'O' && keys == ssCtrl)
        OpenPattern();
    else if (Key == 'S' && keys == ssCtrl)
        SaveField();
    else if (Key == VK_F1 && keys == 0)
        ShowKeys();
    else
        return;
    Key = 0;
}

void TForm1::FormDropText(TObject*, const std::string& Text)
{
    if (EditEnabled)
        PastePattern(Text);
}

// A pattern dragged over the window is taken only while stopped, so that the cursor tells.
void TForm1::FormDragOver(TObject*, bool& Accept)
{
    Accept = EditEnabled;
}

void TForm1::FormDropFile(TObject*, const std::string& FileName)
{
    if (EditEnabled)
        PasteFile(FileName);
}

void TForm1::OpenAtStart(const std::string& FileName)
{
    Post([this, FileName] { PasteFile(FileName); });
}

// A file that cannot be read is refused as a pattern that cannot be.
void TForm1::PasteFile(const std::string& FileName)
{
    PasteRead([&] { return patterns::ReadPattern(patterns::ReadPatternFile(FileName)); });
}

// The clipboard is asked once, and the window goes on while its owner answers: the text
// lands if the field is still stopped and as it was, and is dropped unsaid otherwise. An owner
// that does not answer costs one wait, and is told apart from a clipboard without text, which
// takes no paste and says nothing. A paste asked for while one is on its way waits for that.
void TForm1::PasteClipboard()
{
    if (PasteRequest.Waiting())
        return;
    PasteOnto = Life.Field;
    PasteRequest.Start(patterns::MaxTextBytes,
                       [this](TClipboardRead Read, std::string& Text, std::size_t Size) {
                           PasteClipboardText(Read, Text, Size);
                       });
}

void TForm1::PasteClipboardText(TClipboardRead Read, const std::string& Text, std::size_t Size)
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
        if (EditEnabled && Life.Field == PasteOnto)
            PastePattern(Text);
        return;
    }
}

// A refusal is the program's own warning, not an error: a full stop of its own, under the
// window's caption.
void TForm1::ShowRefusal(const std::string& Reason)
{
    Application->MessageBox(Reason + "。", Caption(), MB_OK | MB_ICONWARNING);
}

// The pattern replaces the field, its box centred; a pattern that cannot be read changes
// nothing and its reason is shown.
void TForm1::PastePattern(const std::string& Text)
{
    PasteRead([&] { return patterns::ReadPattern(Text); });
}

void TForm1::PasteRead(const std::function<patterns::Pattern()>& Read)
{
    patterns::Pattern pattern;
    try {
        pattern = Read();
    } catch (const patterns::PatternError& error) {
        ShowRefusal(error.what());
        return;
    }
    const TLifeEngine::TCells before = Life.Field;
    FieldPattern::Place(pattern, Life.Field);
    History.Changed(before, Life.Field);
    DrawField();
}

std::string TForm1::FieldAsRle() const
{
    return FieldPattern::AsRle(Life.Field);
}

void TForm1::CopyField()
{
    Clipboard().SetAsText(FieldAsRle());
}

void TForm1::UndoChange()
{
    if (EditEnabled && History.Undo(Life.Field))
        DrawField();
}

void TForm1::RedoChange()
{
    if (EditEnabled && History.Redo(Life.Field))
        DrawField();
}

// One generation as a tick computes and draws it, while stopped, and one change for undo even
// where nothing moves; the window stays stopped, even when no cell is left.
void TForm1::StepGeneration()
{
    if (!EditEnabled)
        return;
    History.Record(Life.Field);
    Life.NextGeneration();
    DrawField();
}

// The chosen file is read as a dropped one is; a cancelled dialog changes nothing.
void TForm1::OpenPattern()
{
    if (!EditEnabled)
        return;
    TOpenDialog dialog(nullptr);
    dialog.SetTitle("パターンを開く");
    dialog.SetFilter(PatternFilter);
    dialog.SetInitialDir(DialogFolder());
    if (!dialog.Execute())
        return;
    RememberFolder(dialog.FileName());
    FormDropFile(this, dialog.FileName());
}

// The field as it was when the key was pressed, in the format the file's name calls for (RLE
// as copy gives it for a name of no other); while running it goes on behind the dialog. A file
// that cannot be written is told in a warning box.
void TForm1::SaveField()
{
    const TLifeEngine::TCells field = Life.Field;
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
        WholeFile::Write(dialog.FileName(), FieldPattern::AsFileText(field, dialog.FileName()));
    } catch (const Exception& e) {
        ShowRefusal(e.Message());
    }
}

// A folder that is gone is not proposed again; the one before it is.
// The folder the next dialog opens in: the last one used, unless it has gone since, when the
// home folder.
std::string TForm1::DialogFolder()
{
    std::error_code error;
    if (!LastFolder.empty() && !std::filesystem::is_directory(LastFolder, error))
        LastFolder.clear();
    return LastFolder;
}

void TForm1::RememberFolder(const std::string& FileName)
{
    if (std::string folder = WholeFile::ExistingFolderOf(FileName); !folder.empty())
        LastFolder = std::move(folder);
}

void TForm1::ShowKeys()
{
    Application->MessageBox(KeysText, Caption(), MB_OK | MB_ICONINFORMATION);
}
