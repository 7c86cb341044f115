#pragma once

#include "Referred.h"
#include "TBitmap.h"

#include <QImage>

// A bitmap's pixels as a Qt image, held for it; only the library's own files see them.
struct TBitmapImage
{
    QImage Image;
};

struct TBitmapPrivate
{
    // The pixels: a copy taken of them now shares them only until the next drawing, which
    // then draws into pixels of the bitmap's own.
    static const TBitmapImage& Share(TBitmap& Bitmap);
};

// Bitmap's picture as it is now (Bitmap: a bitmap, or a pointer to one). It shares the
// bitmap's pixels only until the next drawing, which then draws into pixels of the bitmap's
// own: a copy kept stays as it was.
template <class B> QImage ImageOf(B&& Bitmap)
{
    return TBitmapPrivate::Share(Referred(Bitmap)).Image;
}
