#include "Random.h"

namespace {

constexpr std::uint64_t DrawMultiplier = 0x0000015A00004E35;
constexpr std::uint32_t SeedMultiplier = 0x015A4E35;

constexpr std::uint64_t SeededState(std::uint32_t Seed)
{
    // Only the low word takes the seeding step; the high word starts at 0.
    return static_cast<std::uint32_t>(Seed * SeedMultiplier + 1u);
}

// Seeded with 1 at compile time, which is before main and before any other initialiser.
constinit std::uint64_t State = SeededState(1);

} // namespace

void SeedRandom(std::uint32_t Seed)
{
    State = SeededState(Seed);
}

std::int32_t NextRandom()
{
    State = State * DrawMultiplier + 1; // unsigned: wraps modulo 2^64
    return static_cast<std::int32_t>((State >> 32) & 0x7FFFFFFF);
}
