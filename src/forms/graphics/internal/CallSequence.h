#pragma once

#include "PixelArea.h"
#include "TColor.h"
#include "TRect.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// The sequence of fills a redraw makes, learnt call by call and then followed round after
// round: while learning, the calls so far; while repeating, one whole round of it, each area
// with the latest colour it was given, and how many calls have been noted since the pixels
// were last made right. It draws nothing: DrawingRecord decides what to draw from it.
//
// Its room is reserved when it is made: learning and repeating never allocate.
class CallSequence
{
  public:
    // Learns sequences of up to Capacity calls.
    explicit CallSequence(int Capacity)
        : m_capacity(Capacity), m_calls(std::make_unique_for_overwrite<RecordedCall[]>(
                                    static_cast<std::size_t>(Capacity)))
    {
    }

    // While repeating, and Area is the area of the call expected next: notes Color as its
    // colour, moves on to the next call and returns true. Inline, for the thousands of calls
    // of a redraw.
    bool Repeat(const TRect& Area, TColor Color)
    {
        if (m_next == m_end || !Same(Area, m_next->Area))
            return false;
        m_next->Color = Color;
        if (++m_next == m_end) {
            m_next = m_calls.get();
            ++m_rounds;
        }
        return true;
    }
    // Area, as given or empty (all zeros), is the first call learnt: the sequence comes round.
    bool ComesRound(const TRect& Area) const
    {
        return !Repeating() && m_count > 0 && Same(Area, m_calls[0].Area);
    }
    // While learning: the call, already drawn, is the sequence's next. A sequence longer than
    // the room starts again from it.
    void Learn(const TRect& Area, TColor Color)
    {
        if (m_count == m_capacity)
            m_count = 0;
        m_calls[m_count++] = {{Area.Left, Area.Top, Area.Right, Area.Bottom}, Color};
    }
    // Every call learnt is drawn: from now on the sequence repeats from its first call, and
    // the pixels are right there.
    void StartRepeating()
    {
        m_next = m_calls.get();
        m_end = m_next + m_count;
        m_rounds = m_roundsRight = 0;
        m_nextRight = 0;
    }
    // Learning starts again from the next call.
    void Restart()
    {
        m_next = m_end = nullptr;
        m_count = 0;
    }

    bool Repeating() const { return m_end != nullptr; }
    int Count() const { return m_count; }
    const RecordedCall& operator[](int I) const { return m_calls[I]; }
    const RecordedCall* Calls() const { return m_calls.get(); }
    // While repeating: the place of the call expected next.
    int Position() const { return static_cast<int>(m_next - m_calls.get()); }
    // While repeating: the calls noted since the pixels were last right, at most Count; they
    // end just before Position.
    int Pending() const
    {
        const std::uint64_t calls =
            (m_rounds - m_roundsRight) * static_cast<std::uint64_t>(m_count) +
            static_cast<std::uint64_t>(Position()) - static_cast<std::uint64_t>(m_nextRight);
        return static_cast<int>(std::min(calls, static_cast<std::uint64_t>(m_count)));
    }
    // The pixels are right: every call noted so far is drawn.
    void MarkRight()
    {
        m_roundsRight = m_rounds;
        m_nextRight = Position();
    }

  private:
    // Field by field, with no branch between: the area was just made, field by field, and a
    // wider read of it would wait for those writes.
    static bool Same(const TRect& A, const CallArea& B)
    {
        return ((A.Left ^ B.Left) | (A.Top ^ B.Top) | (A.Right ^ B.Right) |
                (A.Bottom ^ B.Bottom)) == 0;
    }

    const int m_capacity;
    // Empty areas are all zeros, so that they compare equal.
    std::unique_ptr<RecordedCall[]> m_calls;
    int m_count = 0;
    // While repeating, the call the next one should be, and the end of the round; while
    // learning, both null. Pointers rather than a position: the colour a call stores cannot
    // alias them, so a repeated call reads each once.
    RecordedCall* m_next = nullptr;
    RecordedCall* m_end = nullptr;
    std::uint64_t m_rounds = 0; // while repeating: how often the position came back to 0
    // Where the position was when the pixels were last right: the calls noted since follow.
    std::uint64_t m_roundsRight = 0;
    int m_nextRight = 0;
};
