#include "DrawingRecord.h"

#include "TColor_p.h"

#include <algorithm>
#include <cstring>
#include <utility>

DrawingRecord::DrawingRecord(QImage& Image)
    : m_image(Image), m_width(Image.width()), m_height(Image.height()),
      m_stride(static_cast<long>(Image.bytesPerLine())), m_recording(true),
      m_shown(std::make_unique_for_overwrite<TColor[]>(Capacity)),
      m_parts(m_width, m_height, Capacity)
{
}

void DrawingRecord::Detach()
{
    // QImage::bits detaches the image from any copy and then hands out its pixels. Copies are
    // made only where the owner says they may be, so the thousands of calls of a redraw need
    // not each ask Qt whether the image is shared.
    m_bits = m_image.bits();
    m_mayBeShared = false;
}

void DrawingRecord::FillOutOfStep(const TRect& Rect, TColor Color)
{
    if (!m_recording) {
        DrawNow(Rect, Color);
        return;
    }
    const TRect area = Rect.Left < Rect.Right && Rect.Top < Rect.Bottom ? Rect : TRect{};
    if (m_sequence.Repeating()) {
        if (m_sequence.Repeat(area, Color)) // an empty area, as the sequence has it
            return;
        Forget(); // out of step: what the sequence left is drawn, and this call starts anew
    } else if (m_sequence.ComesRound(area)) {
        StartRepeating();
        m_sequence.Repeat(area, Color);
        return;
    }
    DrawNow(area, Color);
    m_sequence.Learn(area, Color);
}

// Every call so far is drawn, in order, so each pixel the sequence touches holds the colour of
// the last area over it, from position 0 on: the parts' colours are the calls' own.
void DrawingRecord::StartRepeating()
{
    m_sequence.StartRepeating();
    m_anchor = 0;
    m_partsState = TParts::Unknown;
    NoteShown();
}

void DrawingRecord::Flush()
{
    if (!m_sequence.Repeating()) {
        // Everything is drawn. Learning starts again from the next call: the pixels are read
        // between redraws, as a paint reads them, so a sequence learnt from there starts where
        // a redraw does, whatever was drawn once before the first of them.
        m_sequence.Restart();
        return;
    }
    const int pending = m_sequence.Pending();
    if (pending == 0)
        return;
    const int count = m_sequence.Count();
    const int next = m_sequence.Position();
    m_sequence.MarkRight();
    // Noted calls always leave each area in its latest colour, laid in the order that starts
    // at the next position: the oldest of their last calls is the next one's.
    if (next == m_anchor) {
        if (m_partsState == TParts::Unknown)
            m_partsState = m_parts.Compute(m_sequence.Calls(), count, m_anchor) ? TParts::Known
                                                                                : TParts::TooMany;
        if (m_partsState == TParts::Known) {
            for (int i = 0; i < count; ++i)
                if (const TColor color = m_sequence[i].Color; color != m_shown[i]) {
                    for (const PixelArea& part : m_parts.Of(i))
                        m_damage.Add(Draw({part.Left, part.Top, part.Right, part.Bottom}, color));
                    m_shown[i] = color;
                }
            return;
        }
    }
    if (pending < count) {
        // Only the calls since the pixels were last right, in the order they came. Areas
        // they draw over may be those that others showed: no colour is known any longer.
        DrawInOrder(next - pending + (next < pending ? count : 0), pending);
        std::fill_n(m_shown.get(), count, Unknown);
    } else {
        // Every area, the oldest first: the parts are now those of the order from here.
        DrawInOrder(next, count);
        if (m_anchor != next) {
            m_anchor = next;
            m_partsState = TParts::Unknown;
        }
        NoteShown();
    }
}

void DrawingRecord::NoteShown()
{
    for (int i = 0; i < m_sequence.Count(); ++i)
        m_shown[i] = m_sequence[i].Color;
}

void DrawingRecord::DrawInOrder(int From, int Count)
{
    for (int k = 0, i = From; k < Count; ++k) {
        const RecordedCall& call = m_sequence[i];
        m_damage.Add(
            Draw({call.Area.Left, call.Area.Top, call.Area.Right, call.Area.Bottom}, call.Color));
        if (++i == m_sequence.Count())
            i = 0;
    }
}

void DrawingRecord::Forget()
{
    Flush();
    m_sequence.Restart();
}

void DrawingRecord::DrawAtOnce()
{
    Forget();
    m_recording = false;
}
