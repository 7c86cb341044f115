#include "TCanvas.h"

#include "QtColors.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>

TCanvas::TCanvas(QImage& Image)
    : m_image(Image), m_width(Image.width()), m_height(Image.height()),
      m_stride(static_cast<long>(Image.bytesPerLine()))
{
}

void TCanvas::Detach()
{
    // QImage::bits detaches the image from any copy and then hands out its pixels. Copies are
    // made only where the owner says they may be, so the 3722 calls of a redraw need not each
    // ask Qt whether the image is shared.
    m_bits = m_image.bits();
    m_mayBeShared = false;
}

std::uint32_t* TCanvas::Row(unsigned char* Bits, int Y) const
{
    return reinterpret_cast<std::uint32_t*>(Bits + Y * m_stride);
}

void TCanvas::FillRect(const TRect& Rect)
{
    const int left = std::max(Rect.Left, 0);
    const int top = std::max(Rect.Top, 0);
    const int right = std::min(Rect.Right, m_width);
    const int bottom = std::min(Rect.Bottom, m_height);
    if (left < right && top < bottom) {
        const QRgb color = ToRgb(m_brush.Color());
        const int count = right - left;
        unsigned char* row = Bits() + top * m_stride + left * 4L;
        if (count == 8) {
            // A field cell: a fixed count lets the compiler store each row in a few wide moves.
            for (int y = top; y < bottom; ++y, row += m_stride)
                std::fill_n(reinterpret_cast<std::uint32_t*>(row), 8, color);
        } else {
            for (int y = top; y < bottom; ++y, row += m_stride)
                std::fill_n(reinterpret_cast<std::uint32_t*>(row), count, color);
        }
    }
    Changed();
}

void TCanvas::LineTo(int X, int Y)
{
    const QRgb color = ToRgb(m_pen.Color());
    const int width = m_width;
    const int height = m_height;
    int x = m_penPos.X;
    int y = m_penPos.Y;
    m_penPos = {X, Y};
    if (y == Y) {
        // Horizontal: the pixels from x towards X, X itself left out.
        const int from = std::max(X > x ? x : X + 1, 0);
        const int to = std::min(X > x ? X : x + 1, width);
        if (y >= 0 && y < height && from < to)
            std::fill_n(Row(Bits(), y) + from, to - from, color);
        Changed();
        return;
    }
    if (x == X) {
        // Vertical: the pixels from y towards Y, Y itself left out, one row step at a time.
        const int from = std::max(Y > y ? y : Y + 1, 0);
        const int to = std::min(Y > y ? Y : y + 1, height);
        if (x >= 0 && x < width && from < to) {
            unsigned char* pixel = Bits() + from * m_stride + x * 4L;
            for (int row = from; row < to; ++row, pixel += m_stride)
                *reinterpret_cast<std::uint32_t*>(pixel) = color;
        }
        Changed();
        return;
    }
    // Bresenham's walk; the end point itself is left out.
    uchar* bits = Bits();
    const int dx = std::abs(X - x);
    const int dy = -std::abs(Y - y);
    const int sx = x < X ? 1 : -1;
    const int sy = y < Y ? 1 : -1;
    int error = dx + dy;
    while (x != X || y != Y) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            Row(bits, y)[x] = color;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
    Changed();
}

TColor TCanvas::Pixels(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= m_width || Y >= m_height)
        return clBlack;
    const QRgb rgb = m_image.pixel(X, Y);
    return static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}
