#pragma once

#include "CallSequence.h"
#include "CanvasDamage.h"
#include "PixelArea.h"
#include "TColor.h"
#include "TRect.h"
#include "VisibleParts.h"

#include "TColor_p.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <memory>

// The one-colour fills a canvas is told to draw (rectangles, and lines along a row or a
// column), recorded and drawn when the pixels are needed rather than when they are told.
//
// A bitmap redrawn a thousand times a second is seen some sixty times, and each redraw is the
// same sequence of areas in new colours. So the record learns the sequence while drawing it
// at once; when the first area comes round again it stops drawing and only notes each call's
// colour in its place. Each fill replaces its pixels, so what a run of repeats leaves is each
// area in its latest colour, in the order of the last of them: Flush draws exactly that. Where
// it flushes at the same place in the sequence each time, it draws only the visible parts of
// the areas whose colour changed. A call out of step with the sequence is drawn at once, after
// a flush, and learning starts again from it.
//
// It is three parts: the sequence learnt and followed (CallSequence), the parts of its areas
// that show (VisibleParts), and here what is drawn when: at once, all of a round, the calls
// since the last flush, or only what changed colour.
//
// Everything it needs is reserved when it is made: recording and flushing never allocate and
// never throw.
class DrawingRecord
{
  public:
    // The longest sequence it learns; a longer one is drawn at once, call by call.
    static constexpr int Capacity = 8192;

    // Draws into Image, which keeps its size for the record's whole life.
    explicit DrawingRecord(QImage& Image);

    // What changed since whoever shows the pixels last took it: what the record drew, and
    // what the canvas drew around it.
    CanvasDamage& Damage() { return m_damage; }
    const CanvasDamage& Damage() const { return m_damage; }

    // The pixels to draw into, for every drawing call: a copy of the image someone holds is
    // detached first and never drawn into.
    unsigned char* Bits()
    {
        if (m_mayBeShared)
            Detach();
        return m_bits;
    }
    // A copy of the image may now share its pixels: the next drawing makes sure it draws into
    // pixels of the image's own. Whoever hands out copies says so.
    void MayBeShared() { m_mayBeShared = true; }

    // Area, as far as it lies on the bitmap, in Color, a plain colour (no system colour):
    // drawn now or when the pixels are next needed. A call of the sequence that repeats only
    // notes its colour, inline: the area is compared as it is given, and clipped only when it
    // is drawn.
    void Fill(const TRect& Area, TColor Color)
    {
        if (!m_sequence.Repeat(Area, Color))
            FillOutOfStep(Area, Color);
    }
    // Draws whatever is recorded: the pixels are then those of every call drawn at once.
    void Flush();
    // Flushes, and starts learning afresh: for a call drawn around the record.
    void Forget();
    // From now on every call is drawn at once, as it comes.
    void DrawAtOnce();

  private:
    void Detach();
    void FillOutOfStep(const TRect& Area, TColor Color);
    // Draws Area, clipped, and returns what it drew.
    TRect Draw(const TRect& Area, TColor Color);
    // The same, for a call drawn as it comes: what changed is then taken to be everything,
    // as it was before anything was recorded, so that the call costs no more than it did.
    void DrawNow(const TRect& Area, TColor Color);
    // Count areas of the sequence from position From on, in order, wrapping round.
    void DrawInOrder(int From, int Count);
    // The colours of the whole sequence are those its areas' parts hold on the bitmap.
    void NoteShown();
    void StartRepeating();

    QImage& m_image;
    const int m_width;
    const int m_height;
    CanvasDamage m_damage{m_width, m_height};
    const long m_stride;             // bytes from one row to the next
    unsigned char* m_bits = nullptr; // the image's pixels, while no copy shares them
    bool m_mayBeShared = true;       // a copy may have been made since m_bits was taken
    bool m_recording;

    // The sequence learnt, or being learnt; while it repeats, every call of it is drawn.
    CallSequence m_sequence{Capacity};

    // The visible parts of the sequence's areas in the order starting at m_anchor, and the
    // colour each area's parts hold on the bitmap (Unknown: not known to be its own).
    static constexpr TColor Unknown = ~TColor{0}; // no plain colour
    int m_anchor = 0;
    enum class TParts
    {
        Unknown,
        Known,
        TooMany
    } m_partsState = TParts::Unknown;
    std::unique_ptr<TColor[]> m_shown;
    VisibleParts m_parts;
};

// Inline: drawing at once, call by call, costs no more than it did before anything was
// recorded.
inline TRect DrawingRecord::Draw(const TRect& Rect, TColor Color)
{
    const TRect area{std::max(Rect.Left, 0), std::max(Rect.Top, 0), std::min(Rect.Right, m_width),
                     std::min(Rect.Bottom, m_height)};
    if (area.Left >= area.Right || area.Top >= area.Bottom)
        return {};
    const QRgb rgb = ToRgb(Color);
    const int count = area.Right - area.Left;
    unsigned char* row = Bits() + area.Top * m_stride + area.Left * 4L;
    if (count == 8) {
        // A field cell: a fixed count lets the compiler store each row in a few wide moves.
        for (int y = area.Top; y < area.Bottom; ++y, row += m_stride)
            std::fill_n(reinterpret_cast<QRgb*>(row), 8, rgb);
    } else if (count == 1) {
        // A column, as of a vertical line: one store a row.
        for (int y = area.Top; y < area.Bottom; ++y, row += m_stride)
            *reinterpret_cast<QRgb*>(row) = rgb;
    } else {
        for (int y = area.Top; y < area.Bottom; ++y, row += m_stride)
            std::fill_n(reinterpret_cast<QRgb*>(row), count, rgb);
    }
    return area;
}

inline void DrawingRecord::DrawNow(const TRect& Rect, TColor Color)
{
    Draw(Rect, Color);
    m_damage.AddAll();
}
