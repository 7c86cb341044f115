#pragma once

#include "TClipboardTextRequest.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct xcb_connection_t;

// Reads the X clipboard's text straight from its owner, on a connection of its own, without
// holding the caller: Start asks, and the caller's event loop calls Advance whenever
// Descriptor() can be read and Wake once Deadline() has passed, until either says it is done.
// An owner that goes away meanwhile (its window destroyed, or the clipboard given up) ends
// the read at once, or at the next look, four times a second, rather than after the wait.
//
// The owner is asked once what it offers (TARGETS), then for the best text it has: UTF-8
// (UTF8_STRING, text/plain;charset=utf-8), Latin-1 (STRING, converted to UTF-8), then TEXT and
// text/plain as the owner's bytes. An owner that cannot say what it offers is asked for each of
// these in turn. Each part of the answers may take Patience, all of them twice that, so that a
// silent owner costs one wait; no more than MaxBytes + 1 bytes of the text are kept however much
// the owner offers, an answer larger than MaxBytes counted where the owner says its size and cut
// short where it sends it in parts.
class X11ClipboardReader
{
  public:
    X11ClipboardReader(std::size_t MaxBytes, std::chrono::milliseconds Patience);
    ~X11ClipboardReader();
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    enum class TStart
    {
        Asked,   // the owner has been asked; its answer comes through Advance
        Done,    // the answer is known already (no owner, say): see Result
        NoServer // no X server could be reached
    };
    // Asks the owner, the requests stamped with Time, the server time of the key press that
    // asked for them (0 for none).
    TStart Start(std::uint32_t Time);

    // The target this program's own copies are offered under besides the text, a name no
    // other program offers: a read that finds it among the owner's targets ends with OwnCopy,
    // for the toolkit that holds the copy to hand it over.
    static const std::string& OwnTarget();

    int Descriptor() const;
    // When Wake is to be called: the end of the wait, or the next look at the owner.
    std::chrono::steady_clock::time_point Deadline() const;
    // Takes what has come; true once the read is done.
    bool Advance();
    // Once Deadline() has passed: ends the read where the wait is over (the owner did not
    // answer, or stopped halfway) or the owner asked no longer owns the clipboard, and takes
    // what has come; true once the read is done.
    bool Wake();

    std::size_t MaxBytes() const { return m_maxBytes; }
    TClipboardRead Result() const { return m_result; }
    // The text, UTF-8 unless the owner sent other bytes, when Result is Text.
    std::string& Text() { return m_text; }
    // The text's length, or, for TooLong, the length the owner gave, 0 where it gave none.
    std::size_t Size() const { return m_size; }
    // True when the owner is this program (see OwnTarget): Result is NoText, and the text is
    // the toolkit's.
    bool OwnCopy() const { return m_ownCopy; }

  private:
    struct TDisconnect
    {
        void operator()(xcb_connection_t* Connection) const;
    };
    enum class TState
    {
        Targets, // waiting for the list of what the owner offers
        Text,    // waiting for its answer to the target asked
        Parts,   // the answer comes in parts
        Done
    };

    void Ask(std::uint32_t Target);
    void AskNextTarget();
    void Finish(TClipboardRead Result);
    void Answered(std::uint32_t Property);
    void PartCame();
    void Unanswered(bool Targets);
    void Take(std::uint32_t Type, std::uint8_t Format);
    void GiveUp();
    std::chrono::steady_clock::time_point NextDeadline() const;

    std::size_t m_maxBytes;
    std::chrono::milliseconds m_patience;
    std::unique_ptr<xcb_connection_t, TDisconnect> m_connection;
    std::uint32_t m_window = 0;
    std::uint32_t m_property = 0;
    std::uint32_t m_clipboard = 0;
    std::uint32_t m_targetsAtom = 0;
    std::uint32_t m_incremental = 0;
    std::uint32_t m_latin1 = 0;
    std::uint32_t m_ownAtom = 0;
    std::uint32_t m_owner = 0; // the window that owned the clipboard when it was asked
    std::uint32_t m_time = 0;
    bool m_ownCopy = false;
    std::vector<std::uint32_t> m_textTargets; // the text targets there are, best first
    std::vector<std::uint32_t> m_toAsk;       // those still to ask for, best last
    std::uint32_t m_asked = 0;
    std::uint32_t m_partsType = 0;
    std::uint8_t m_partsFormat = 0;
    TState m_state = TState::Done;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::steady_clock::time_point m_nextLook;
    TClipboardRead m_result = TClipboardRead::NoText;
    std::string m_text;
    std::size_t m_size = 0;
};
