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
// Nothing here allocates.
class PeriodFinder
{
  public:
    static constexpr std::size_t MaxPeriod = 128;

    // Forgets everything; Start is the first field of the new sequence.
    void Reset(const TLifeEngine& Start);
    // The next field of the sequence.
    void Add(const TLifeEngine& Next);
    // The period once the sequence has repeated, 0 until then.
    std::size_t Period() const { return m_period; }

    static std::uint64_t HashOf(const TLifeEngine::TCells& Field);

  private:
    std::array<std::uint64_t, MaxPeriod> m_hashes{}; // of the latest fields, a ring
    std::size_t m_count = 0;                         // fields in the ring
    std::size_t m_next = 0;                          // where the next hash goes
    std::size_t m_period = 0;
};
