#include "Unit1.h"

#include "FieldLayout.h"
#include "TPublishedList.h"

TForm1* Form1 = nullptr;

namespace {

using namespace FieldLayout;

// A dead cell white, a live one blue; looked up rather than branched on, since the cells of a
// random field would defeat the branch predictor about a thousand times a redraw.
constexpr TColor CellColors[2] = {clWhite, clBlue};

} // namespace

TForm1::TForm1(TComponent* Owner)
    : TForm(Owner), Commands({*this, Life, Image1, Timer1, [this] { return EditEnabled; },
                              [this] { DrawField(); }})
{
    ReadFormResource();
    Life.Field = {};
    EditEnabled = true;
    Commands.Attach({Button1, Button2, Button3, Button4}, TrackBar1, TrackBar2);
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
    Commands.RunStarted();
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
        Commands.RunEnded();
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
    Commands.Change([this] { Life.ClearField(); }); // noted for undo, then DrawField
}

// A press on the image toggles the cell under it while stopped. The first grid lines and the
// margins before them belong to no cell and change nothing; a press right of or below the
// field only redraws it.
void TForm1::Image1MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (!EditEnabled)
        return;
    if (X <= Origin || Y <= Origin)
        return;
    const int cx = (X - Origin) / Pitch;
    const int cy = (Y - Origin) / Pitch;
    Commands.Change([&] { // noted for undo, then DrawField
        if (TLifeEngine::Contains(cx, cy))
            Life.ToggleCell(cx, cy);
    });
    Commands.StrokeFrom(cx, cy, Button); // a drag from here draws on
}

// Random fill at the density of the rate slider.
void TForm1::Button4Click(TObject*)
{
    Timer1->SetEnabled(false);
    EditEnabled = true;
    Commands.Change([this] { Life.FillRandom(TrackBar1->Position()); }); // then DrawField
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
    Commands.Ticked();
}

// Position 0..10 gives 1, 101, ..., 1001 ms between generations.
void TForm1::TrackBar2Change(TObject*)
{
    Timer1->SetInterval(static_cast<std::uint32_t>(TrackBar2->Position() * 100 + 1));
    Commands.SpeedChanged();
}

// The keys of the commands we added; other keys go on to the controls.
void TForm1::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift)
{
    if (Commands.KeyDown(Key, Shift))
        Key = 0;
}

void TForm1::FormDropText(TObject*, const std::string& Text)
{
    Commands.DropText(Text);
}

void TForm1::FormDragOver(TObject*, bool& Accept)
{
    Accept = Commands.MayDrop();
}

void TForm1::FormDropFile(TObject*, const std::string& FileName)
{
    Commands.DropFile(FileName);
}

void TForm1::OpenAtStart(const std::string& FileName)
{
    Commands.OpenAtStart(FileName);
}
