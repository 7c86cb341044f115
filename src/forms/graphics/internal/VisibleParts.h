#pragma once

#include "PixelArea.h"

#include <cstdint>
#include <memory>
#include <span>

// For a sequence of areas, each filled over the ones before it, the parts of each that no
// later one covers: together they are the pixels the sequence leaves, each in exactly one
// part, so they can be drawn in any order. The room for them is reserved once, up front.
class VisibleParts
{
  public:
    // For sequences of at most Capacity areas on a Width x Height bitmap.
    VisibleParts(int Width, int Height, int Capacity);

    // The parts of the areas of Calls[0..Count), clipped to the bitmap, filled in the order
    // First, First + 1, ..., Count - 1, 0, ..., First - 1. False when they do not fit the room
    // reserved; Of is then meaningless.
    bool Compute(const RecordedCall* Calls, int Count, int First);
    // The parts of the area of Calls[I] that the last Compute found.
    std::span<const PixelArea> Of(int I) const { return {m_parts.get() + m_begin[I], m_size[I]}; }

  private:
    struct TTiles
    {
        int FirstX, FirstY, LastX, LastY; // inclusive
    };
    TTiles TilesOf(const PixelArea& Area) const;
    bool Subtract(const PixelArea& Cover, std::uint32_t Begin, std::uint32_t& End);

    const int m_capacity;
    const int m_width;
    const int m_height;
    const bool m_fits;   // the bitmap's sides fit a part
    int m_tileShift = 4; // tiles of 16 pixels a side, or larger on large bitmaps
    int m_tilesX = 0;
    int m_tilesY = 0;
    std::uint32_t m_partCapacity = 0;
    std::uint32_t m_entryCapacity = 0;
    std::unique_ptr<PixelArea[]> m_parts;
    std::unique_ptr<std::uint32_t[]> m_begin; // of each area's parts in m_parts
    std::unique_ptr<std::uint32_t[]> m_size;
    // Which areas touch each tile, as their places in the filling order, ascending: those of
    // tile t are m_entries[m_tileStart[t] .. m_tileStart[t + 1]).
    std::unique_ptr<std::uint32_t[]> m_tileStart;
    std::unique_ptr<std::uint16_t[]> m_entries;
};
