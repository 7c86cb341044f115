#pragma once

#include "TColor.h"

// The colour lines are drawn with: one pixel wide, solid, replacing the pixels; black unless
// changed.
class TPen
{
  public:
    TColor Color() const { return m_color; }
    void SetColor(TColor Value) { m_color = Value; }

  private:
    TColor m_color = clBlack;
};
