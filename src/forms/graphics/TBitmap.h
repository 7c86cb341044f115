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

  private:
    friend struct TBitmapPrivate; // its pixels, for the library (ImageOf)

    std::unique_ptr<TBitmapImage> m_image;
    TCanvas m_canvas;
};
