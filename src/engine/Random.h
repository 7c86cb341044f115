#pragma once

#include <cstdint>

// The pseudo-random source of the random fill. Its state is set to SeedRandom(1) before
// main runs and nothing reseeds it, so every run draws the same sequence.

// Sets the state from the seed: low word (seed * 0x015A4E35 + 1) mod 2^32, high word 0.
void SeedRandom(std::uint32_t Seed);

// Advances the 64-bit state by S = S * 0x0000015A00004E35 + 1 and returns the high word
// of the new state with its top bit cleared: 0 .. 2147483647.
std::int32_t NextRandom();
