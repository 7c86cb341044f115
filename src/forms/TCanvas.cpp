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
        uchar* bits = m_image.bits();
        for (int y = top; y < bottom; ++y) {
            std::uint32_t* line = Row(bits, y);
            std::fill(line + left, line + right, color);
        }
    }
    Changed();
}

void TCanvas::LineTo(int X, int Y)
{
    const QRgb color = ToRgb(m_pen.Color());
    const int width = m_width;
    const int height = m_height;
    uchar* bits = m_image.bits();
    auto plot = [&](int x, int y) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            Row(bits, y)[x] = color;
    };
    int x = m_penPos.X;
    int y = m_penPos.Y;
    if (y == Y && y >= 0 && y < height) {
        // Horizontal: the pixels from x towards X, X itself left out.
        const int from = std::max(X > x ? x : X + 1, 0);
        const int to = std::min(X > x ? X : x + 1, width);
        std::uint32_t* line = Row(bits, y);
        if (from < to)
            std::fill(line + from, line + to, color);
        m_penPos = {X, Y};
        Changed();
        return;
    }
    if (x == X && x >= 0 && x < width) {
        // Vertical: the pixels from y towards Y, Y itself left out.
        const int from = std::max(Y > y ? y : Y + 1, 0);
        const int to = std::min(Y > y ? Y : y + 1, height);
        for (int row = from; row < to; ++row)
            Row(bits, row)[x] = color;
        m_penPos = {X, Y};
        Changed();
        return;
    }
    // Bresenham's walk; the end point itself is left out.
    const int dx = std::abs(X - x);
    const int dy = -std::abs(Y - y);
    const int sx = x < X ? 1 : -1;
    const int sy = y < Y ? 1 : -1;
    int error = dx + dy;
    while (x != X || y != Y) {
        plot(x, y);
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
    m_penPos = {X, Y};
    Changed();
}

TColor TCanvas::Pixels(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= m_width || Y >= m_height)
        return clBlack;
    const QRgb rgb = m_image.pixel(X, Y);
    return static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange();
}
