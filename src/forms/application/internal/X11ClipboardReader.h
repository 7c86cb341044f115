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
// Descriptor() can be read and Expire once Deadline() has passed, until either says it is done.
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
        Asked,    // the owner has been asked; its answer comes through Advance
        Done,     // the answer is known already (no owner, say): see Result
        NoServer, // no X server could be reached
        Toolkit   // the owner is a window of ToolkitWindow's client: ask the toolkit
    };
    // ToolkitWindow is any window of this program's own connection to the X server, 0 for none:
    // while this program owns the clipboard, its answer would come from the thread that waits.
    TStart Start(std::uint32_t ToolkitWindow);

    int Descriptor() const;
    std::chrono::steady_clock::time_point Deadline() const { return m_deadline; }
    // Takes what has come; true once the read is done.
    bool Advance();
    // The wait is over: the owner did not answer, or stopped halfway.
    void Expire();

    TClipboardRead Result() const { return m_result; }
    // The text, UTF-8 unless the owner sent other bytes, when Result is Text.
    std::string& Text() { return m_text; }
    // The text's length, or, for TooLong, the length the owner gave, 0 where it gave none.
    std::size_t Size() const { return m_size; }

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
    std::vector<std::uint32_t> m_textTargets; // the text targets there are, best first
    std::vector<std::uint32_t> m_toAsk;       // those still to ask for, best last
    std::uint32_t m_asked = 0;
    std::uint32_t m_partsType = 0;
    std::uint8_t m_partsFormat = 0;
    TState m_state = TState::Done;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_deadline;
    TClipboardRead m_result = TClipboardRead::NoText;
    std::string m_text;
    std::size_t m_size = 0;
};
