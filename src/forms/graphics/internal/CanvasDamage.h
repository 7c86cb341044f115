#pragma once

#include "PixelArea.h"
#include "TRect.h"

#include <algorithm>
#include <array>
#include <utility>

// What a canvas has drawn since whoever shows it last took it: the one account of it there
// is. Held as one rectangle in each band of BandRows rows, so that a few cells changed far
// apart are not one rectangle over all of the field.
class CanvasDamage
{
  public:
    static constexpr int BandRows = 16;
    static constexpr int Bands = 32; // the last band takes all rows below the others

    // The damage taken at once: the rectangles to show it by.
    class TTaken
    {
      public:
        // Calls Show(const TRect&) for each rectangle, none where nothing changed: one round
        // all the bands where they fill most of it, else one for each band that changed. A
        // display server copies each rectangle on its own, and the rectangles of a field whose
        // cells change everywhere are the field itself.
        template <class F> void ForEachRectangle(F Show) const
        {
            TRect all{};
            long area = 0;
            for (const TRect& band : m_bands) {
                if (band.Left >= band.Right || band.Top >= band.Bottom)
                    continue;
                area += static_cast<long>(band.Right - band.Left) * (band.Bottom - band.Top);
                all = Bounds(all, band);
            }
            if (area == 0)
                return;
            if (4 * area >= 3L * (all.Right - all.Left) * (all.Bottom - all.Top)) {
                Show(all);
                return;
            }
            for (const TRect& band : m_bands)
                if (band.Left < band.Right && band.Top < band.Bottom)
                    Show(band);
        }
        // Whether pixel (X, Y) is among them.
        bool Covers(int X, int Y) const
        {
            return std::any_of(m_bands.begin(), m_bands.end(), [&](const TRect& r) {
                return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
            });
        }

      private:
        friend class CanvasDamage;
        std::array<TRect, Bands> m_bands{};
    };

    CanvasDamage(int Width, int Height) : m_width(Width), m_height(Height) {}

    // Notes that something is drawn, or recorded to be drawn; true for the first time since
    // the last Take, when whoever shows the pixels is to be told.
    // Read before it is written, so that the thousands of calls after the first only read.
    bool NoteDrawn()
    {
        if (m_drawn)
            return false;
        m_drawn = true;
        return true;
    }
    // Something is drawn that is not yet taken.
    bool Drawn() const { return m_drawn; }
    // The next NoteDrawn is the first again, though nothing is taken.
    void NotifyAgain() { m_drawn = false; }

    // Pixels Area (clipped to the bitmap, or empty) now hold something new.
    void Add(const TRect& Area);
    // Every pixel may: for calls drawn as they come, which so cost no more than a flag.
    void AddAll() { m_all = true; }

    // What changed since the last Take, and from now on nothing has.
    TTaken Take()
    {
        if (std::exchange(m_all, false))
            Add({0, 0, m_width, m_height});
        m_drawn = false;
        TTaken taken;
        std::swap(taken.m_bands, m_changed.m_bands);
        return taken;
    }

  private:
    const int m_width;
    const int m_height;
    TTaken m_changed;
    bool m_all = false;
    bool m_drawn = false;
};

inline void CanvasDamage::Add(const TRect& Area)
{
    if (Area.Left >= Area.Right || Area.Top >= Area.Bottom)
        return;
    const int last = std::min((Area.Bottom - 1) / BandRows, Bands - 1);
    for (int band = std::min(Area.Top / BandRows, Bands - 1); band <= last; ++band) {
        TRect& c = m_changed.m_bands[static_cast<std::size_t>(band)];
        const int top = std::max(Area.Top, band * BandRows);
        const int bottom =
            band == Bands - 1 ? Area.Bottom : std::min(Area.Bottom, (band + 1) * BandRows);
        c = Bounds(c, {Area.Left, top, Area.Right, bottom});
    }
}
