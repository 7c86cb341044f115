#pragma once

#include <array>
#include <bitset>
#include <cstdint>

// The 60 x 60 cell field of the game of life (birth with 3 neighbours, survival with 2 or 3)
// and its operations. Nothing wraps: outside the field every cell is dead.
class TLifeEngine
{
  public:
    static constexpr int Size = 60;

    // Which counts of live neighbours a dead cell is born with and a live one survives with,
    // one bit for each count from 0 to 8.
    struct TRule
    {
        std::uint16_t Birth;
        std::uint16_t Survival;
    };
    // The field's: B3/S23.
    static constexpr TRule Rule{1 << 3, 1 << 2 | 1 << 3};

    // Indexed [x][y]; field cell (x, y), 0..59 each, lives at [x + 1][y + 1]. The elements with
    // an index 0 or 61 form a border ring that stays 0, so every cell has eight neighbours to
    // read and the step needs no bounds test. Writers touch interior elements only.
    using TCells = std::array<std::array<std::int32_t, Size + 2>, Size + 2>;

    // The live cells of the field and nothing of the ring, one bit a cell: what is kept of a
    // field to compare it or put it back.
    using TSnapshot = std::bitset<Size * Size>;

    TCells Field{}; // the current generation: 1 alive, 0 dead

    // True when (x, y) is a cell of the field, 0..59 each way.
    static constexpr bool Contains(int X, int Y)
    {
        return X >= 0 && X < Size && Y >= 0 && Y < Size;
    }
    // Field cell (x, y); it must be one of the field (Contains), never the border ring.
    std::int32_t Cell(int X, int Y) const { return Field[X + 1][Y + 1]; }
    void SetCell(int X, int Y, std::int32_t Value) { Field[X + 1][Y + 1] = Value; }
    // A dead cell becomes alive; any other value becomes dead.
    void ToggleCell(int X, int Y) { SetCell(X, Y, Cell(X, Y) == 0 ? 1 : 0); }

    // Which cells are alive (any value but 0).
    TSnapshot Snapshot() const;
    // Makes the cells of Snapshot alive (1) and every other dead.
    void Restore(const TSnapshot& Snapshot);

    // Replaces Field by its next generation.
    void NextGeneration();
    // Number of live cells, 0..3600.
    int CountPopulation() const;
    // Makes every cell dead.
    void ClearField();
    // Clears the field, then makes each cell alive with a chance of (10p + 10) %, p being the
    // rate 0..9. Takes exactly 3600 draws of NextRandom, column by column.
    void FillRandom(int Rate);

  private:
    // Writes the next value of field cell (x, y) into NextField, reading Field only.
    void UpdateCell(int Y, int X);

    TCells NextField{}; // overwritten whole by every step before it is read
};
