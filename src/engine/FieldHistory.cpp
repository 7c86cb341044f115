#include "FieldHistory.h"

void FieldHistory::Push(std::deque<TSnapshot>& Stack, const TSnapshot& Snapshot)
{
    if (Stack.size() == Depth)
        Stack.pop_front();
    Stack.push_back(Snapshot);
}

void FieldHistory::Changed(const TSnapshot& Before, const TSnapshot& After)
{
    if (Before != After)
        Record(Before);
}

void FieldHistory::Record(const TSnapshot& Before)
{
    Push(m_undo, Before);
    m_redo.clear();
}

bool FieldHistory::Step(std::deque<TSnapshot>& From, std::deque<TSnapshot>& To, TSnapshot& Field)
{
    if (From.empty())
        return false;
    Push(To, Field);
    Field = From.back();
    From.pop_back();
    return true;
}

bool FieldHistory::Undo(TSnapshot& Field)
{
    return Step(m_undo, m_redo, Field);
}

bool FieldHistory::Redo(TSnapshot& Field)
{
    return Step(m_redo, m_undo, Field);
}
