#pragma once

#include "TLifeEngine.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Finds when a sequence of generations repeats itself, and its period: the fewest generations
// after which the field comes back exactly (1 for a still life, 2 for a blinker). It keeps a
// hash of each of the latest MaxPeriod fields; a field whose hash one of them has is taken to
// repeat only once stepping it that many generations gives it back exactly, so that the
// period is the field's own and never a hash's. Periods longer than MaxPeriod are not found.
// The fields of every cycle found are remembered (up to a bound), so that a sequence that
// starts again from one of them (the field shown again, undone, redone) has its period at
// once, checked by stepping as well. Nothing here allocates.
class PeriodFinder
{
  public:
    static constexpr std::size_t MaxPeriod = 128;

    // Starts a new sequence, whose first field is Start; its period is known at once where
    // Start is a field of a cycle found before.
    void Reset(const TLifeEngine& Start);
    // The next field of the sequence.
    void Add(const TLifeEngine& Next);
    // The period once the sequence has repeated, 0 until then.
    std::size_t Period() const { return m_period; }

    static std::uint64_t HashOf(const TLifeEngine::TCells& Field);

  private:
    // The hashes of the fields of the cycles found, with their period: an open-addressed
    // table, emptied when it is three quarters full.
    static constexpr std::size_t KnownSlots = 4096;
    struct TKnown
    {
        std::uint64_t Hash = 0;
        std::uint32_t Period = 0; // 0: a free slot
    };
    void Remember(std::uint64_t Hash, std::size_t Period);
    std::size_t KnownPeriod(std::uint64_t Hash) const;

    std::array<TKnown, KnownSlots> m_known{};
    std::size_t m_knownCount = 0;
    std::array<std::uint64_t, MaxPeriod> m_hashes{}; // of the latest fields, a ring
    std::size_t m_count = 0;                         // fields in the ring
    std::size_t m_next = 0;                          // where the next hash goes
    std::size_t m_period = 0;
};
