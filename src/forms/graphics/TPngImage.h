#pragma once

#include "TBitmap.h"

#include <string>

// A picture in the PNG format, taken from a bitmap; it needs no window system.
class TPngImage
{
  public:
    // Takes Bitmap's picture as it is now.
    void Assign(TBitmap& Bitmap);
    // The PNG file's bytes; empty before Assign.
    const std::string& Bytes() const { return m_bytes; }

  private:
    std::string m_bytes;
};
