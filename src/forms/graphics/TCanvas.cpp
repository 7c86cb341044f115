#include "TCanvas.h"

#include "DrawingRecord.h"
#include "TBitmap_p.h"
#include "TColor_p.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <utility>

TCanvas::TCanvas(TBitmapImage& Image)
    : m_image(Image), m_width(Image.Image.width()), m_height(Image.Image.height()),
      m_stride(static_cast<long>(Image.Image.bytesPerLine())),
      m_record(std::make_unique<DrawingRecord>(Image.Image))
{
}

TCanvas::~TCanvas() = default;

void TCanvas::Changed()
{
    if (m_record->Damage().NoteDrawn() && m_onChange)
        m_onChange();
}

void TCanvas::Fill(const TRect& Area, TColor Plain)
{
    m_record->Fill(Area, Plain);
    Changed();
}

std::uint32_t* TCanvas::Row(unsigned char* Bits, int Y) const
{
    return reinterpret_cast<std::uint32_t*>(Bits + Y * m_stride);
}

// The rectangle as given: the record compares it so, and clips it when it draws it.
void TCanvas::FillRect(const TRect& Rect)
{
    Fill(Rect, PlainColor(m_brush.Color()));
}

namespace {

// A line of Bresenham's walk, the end point left out, along its major axis P: its pixel k,
// for 0 <= k < Length, lies at P0 + StepP * k on that axis and at
// Q0 + StepQ * floor((2 * Minor * k + Length) / (2 * Length)) on the other, Minor <= Length
// being the line's extent there. Calls Plot(p, q) for those pixels with 0 <= p < SizeP and
// 0 <= q < SizeQ, visiting at most SizeP of them, however long the line is. Every quantity
// fits 64 bits: the extents are below 2^32.
template <class F>
void WalkClipped(std::int64_t P0, std::int64_t Q0, std::int64_t Length, std::int64_t Minor,
                 int StepP, int StepQ, std::int64_t SizeP, std::int64_t SizeQ, F Plot)
{
    // The pixels whose P lies in 0..SizeP - 1.
    std::int64_t first = StepP > 0 ? -P0 : P0 - SizeP + 1;
    std::int64_t end = StepP > 0 ? SizeP - P0 : P0 + 1;
    first = std::max<std::int64_t>(first, 0);
    end = std::min(end, Length);
    if (first >= end)
        return;
    // The Q step of the first of them, exactly: Minor * first = quotient * Length + remainder,
    // and the rounding adds one where the remainder is at least half of Length.
    const std::uint64_t product =
        static_cast<std::uint64_t>(Minor) * static_cast<std::uint64_t>(first);
    const auto remainder = static_cast<std::int64_t>(product % static_cast<std::uint64_t>(Length));
    const bool roundsUp = 2 * remainder >= Length;
    const auto steps = static_cast<std::int64_t>(product / static_cast<std::uint64_t>(Length)) +
                       (roundsUp ? 1 : 0);
    // Q steps after pixel k while 2 * Minor * (k + 1) - Length * (2 * steps + 1) >= 0.
    std::int64_t decision = 2 * remainder + 2 * Minor - Length - (roundsUp ? 2 * Length : 0);
    std::int64_t p = P0 + StepP * first;
    std::int64_t q = Q0 + StepQ * steps;
    for (std::int64_t k = first; k < end; ++k, p += StepP) {
        if (q >= 0 && q < SizeQ)
            Plot(p, q);
        else if (StepQ > 0 ? q >= SizeQ : q < 0)
            return; // past the bitmap for good
        if (decision >= 0) {
            q += StepQ;
            decision -= 2 * Length;
        }
        decision += 2 * Minor;
    }
}

// The pixels From .. To, To left out, that lie in 0..Size - 1, as Begin and End: none when
// Begin >= End.
std::pair<std::int64_t, std::int64_t> ClippedRun(std::int64_t From, std::int64_t To,
                                                 std::int64_t Size)
{
    const std::int64_t begin = To > From ? From : To + 1;
    const std::int64_t end = To > From ? To : From + 1;
    return {std::max<std::int64_t>(begin, 0), std::min(end, Size)};
}

} // namespace

// Bresenham's line, clipped to the bitmap before it is walked, so that any two int end points
// cost at most the bitmap's size and draw the very pixels the whole walk would. All of it in
// 64 bits, where no difference of two ints overflows.
void TCanvas::LineTo(int X, int Y)
{
    const std::int64_t x0 = m_penPos.X;
    const std::int64_t y0 = m_penPos.Y;
    m_penPos = {X, Y};
    const std::int64_t width = m_width;
    const std::int64_t height = m_height;
    if (y0 == Y) {
        // Horizontal: one run of a row.
        const auto [from, to] = ClippedRun(x0, X, width);
        if (y0 >= 0 && y0 < height && from < to)
            Fill({static_cast<int>(from), static_cast<int>(y0), static_cast<int>(to),
                  static_cast<int>(y0) + 1},
                 PlainColor(m_pen.Color()));
        else
            Fill({}, PlainColor(m_pen.Color()));
        return;
    }
    if (x0 == X) {
        // Vertical: one pixel a row.
        const auto [from, to] = ClippedRun(y0, Y, height);
        if (x0 >= 0 && x0 < width && from < to)
            Fill({static_cast<int>(x0), static_cast<int>(from), static_cast<int>(x0) + 1,
                  static_cast<int>(to)},
                 PlainColor(m_pen.Color()));
        else
            Fill({}, PlainColor(m_pen.Color()));
        return;
    }
    // Any other line is drawn at once, over whatever was recorded before it.
    m_record->Forget();
    const QRgb color = ToRgb(m_pen.Color());
    unsigned char* bits = m_record->Bits();
    const std::int64_t dx = X > x0 ? X - x0 : x0 - X;
    const std::int64_t dy = Y > y0 ? Y - y0 : y0 - Y;
    const int sx = X > x0 ? 1 : -1;
    const int sy = Y > y0 ? 1 : -1;
    // What it drew lies between the first pixel and the last, the line running one way.
    int firstX = 0, firstY = 0, lastX = -1, lastY = -1;
    const auto plot = [&](std::int64_t X64, std::int64_t Y64) {
        const int x = static_cast<int>(X64), y = static_cast<int>(Y64);
        Row(bits, y)[x] = color;
        if (lastX < 0) {
            firstX = x;
            firstY = y;
        }
        lastX = x;
        lastY = y;
    };
    if (dx >= dy)
        WalkClipped(x0, y0, dx, dy, sx, sy, width, height, plot);
    else
        WalkClipped(y0, x0, dy, dx, sy, sx, height, width,
                    [&](std::int64_t y, std::int64_t x) { plot(x, y); });
    if (lastX >= 0)
        m_record->Damage().Add({std::min(firstX, lastX), std::min(firstY, lastY),
                                std::max(firstX, lastX) + 1, std::max(firstY, lastY) + 1});
    Changed();
}

TColor TCanvas::Pixels(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= m_width || Y >= m_height)
        return clBlack;
    m_record->Flush();
    return ColorOfRgb(m_image.Image.pixel(X, Y));
}
