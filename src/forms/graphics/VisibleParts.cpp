#include "VisibleParts.h"

#include <algorithm>
#include <cassert>

namespace {

// Room for this many parts and tile entries for each area a sequence may hold: a redraw of
// cells under grid lines needs about two of each.
constexpr int PartsPerArea = 4;
constexpr int EntriesPerArea = 4;
constexpr int MostTiles = 4096;

} // namespace

VisibleParts::VisibleParts(int Width, int Height, int Capacity)
    : m_capacity(Capacity), m_width(Width), m_height(Height),
      m_fits(Width <= INT16_MAX && Height <= INT16_MAX)
{
    assert(Capacity <= UINT16_MAX + 1);
    const auto tiles = [&](int Side) { return (Side + (1 << m_tileShift) - 1) >> m_tileShift; };
    while (static_cast<long>(tiles(Width)) * tiles(Height) > MostTiles)
        ++m_tileShift;
    m_tilesX = std::max(tiles(Width), 1);
    m_tilesY = std::max(tiles(Height), 1);
    m_partCapacity = static_cast<std::uint32_t>(Capacity) * PartsPerArea;
    m_entryCapacity = static_cast<std::uint32_t>(Capacity) * EntriesPerArea;
    m_parts = std::make_unique_for_overwrite<PixelArea[]>(m_partCapacity);
    m_begin = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(Capacity));
    m_size = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(Capacity));
    m_tileStart = std::make_unique_for_overwrite<std::uint32_t[]>(
        static_cast<std::size_t>(m_tilesX) * m_tilesY + 1);
    m_entries = std::make_unique_for_overwrite<std::uint16_t[]>(m_entryCapacity);
}

VisibleParts::TTiles VisibleParts::TilesOf(const PixelArea& Area) const
{
    return {Area.Left >> m_tileShift, Area.Top >> m_tileShift, (Area.Right - 1) >> m_tileShift,
            (Area.Bottom - 1) >> m_tileShift};
}

// Takes Cover out of the parts in m_parts[Begin .. End): each part it meets becomes the up to
// four bands of it that lie outside Cover, the new ones added at End.
bool VisibleParts::Subtract(const PixelArea& Cover, std::uint32_t Begin, std::uint32_t& End)
{
    for (std::uint32_t i = Begin; i < End;) {
        const PixelArea p = m_parts[i];
        if (Cover.Left >= p.Right || Cover.Right <= p.Left || Cover.Top >= p.Bottom ||
            Cover.Bottom <= p.Top) {
            ++i;
            continue;
        }
        PixelArea bands[4];
        int count = 0;
        const std::int16_t top = std::max(p.Top, Cover.Top);
        const std::int16_t bottom = std::min(p.Bottom, Cover.Bottom);
        if (p.Top < Cover.Top)
            bands[count++] = {p.Left, p.Top, p.Right, Cover.Top};
        if (Cover.Bottom < p.Bottom)
            bands[count++] = {p.Left, Cover.Bottom, p.Right, p.Bottom};
        if (p.Left < Cover.Left)
            bands[count++] = {p.Left, top, Cover.Left, bottom};
        if (Cover.Right < p.Right)
            bands[count++] = {Cover.Right, top, p.Right, bottom};
        if (count == 0) { // wholly covered: the last part takes its place
            m_parts[i] = m_parts[--End];
            continue;
        }
        if (End + static_cast<std::uint32_t>(count - 1) > m_partCapacity)
            return false;
        m_parts[i++] = bands[0];
        for (int k = 1; k < count; ++k)
            m_parts[End++] = bands[k];
    }
    return true;
}

bool VisibleParts::Compute(const RecordedCall* Calls, int Count, int First)
{
    if (Count > m_capacity || !m_fits)
        return false;
    const auto area = [&](int Order) -> PixelArea {
        const CallArea& r =
            Calls[First + Order < Count ? First + Order : First + Order - Count].Area;
        const int left = std::max(r.Left, 0), top = std::max(r.Top, 0);
        const int right = std::min(r.Right, m_width), bottom = std::min(r.Bottom, m_height);
        if (left >= right || top >= bottom)
            return {};
        return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
    };
    // Each area's place in the order, entered in every tile it touches: first counted, then
    // written, so that each tile's entries are in order.
    const std::size_t tiles = static_cast<std::size_t>(m_tilesX) * m_tilesY;
    std::fill_n(m_tileStart.get(), tiles + 1, 0u);
    const auto forTiles = [&](const PixelArea& A, auto&& Each) {
        const TTiles t = TilesOf(A);
        for (int y = t.FirstY; y <= t.LastY; ++y)
            for (int x = t.FirstX; x <= t.LastX; ++x)
                Each(static_cast<std::size_t>(y) * m_tilesX + x);
    };
    std::uint64_t entries = 0;
    for (int k = 0; k < Count; ++k)
        if (const PixelArea a = area(k); !a.Empty()) {
            const TTiles t = TilesOf(a);
            entries += static_cast<std::uint64_t>(t.LastX - t.FirstX + 1) *
                       static_cast<std::uint64_t>(t.LastY - t.FirstY + 1);
            if (entries > m_entryCapacity)
                return false;
            forTiles(a, [&](std::size_t T) { ++m_tileStart[T + 1]; });
        }
    for (std::size_t t = 0; t < tiles; ++t)
        m_tileStart[t + 1] += m_tileStart[t];
    // Written through the starts, which each end up at the next tile's start; moved back after.
    for (int k = 0; k < Count; ++k)
        if (const PixelArea a = area(k); !a.Empty())
            forTiles(a, [&](std::size_t T) {
                m_entries[m_tileStart[T]++] = static_cast<std::uint16_t>(k);
            });
    for (std::size_t t = tiles; t > 0; --t)
        m_tileStart[t] = m_tileStart[t - 1];
    m_tileStart[0] = 0;

    // Each area less every later one that touches a tile of it.
    std::uint32_t used = 0;
    for (int k = 0; k < Count; ++k) {
        const PixelArea a = area(k);
        const int index = First + k < Count ? First + k : First + k - Count;
        std::uint32_t end = used;
        if (!a.Empty()) {
            if (used == m_partCapacity)
                return false;
            m_parts[end++] = a;
            bool fits = true;
            forTiles(a, [&](std::size_t T) {
                for (std::uint32_t e = m_tileStart[T + 1]; fits && e > m_tileStart[T]; --e) {
                    const int later = m_entries[e - 1];
                    if (later <= k)
                        break;
                    if (end > used)
                        fits = Subtract(area(later), used, end);
                }
            });
            if (!fits)
                return false;
        }
        m_begin[index] = used;
        m_size[index] = end - used;
        used = end;
    }
    return true;
}
