#pragma once

#include "FieldHistory.h"
#include "TClipboardTextRequest.h"
#include "TLifeEngine.h"
#include "TShiftState.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class TForm;

// What the window lends its commands.
struct TFieldHost
{
    TForm& Window;                 // titles the boxes, and runs what is posted
    TLifeEngine& Life;             // the field
    std::function<bool()> Stopped; // whether the field may be edited now
    std::function<void()> Redraw;  // draws the whole field
};

// A key with exactly these of Shift, Ctrl and Alt held.
struct TKeyChord
{
    std::uint16_t Key = 0;
    TShiftState Shift = 0;
};

// What we added to the window, reached only by keys, drops and the command line: patterns
// through the clipboard, drops and files, undo and redo, one step and the key list. Every
// change of the field outside a tick goes through Change, which notes it for undo and redraws.
class FieldCommands
{
  public:
    // One command of the keyboard: its keys, its line in the key list, whether it works while
    // the field runs, and what it does.
    struct TCommand
    {
        TKeyChord Keys[2];
        std::size_t KeyCount;
        const char* Does;
        bool WhileRunning;
        void (FieldCommands::*Run)();
    };
    // Every command, in the order of the key list.
    static std::span<const TCommand> Table();
    // "Ctrl+Shift+Z", as the key list names a chord.
    static std::string NameOf(TKeyChord Chord);
    // F1's list: the controls' own keys, every command of the table, the drop and the formats.
    static std::string KeyList();

    explicit FieldCommands(TFieldHost Host);

    // Runs the command of Key with Shift held, where the table has one; true when it has,
    // even if the command does nothing while the field runs.
    bool KeyDown(std::uint16_t Key, TShiftState Shift);

    // Edit changes the field: the change is noted for undo, unless the field is as it was, and
    // the field redrawn.
    enum class TCount
    {
        IfChanged, // a change that leaves the field as it was is none
        Always     // one change for undo even where nothing moves, as for a step
    };
    void Change(const std::function<void()>& Edit, TCount Count = TCount::IfChanged);
    // A whole run, from its start to its stop, dying out included, is one change.
    void RunStarted();
    void RunEnded();

    // A pattern's text or file dropped on the window, taken while stopped.
    bool MayDrop() const;
    void DropText(const std::string& Text);
    void DropFile(const std::string& FileName);
    // FileName read onto the field once the window is up, as a dropped file is.
    void OpenAtStart(const std::string& FileName);

    // The commands of the table.
    void PasteClipboard();
    void CopyField();
    void UndoChange();
    void RedoChange();
    void StepGeneration();
    void OpenPattern();
    void SaveField();
    void ShowKeys();

  private:
    void PasteClipboardText(TClipboardRead Read, const std::string& Text, std::size_t Size);
    void PasteText(const std::string& Text);
    void PasteFile(const std::string& FileName);
    // The pattern Read gives placed on the field, or the reason it refuses shown.
    template <class F> void PasteRead(F Read);
    void ShowRefusal(const std::string& Reason);
    void RememberFolder(const std::string& FileName);
    std::string DialogFolder();

    TFieldHost m_host;
    FieldHistory m_history;             // every change of the field while stopped, and every run
    TLifeEngine::TSnapshot m_runStart;  // the field the current run started from
    std::string m_lastFolder;           // of the last file opened or saved; empty for home
    TClipboardTextRequest m_paste;      // the clipboard's text on its way for a paste
    TLifeEngine::TSnapshot m_pasteOnto; // the field when the paste was asked for
};
