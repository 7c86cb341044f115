#pragma once

#include "TBitmap.h"

#include <QImage>

// A bitmap's pixels as a Qt image, held for it; only the library's own files see them.
struct TBitmapImage
{
    QImage Image;
};

// The picture as it is now. It shares the bitmap's pixels only until the next drawing, which
// then draws into pixels of the bitmap's own: a copy kept stays as it was.
inline QImage ImageOf(TBitmap& Bitmap)
{
    return Bitmap.Share().Image;
}
template <class P>
requires requires(const P& Bitmap)
{
    *Bitmap;
}
QImage ImageOf(const P& Bitmap)
{
    return ImageOf(*Bitmap);
}
