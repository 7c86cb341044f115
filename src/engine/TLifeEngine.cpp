#include "TLifeEngine.h"

#include "Random.h"

#include <cstddef>
#include <utility>

namespace {

// Whether N is one of the counts of Mask, as comparisons with each count the rule has, fixed
// when compiling: the step then costs what one written out for the rule would.
template <std::uint16_t Mask, std::size_t... Count>
constexpr bool CountIn(int N, std::index_sequence<Count...>)
{
    return ((((Mask >> Count) & 1) != 0 && N == static_cast<int>(Count)) || ...);
}
template <std::uint16_t Mask> constexpr bool CountIn(int N)
{
    return CountIn<Mask>(N, std::make_index_sequence<9>{});
}

} // namespace

void TLifeEngine::NextGeneration()
{
    NextField = Field;
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            UpdateCell(y, x);
    // Copied only after the last cell, since each neighbour count must see the old generation.
    Field = NextField;
}

void TLifeEngine::UpdateCell(int Y, int X)
{
    const int cx = X + 1;
    const int cy = Y + 1;
    const int n = Field[cx - 1][cy] + Field[cx - 1][cy + 1] + Field[cx][cy + 1] +
                  Field[cx + 1][cy + 1] + Field[cx + 1][cy] + Field[cx + 1][cy - 1] +
                  Field[cx][cy - 1] + Field[cx - 1][cy - 1];
    if (Field[cx][cy] == 1)
        NextField[cx][cy] = CountIn<Rule.Survival>(n) ? 1 : 0;
    else
        NextField[cx][cy] = CountIn<Rule.Birth>(n) ? 1 : 0;
}

int TLifeEngine::CountPopulation() const
{
    int count = 0;
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            count += Cell(x, y);
    return count;
}

namespace {

// Row by row: cell (2, 1) is bit 62, and the last cell, (59, 59), is bit 3599.
constexpr std::size_t BitOf(int X, int Y)
{
    return static_cast<std::size_t>(Y * TLifeEngine::Size + X);
}

} // namespace

TLifeEngine::TSnapshot TLifeEngine::Snapshot() const
{
    TSnapshot snapshot;
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            snapshot[BitOf(x, y)] = Cell(x, y) != 0;
    return snapshot;
}

void TLifeEngine::Restore(const TSnapshot& Snapshot)
{
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            SetCell(x, y, Snapshot[BitOf(x, y)] ? 1 : 0);
}

void TLifeEngine::ClearField()
{
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            SetCell(x, y, 0);
}

void TLifeEngine::FillRandom(int Rate)
{
    ClearField();
    // Rate 3 gives 40, so remainders 0 to 39 of 100 make a cell alive.
    const int threshold = 10 * Rate + 10;
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            // Every cell takes its draw, also at rate 9 where every comparison succeeds.
            if (NextRandom() % 100 < threshold)
                SetCell(x, y, 1);
}
