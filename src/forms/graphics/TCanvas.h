#pragma once

#include "TBrush.h"
#include "TColor.h"
#include "TPen.h"
#include "TPoint.h"
#include "TRect.h"

#include <cstdint>
#include <functional>
#include <memory>

struct TBitmapImage;
class DrawingRecord;

// Draws into a bitmap's pixels. Right and bottom edges are exclusive: FillRect covers
// Left <= x < Right, Top <= y < Bottom, and LineTo stops short of its end point. What it
// draws may reach the pixels only when they are next read or shown, but always exactly as if
// each call had drawn at once.
class TCanvas
{
  public:
    // The image keeps its size for the canvas's whole life.
    explicit TCanvas(TBitmapImage& Image);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush& Brush() { return m_brush; }
    TPen& Pen() { return m_pen; }

    void FillRect(const TRect& Rect);
    void MoveTo(int X, int Y) { m_penPos = {X, Y}; }
    // Draws from the pen position up to, not including, (X, Y), which becomes the position.
    void LineTo(int X, int Y);
    TPoint PenPos() const { return m_penPos; }

    // The colour of one pixel, 0x00BBGGRR; clBlack outside the bitmap.
    TColor Pixels(int X, int Y) const;

  private:
    friend struct TCanvasPrivate; // how the bitmap and the image follow it (TCanvas_p.h)

    // After each drawing call: the first since the damage was last taken tells whoever
    // shows the pixels.
    void Changed();

    // Each row of the image as 32-bit pixels.
    std::uint32_t* Row(unsigned char* Bits, int Y) const;

    // Area, as far as it lies on the bitmap, in a plain colour.
    void Fill(const TRect& Area, TColor Plain);

    TBitmapImage& m_image;
    const int m_width;
    const int m_height;
    const long m_stride; // bytes from one row to the next
    TBrush m_brush;
    TPen m_pen;
    TPoint m_penPos;
    std::function<void()> m_onChange;
    // The calls not yet drawn, and what changed since the pixels were last taken to be shown.
    std::unique_ptr<DrawingRecord> m_record;
};
