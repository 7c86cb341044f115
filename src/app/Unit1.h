#pragma once

#include "FieldCommands.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TLifeEngine.h"
#include "TTimer.h"
#include "TTrackBar.h"

#include <cstdint>
#include <string>

// The main window: the cell field on an image, the run buttons and the two sliders.
class TForm1 : public TForm
{
  public:
    explicit TForm1(TComponent* Owner);

    const char* ClassName() const override { return "TForm1"; }

    // Components, filled in by name from the form description.
    TImage* Image1 = nullptr;
    TButton* Button1 = nullptr;     // start
    TButton* Button2 = nullptr;     // stop
    TButton* Button3 = nullptr;     // clear
    TButton* Button4 = nullptr;     // random fill
    TTimer* Timer1 = nullptr;       // one generation per tick
    TTrackBar* TrackBar1 = nullptr; // density of the random fill
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TTrackBar* TrackBar2 = nullptr; // time between generations
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr; // the extinction notice

    // Event handlers, bound by name from the form description.
    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Button4Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void TrackBar2Change(TObject* Sender);
    // Patterns through the clipboard, drops and files, undo, one step and the list of keys,
    // reached only from the keyboard.
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void FormDropText(TObject* Sender, const std::string& Text);
    void FormDropFile(TObject* Sender, const std::string& FileName);
    void FormDragOver(TObject* Sender, bool& Accept);

    // FileName, from the command line, read onto the field once the window is up, as a
    // dropped file is: a refusal stands over the window and leaves the field as it is.
    void OpenAtStart(const std::string& FileName);

    const TLifeEngine& Engine() const { return Life; }

  protected:
    void DefinePublished(TPublishedList& List) override;

  private:
    friend class TForm1Access; // tests

    void DrawField();
    void DrawGrid();

    TLifeEngine Life;         // Field and NextField
    bool EditEnabled = false; // true while stopped: mouse presses edit the field
    FieldCommands Commands;   // the keys, drops and undo we added; every edit goes through it
};

extern TForm1* Form1;
