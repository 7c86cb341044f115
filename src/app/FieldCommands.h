#pragma once

#include "CellCursor.h"
#include "FieldHistory.h"
#include "FieldInfo.h"
#include "Formats.h"
#include "Pattern.h"
#include "TClipboardTextRequest.h"
#include "TLifeEngine.h"
#include "TMouseButton.h"
#include "TPoint.h"
#include "TShiftState.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

class TForm;
class TButton;
class TImage;
class TTimer;
class TTrackBar;

// What the window lends its commands.
struct TFieldHost
{
    TForm& Window;                 // titles the boxes, and runs what is posted
    TLifeEngine& Life;             // the field
    TImage* const& Image;          // shows it
    TTimer* const& Ticks;          // runs it
    std::function<bool()> Stopped; // whether the field may be edited now
    std::function<void()> Redraw;  // draws the whole field
};

// A key with exactly these of Shift, Ctrl and Alt held.
struct TKeyChord
{
    std::uint16_t Key = 0;
    TShiftState Shift = 0;
};

// What we added to the window, reached only by keys, drags, drops and the command line:
// patterns through the clipboard, drops and files, undo and redo, one step, back to the start,
// drawing by dragging, the information panel, the cell cursor and the list of everything. Every
// change of the field outside a tick goes through Change, which notes it for undo, counts it and
// redraws; whether a command works now is decided in KeyDown alone. Its parts are in files by
// what they touch: FieldCommands.cpp (the table, the keys, the changes, the runs),
// FieldEditing.cpp, ClipboardCommands.cpp, FileCommands.cpp, CursorAndPanelCommands.cpp and
// KeyList.cpp.
class FieldCommands
{
  public:
    // When a command works.
    enum class TWorks
    {
        Always,
        WhileStopped,
        WithCursor // while the cell cursor shows; otherwise its keys go on to the controls
    };
    // One command of the keyboard: its keys, its line in the key list, when it works, and what
    // it does, told the chord that asked for it.
    struct TCommand
    {
        TKeyChord Keys[4]; // the first of them; the rest 0
        const char* Does;
        TWorks Works;
        void (FieldCommands::*Run)(TKeyChord Chord);
        // Where the line names the formats: what follows Does, in parentheses, from the table.
        std::string (*DoesWith)(std::span<const patterns::FileFormat> Formats) = nullptr;

        constexpr std::size_t KeyCount() const
        {
            std::size_t count = 0;
            while (count < std::size(Keys) && Keys[count].Key != 0)
                ++count;
            return count;
        }
    };
    // Every command, in the order of the key list.
    static std::span<const TCommand> Table();
    // "Ctrl+Shift+Z", as the key list names a chord.
    static std::string NameOf(TKeyChord Chord);
    // F1's list of everything a person can do: the mouse, the buttons and the sliders, the
    // controls' own keys, every command of the table, the drop and the formats.
    static std::string
    KeyList(std::span<const patterns::FileFormat> Formats = patterns::FileFormats());
    // What a save writes, by the file's extension: ".cells はプレーンテキスト、…、ほかは RLE".
    static std::string SavedFormats(std::span<const patterns::FileFormat> Formats);
    // The dialogs' choices of files: each format by its type's name, then any file; the open
    // dialog's any pattern first.
    static std::string
    SaveFilter(std::span<const patterns::FileFormat> Formats = patterns::FileFormats());
    static std::string
    OpenFilter(std::span<const patterns::FileFormat> Formats = patterns::FileFormats());

    explicit FieldCommands(TFieldHost Host);

    // Runs the command of Key with Shift held, where the table has one that works now (a
    // command that works only while stopped counts, and does nothing while the field runs);
    // true when it has.
    bool KeyDown(std::uint16_t Key, TShiftState Shift);

    // Edit changes the field: the change is noted for undo and the field redrawn.
    enum class TChange
    {
        ByHand, // sets the field: counts from 0 again; one that leaves the field as it was is
                // none for undo
        Step    // one generation on: one change for undo even where nothing moves
    };
    void Change(const std::function<void()>& Edit, TChange Kind = TChange::ByHand);
    // A whole run, from its start to its stop, dying out included, is one change.
    void RunStarted();
    void RunEnded();
    // One generation of a run has been computed and drawn.
    void Ticked() { m_info.Ticked(); }
    // The speed slider moved.
    void SpeedChanged();
    // The components stand: the buttons' and sliders' tool tips, each button's in the order
    // start, stop, clear, random, and the window's description.
    void Attach(TButton* const (&Buttons)[4], TTrackBar* Density, TTrackBar* Speed);

    // A press on the field toggled cell (X, Y) with Button: moving on with the left button
    // held sets every cell the pointer crosses as the press set that one, until the release;
    // the whole stroke is the press's one change.
    void StrokeFrom(int X, int Y, TMouseButton Button);

    // A pattern's text or file dropped on the window, taken while stopped.
    bool MayDrop() const;
    void DropText(const std::string& Text);
    void DropFile(const std::string& FileName);
    // FileName read onto the field once the window is up, as a dropped file is.
    void OpenAtStart(const std::string& FileName);

    // The commands of the table.
    void PasteClipboard(TKeyChord);
    void PasteAtPointer(TKeyChord);
    void CopyField(TKeyChord);
    void UndoChange(TKeyChord);
    void RedoChange(TKeyChord);
    void StepGeneration(TKeyChord);
    void BackToStart(TKeyChord);
    void OpenPattern(TKeyChord);
    void SaveField(TKeyChord);
    void ShowKeys(TKeyChord);
    void ToggleInfo(TKeyChord);
    void ToggleCursor(TKeyChord);
    void MoveCursor(TKeyChord Chord);
    void ToggleCursorCell(TKeyChord);
    void HideCursor(TKeyChord);

    const FieldInfo& Info() const { return m_info; }
    const CellCursor& Cursor() const { return m_cursor; }

  private:
    void PasteClipboardText(TClipboardRead Read, const std::string& Text, std::size_t Size);
    void PasteText(const std::string& Text);
    void PasteFile(const std::string& FileName);
    // The pattern Read gives placed on the field, or the reason it refuses shown.
    void PasteRead(const std::function<patterns::Pattern()>& Read);
    void ShowRefusal(const std::string& Reason);
    void Refuse(const char* Why);
    void RememberFolder(const std::string& FileName);
    std::string DialogFolder();
    void Restore(const TLifeEngine::TSnapshot& Field, std::uint64_t Generation);
    // Undo or redo: the field and its count as the history gives them back.
    void TakeFromHistory(bool (FieldHistory::*Take)(TLifeEngine::TSnapshot&, std::uint64_t&));
    void UpdateSliderHints();
    void StrokeTo(TShiftState Shift, int X, int Y);

    TFieldHost m_host;
    FieldHistory m_history;            // every change of the field while stopped, and every run
    TLifeEngine::TSnapshot m_runStart; // the field the current run started from
    TLifeEngine::TSnapshot m_start;    // the field as it was last set by hand
    struct TStroke
    {
        bool Drawing = false;
        bool Alive = false; // what the cells crossed become
        int X = 0, Y = 0;   // the last cell crossed
    } m_stroke;
    std::uint64_t m_runStartGeneration = 0;
    std::string m_lastFolder;           // of the last file opened or saved; empty for home
    TClipboardTextRequest m_paste;      // the clipboard's text on its way for a paste
    TLifeEngine::TSnapshot m_pasteOnto; // the field when the paste was asked for
    std::optional<TPoint> m_pasteAt;    // the cell a merging paste is centred on
    FieldInfo m_info;
    CellCursor m_cursor;
    TTrackBar* m_density = nullptr;
    TTrackBar* m_speed = nullptr;
};
