#include "PeriodFinder.h"

#include <cstring>

std::uint64_t PeriodFinder::HashOf(const TLifeEngine::TCells& Field)
{
    // Four independent lanes of multiply-xor over the field's words, so that the multiplies
    // need not wait for each other.
    constexpr std::size_t Words = sizeof(TLifeEngine::TCells) / sizeof(std::uint64_t);
    const auto* bytes = reinterpret_cast<const unsigned char*>(Field.data());
    const auto word = [bytes](std::size_t I) {
        std::uint64_t w;
        std::memcpy(&w, bytes + I * sizeof(w), sizeof(w));
        return w;
    };
    constexpr std::uint64_t K = 0x9E3779B97F4A7C15ull;
    std::uint64_t lanes[4] = {1, 2, 3, 4};
    std::size_t i = 0;
    for (; i + 4 <= Words; i += 4)
        for (std::size_t l = 0; l < 4; ++l)
            lanes[l] = (lanes[l] ^ word(i + l)) * K;
    for (; i < Words; ++i)
        lanes[0] = (lanes[0] ^ word(i)) * K;
    std::uint64_t hash = 0;
    for (const std::uint64_t lane : lanes)
        hash = (hash ^ lane ^ (lane >> 29)) * K;
    return hash;
}

void PeriodFinder::Remember(std::uint64_t Hash, std::size_t Period)
{
    if (m_knownCount >= KnownSlots / 4 * 3) {
        m_known.fill({});
        m_knownCount = 0;
    }
    for (std::size_t i = Hash % KnownSlots;; i = (i + 1) % KnownSlots) {
        if (m_known[i].Period != 0 && m_known[i].Hash != Hash)
            continue;
        if (m_known[i].Period == 0)
            ++m_knownCount;
        m_known[i] = {Hash, static_cast<std::uint32_t>(Period)};
        return;
    }
}

std::size_t PeriodFinder::KnownPeriod(std::uint64_t Hash) const
{
    for (std::size_t i = Hash % KnownSlots; m_known[i].Period != 0; i = (i + 1) % KnownSlots)
        if (m_known[i].Hash == Hash)
            return m_known[i].Period;
    return 0;
}

void PeriodFinder::Reset(const TLifeEngine& Start)
{
    m_count = 0;
    m_next = 0;
    m_period = 0;
    if (const std::size_t known = KnownPeriod(HashOf(Start.Field))) {
        TLifeEngine stepped = Start;
        for (std::size_t i = 0; i < known; ++i)
            stepped.NextGeneration();
        if (stepped.Field == Start.Field) {
            m_period = known;
            return;
        }
    }
    Add(Start);
}

void PeriodFinder::Add(const TLifeEngine& Next)
{
    if (m_period != 0)
        return; // a repeating field repeats for ever
    const std::uint64_t hash = HashOf(Next.Field);
    // The latest field with the same hash gives the shortest period, if any.
    for (std::size_t back = 1; back <= m_count; ++back) {
        if (m_hashes[(m_next + MaxPeriod - back) % MaxPeriod] != hash)
            continue;
        TLifeEngine stepped = Next;
        std::array<std::uint64_t, MaxPeriod> cycle; // the hashes of the fields stepped through
        for (std::size_t i = 0; i < back; ++i) {
            cycle[i] = i == 0 ? hash : HashOf(stepped.Field);
            stepped.NextGeneration();
        }
        if (stepped.Field == Next.Field) {
            m_period = back;
            for (std::size_t i = 0; i < back; ++i)
                Remember(cycle[i], back);
            return;
        }
        // Two fields of the same hash, yet no repeat: the sequence starts again from here, so
        // that a search never steps more than once for the fields it holds.
        m_count = 0;
        break;
    }
    m_hashes[m_next] = hash;
    m_next = (m_next + 1) % MaxPeriod;
    if (m_count < MaxPeriod)
        ++m_count;
}
