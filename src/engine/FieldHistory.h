#pragma once

#include "TLifeEngine.h"

#include <cstddef>
#include <deque>

// The fields that changes replaced, for undo, and those that undo replaced, for redo. Each is
// kept as a snapshot, one bit a cell, and only the latest Depth changes are kept, so the
// history stays under a megabyte however long the program runs.
class FieldHistory
{
  public:
    using TSnapshot = TLifeEngine::TSnapshot;

    static constexpr std::size_t Depth = 1000;

    // Notes that a change turned Before into After; a change that left the field as it was is
    // none. A change drops what undo had put aside for redo.
    void Changed(const TSnapshot& Before, const TSnapshot& After);
    // Notes a change from Before whatever it gave, as for a step, which is one change even
    // where nothing moves.
    void Record(const TSnapshot& Before);
    // Puts the field back as it was before the last change not undone; false, with Field
    // untouched, when there is none.
    bool Undo(TSnapshot& Field);
    // Puts back the field of the last undo; false, with Field untouched, when there is none.
    bool Redo(TSnapshot& Field);

    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }

  private:
    static void Push(std::deque<TSnapshot>& Stack, const TSnapshot& Snapshot);
    static bool Step(std::deque<TSnapshot>& From, std::deque<TSnapshot>& To, TSnapshot& Field);

    std::deque<TSnapshot> m_undo; // the latest at the back
    std::deque<TSnapshot> m_redo;
};
