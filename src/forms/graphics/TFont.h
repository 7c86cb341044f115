#pragma once

#include "TColor.h"

#include <cstdint>
#include <functional>
#include <string>

// The styles of a font, or'ed together into a TFontStyles.
enum TFontStyle : std::uint8_t
{
    fsBold = 1 << 0,
    fsItalic = 1 << 1,
    fsUnderline = 1 << 2,
    fsStrikeOut = 1 << 3
};
using TFontStyles = std::uint8_t;

// A control's font. Height < 0 is the character height in pixels without internal leading,
// Height > 0 the cell height, 0 the default; its size is at most MaxHeight pixels either way,
// and SetHeight clamps to that. A real change calls OnChange.
class TFont
{
  public:
    static constexpr int MaxHeight = 4096;

    const std::string& Name() const { return m_name; }
    void SetName(const std::string& Value);
    int Height() const { return m_height; }
    void SetHeight(int Value);
    TColor Color() const { return m_color; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles Value);

    // Copies every attribute, notifying once if anything changed.
    void Assign(const TFont& Source);
    bool operator==(const TFont& Other) const;

    std::function<void()> OnChange;

  private:
    void Changed();

    std::string m_name = "Sans Serif";
    int m_height = -11;
    TColor m_color = clWindowText;
    TFontStyles m_style = 0;
};
