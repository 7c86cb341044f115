#include "FieldHistory.h"

namespace {

constexpr std::size_t BitOf(int X, int Y)
{
    return static_cast<std::size_t>(Y * TLifeEngine::Size + X);
}

} // namespace

FieldHistory::TSnapshot FieldHistory::Take(const TLifeEngine::TCells& Field)
{
    TSnapshot snapshot;
    for (int x = 0; x < TLifeEngine::Size; ++x)
        for (int y = 0; y < TLifeEngine::Size; ++y)
            snapshot[BitOf(x, y)] = Field[x + 1][y + 1] != 0;
    return snapshot;
}

void FieldHistory::Restore(const TSnapshot& Snapshot, TLifeEngine::TCells& Field)
{
    Field = {};
    for (int x = 0; x < TLifeEngine::Size; ++x)
        for (int y = 0; y < TLifeEngine::Size; ++y)
            Field[x + 1][y + 1] = Snapshot[BitOf(x, y)] ? 1 : 0;
}

void FieldHistory::Push(std::deque<TSnapshot>& Stack, const TSnapshot& Snapshot)
{
    if (Stack.size() == Depth)
        Stack.pop_front();
    Stack.push_back(Snapshot);
}

void FieldHistory::Changed(const TLifeEngine::TCells& Before, const TLifeEngine::TCells& After)
{
    const TSnapshot before = Take(Before);
    if (before != Take(After))
        Keep(before);
}

void FieldHistory::Record(const TLifeEngine::TCells& Before)
{
    Keep(Take(Before));
}

void FieldHistory::Keep(const TSnapshot& Before)
{
    Push(m_undo, Before);
    m_redo.clear();
}

bool FieldHistory::Step(std::deque<TSnapshot>& From, std::deque<TSnapshot>& To,
                        TLifeEngine::TCells& Field)
{
    if (From.empty())
        return false;
    Push(To, Take(Field));
    Restore(From.back(), Field);
    From.pop_back();
    return true;
}

bool FieldHistory::Undo(TLifeEngine::TCells& Field)
{
    return Step(m_undo, m_redo, Field);
}

bool FieldHistory::Redo(TLifeEngine::TCells& Field)
{
    return Step(m_redo, m_undo, Field);
}
