#pragma once

#include "TColor.h"

// The colour rectangle fills use; solid white unless changed.
class TBrush
{
  public:
    TColor Color() const { return m_color; }
    void SetColor(TColor Value) { m_color = Value; }

  private:
    TColor m_color = clWhite;
};
