#pragma once

#include "TCanvas.h"

#include <memory>

struct TBitmapImage; // the pixels, as the library's own files see them (internal/TBitmap_p.h)

// An off-screen picture of fixed size, white when created, drawn through its Canvas.
class TBitmap
{
  public:
    TBitmap(int Width, int Height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const;
    int Height() const;
    TCanvas& Canvas() { return m_canvas; }
    // The pixels, for the library's own files: a copy taken of them now shares them only until
    // the next drawing, which then draws into pixels of the bitmap's own.
    const TBitmapImage& Share();

  private:
    std::unique_ptr<TBitmapImage> m_image;
    TCanvas m_canvas;
};
