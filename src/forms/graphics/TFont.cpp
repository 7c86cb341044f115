#include "TFont.h"

#include "SetIfChanged.h"
#include "TFont_p.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace {

// Proportional Japanese gothic faces first, then any other Japanese face.
const QStringList JapaneseFallbacks{
    "IPAPGothic", "IPA Pゴシック", "VL PGothic",          "TakaoPGothic", "Noto Sans CJK JP",
    "IPAGothic",  "VL Gothic",     "Droid Sans Japanese", "IPAPMincho",   "IPAMincho",
};

// Whether a family of this name is installed. Qt's own question also runs the name through
// fontconfig's substitution rules, which costs about a millisecond a name at start-up.
bool Installed(const QString& Family)
{
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(Family, Qt::CaseInsensitive);
}

// The families a font of this name draws with: the name itself if it is installed, else the
// first installed Japanese face; then all the Japanese faces for glyphs the chosen one lacks.
// Fonts that stand in for the same missing name thus share one family, and Qt works out the
// fallbacks of each family only once.
QStringList FamiliesFor(const std::string& Name)
{
    QStringList families{QString::fromStdString(Name)};
    if (!Installed(families.first()))
        for (const QString& family : JapaneseFallbacks)
            if (Installed(family)) {
                families = QStringList{family};
                break;
            }
    return families + JapaneseFallbacks;
}

} // namespace

void TFont::SetName(const std::string& Value)
{
    SetIfChanged(m_name, Value, [this] { Changed(); });
}

void TFont::SetHeight(int Value)
{
    Value = std::clamp(Value, -MaxHeight, MaxHeight);
    SetIfChanged(m_height, Value, [this] { Changed(); });
}

void TFont::SetColor(TColor Value)
{
    SetIfChanged(m_color, Value, [this] { Changed(); });
}

void TFont::SetStyle(TFontStyles Value)
{
    SetIfChanged(m_style, Value, [this] { Changed(); });
}

void TFont::Assign(const TFont& Source)
{
    if (*this == Source)
        return;
    m_name = Source.m_name;
    m_height = Source.m_height;
    m_color = Source.m_color;
    m_style = Source.m_style;
    Changed();
}

bool TFont::operator==(const TFont& Other) const
{
    return m_name == Other.m_name && m_height == Other.m_height && m_color == Other.m_color &&
           m_style == Other.m_style;
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

QFont ToQFont(const TFont& Font)
{
    QFont font;
    font.setFamilies(FamiliesFor(Font.Name()));
    // A cell height includes the internal leading, which is about a sixth of it.
    font.setPixelSize(Font.Height() < 0 ? -Font.Height()
                                        : (Font.Height() > 0 ? Font.Height() * 5 / 6 : 12));
    font.setBold(Font.Style() & fsBold);
    font.setItalic(Font.Style() & fsItalic);
    font.setUnderline(Font.Style() & fsUnderline);
    font.setStrikeOut(Font.Style() & fsStrikeOut);
    return font;
}
