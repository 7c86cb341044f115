#pragma once

#include "TCanvas.h"

#include <memory>

class QImage;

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
    // The picture as it is now. It shares the bitmap's pixels only until the next drawing,
    // which then draws into pixels of the bitmap's own: a copy kept stays as it was.
    QImage Image();

  private:
    std::unique_ptr<QImage> m_image;
    TCanvas m_canvas;
};
