#pragma once

#include "TLifeEngine.h"

#include <cstddef>
#include <cstdint>
#include <deque>

// The fields that changes replaced, for undo, and those that undo replaced, for redo, each with
// its generation count (the generations since it was last set by hand). Each field is kept as
// a snapshot, one bit a cell, and only the latest Depth changes are kept, so the history stays
// under a megabyte however long the program runs.
class FieldHistory
{
  public:
    using TSnapshot = TLifeEngine::TSnapshot;

    static constexpr std::size_t Depth = 1000;

    // Notes that a change turned Before, Generation generations on, into After; a change that
    // left the field as it was is none. A change drops what undo had put aside for redo.
    void Changed(const TSnapshot& Before, const TSnapshot& After, std::uint64_t Generation = 0);
    // Notes a change from Before whatever it gave, as for a step, which is one change even
    // where nothing moves.
    void Record(const TSnapshot& Before, std::uint64_t Generation = 0);
    // Puts the field and its count back as they were before the last change not undone;
    // false, with both untouched, when there is none.
    bool Undo(TSnapshot& Field, std::uint64_t& Generation);
    bool Undo(TSnapshot& Field);
    // Puts back the field and count of the last undo; false, with both untouched, when there
    // is none.
    bool Redo(TSnapshot& Field, std::uint64_t& Generation);
    bool Redo(TSnapshot& Field);

    // The latest field before the current one that was set by hand (its count 0), from which
    // the changes since were steps; false, Field untouched, where none is kept.
    bool LastSetByHand(TSnapshot& Field) const;

    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }

  private:
    struct TState
    {
        TSnapshot Field;
        std::uint64_t Generation = 0;
    };
    static void Push(std::deque<TState>& Stack, const TState& State);
    static bool Step(std::deque<TState>& From, std::deque<TState>& To, TSnapshot& Field,
                     std::uint64_t& Generation);

    std::deque<TState> m_undo; // the latest at the back
    std::deque<TState> m_redo;
};
