#include "FieldHistory.h"

void FieldHistory::Push(std::deque<TState>& Stack, const TState& State)
{
    // The oldest state leaves first, so a full stack of 1000 stays at 1000.
    if (Stack.size() == Depth)
        Stack.pop_front();
    Stack.push_back(State);
}

void FieldHistory::Changed(const TSnapshot& Before, const TSnapshot& After,
                           std::uint64_t Generation)
{
    if (Before != After)
        Record(Before, Generation);
}

void FieldHistory::Record(const TSnapshot& Before, std::uint64_t Generation)
{
    Push(m_undo, {Before, Generation});
    m_redo.clear();
}

bool FieldHistory::Step(std::deque<TState>& From, std::deque<TState>& To, TSnapshot& Field,
                        std::uint64_t& Generation)
{
    if (From.empty())
        return false;
    // Saved before the next lines overwrite it, so the opposite step can return here.
    Push(To, {Field, Generation});
    Field = From.back().Field;
    Generation = From.back().Generation;
    From.pop_back();
    return true;
}

bool FieldHistory::Undo(TSnapshot& Field, std::uint64_t& Generation)
{
    return Step(m_undo, m_redo, Field, Generation);
}

bool FieldHistory::Undo(TSnapshot& Field)
{
    // The opposite stack then keeps a count of 0 with this field.
    std::uint64_t generation = 0;
    return Undo(Field, generation);
}

bool FieldHistory::Redo(TSnapshot& Field, std::uint64_t& Generation)
{
    return Step(m_redo, m_undo, Field, Generation);
}

bool FieldHistory::Redo(TSnapshot& Field)
{
    std::uint64_t generation = 0;
    return Redo(Field, generation);
}

bool FieldHistory::LastSetByHand(TSnapshot& Field) const
{
    for (auto state = m_undo.rbegin(); state != m_undo.rend(); ++state)
        if (state->Generation == 0) {
            Field = state->Field;
            return true;
        }
    return false;
}
