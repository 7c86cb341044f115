#pragma once

#include "TBitmap.h"

#include <memory>

// What an image shows: nothing, or one bitmap that it owns.
class TPicture
{
  public:
    TBitmap* Bitmap() const { return m_bitmap.get(); }
    void SetBitmap(std::unique_ptr<TBitmap> Value) { m_bitmap = std::move(Value); }

  private:
    std::unique_ptr<TBitmap> m_bitmap;
};
