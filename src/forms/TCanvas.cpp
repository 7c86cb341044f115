#include "TCanvas.h"

#include "QtColors.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>

void TCanvas::FillRect(const TRect& Rect)
{
    const int left = std::max(Rect.Left, 0);
    const int top = std::max(Rect.Top, 0);
    const int right = std::min(Rect.Right, m_image.width());
    const int bottom = std::min(Rect.Bottom, m_image.height());
    if (left < right && top < bottom) {
        const QRgb color = ToQColor(m_brush.Color()).rgb();
        for (int y = top; y < bottom; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            std::fill(line + left, line + right, color);
        }
    }
    Changed();
}

void TCanvas::LineTo(int X, int Y)
{
    const QRgb color = ToQColor(m_pen.Color()).rgb();
    const int width = m_image.width();
    const int height = m_image.height();
    // Bresenham's walk; the end point itself is left out.
    int x = m_penPos.X;
    int y = m_penPos.Y;
    const int dx = std::abs(X - x);
    const int dy = -std::abs(Y - y);
    const int sx = x < X ? 1 : -1;
    const int sy = y < Y ? 1 : -1;
    int error = dx + dy;
    while (x != X || y != Y) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = color;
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
    if (X < 0 || Y < 0 || X >= m_image.width() || Y >= m_image.height())
        return clBlack;
    const QRgb rgb = m_image.pixel(X, Y);
    return static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange();
}
