#include "Rule.h"

#include "LineReader.h"
#include "LineScanner.h"
#include "Messages.h"

#include <string>

namespace patterns {

namespace {

// One side of the slash: an optional letter, then the neighbour counts as a set of bits.
struct RuleHalf
{
    char Letter = 0; // 'b', 's' or 0
    unsigned Counts = 0;
    bool Valid = true;
};

RuleHalf ReadHalf(std::string_view Text)
{
    RuleHalf half;
    if (!Text.empty() && (Text[0] == 'B' || Text[0] == 'b' || Text[0] == 'S' || Text[0] == 's')) {
        half.Letter = Text[0] == 'B' || Text[0] == 'b' ? 'b' : 's';
        Text.remove_prefix(1);
    }
    for (char c : Text) {
        if (c < '0' || c > '8')
            half.Valid = false;
        else
            half.Counts |= 1u << (c - '0');
    }
    return half;
}

bool IsLife(std::string_view Rule)
{
    const std::size_t slash = Rule.find('/');
    if (slash == std::string_view::npos)
        return false;
    const RuleHalf first = ReadHalf(Rule.substr(0, slash));
    const RuleHalf second = ReadHalf(Rule.substr(slash + 1));
    if (!first.Valid || !second.Valid)
        return false;
    unsigned births, survivals;
    if (first.Letter == 'b' && second.Letter == 's') {
        births = first.Counts;
        survivals = second.Counts;
    } else if ((first.Letter == 's' && second.Letter == 'b') ||
               (first.Letter == 0 && second.Letter == 0)) {
        // S23/B3, and the older 23/3 that puts survival first too.
        births = second.Counts;
        survivals = first.Counts;
    } else {
        return false;
    }
    return births == 1u << 3 && survivals == (1u << 2 | 1u << 3);
}

RulePlane ReadPlane(std::string_view Suffix, int Line)
{
    RulePlane plane;
    std::int64_t width = 0, height = 0;
    if (!Suffix.empty() && (Suffix[0] == 'P' || Suffix[0] == 'p')) {
        LineScanner scanner(Suffix.substr(1), Line);
        if (scanner.Number(width) && scanner.Take(",") && scanner.Number(height) &&
            scanner.AtEnd() && width >= 1 && width <= MaxWidth && height >= 1 &&
            height <= MaxHeight) {
            plane.Width = static_cast<int>(width);
            plane.Height = static_cast<int>(height);
            return plane;
        }
    }
    Refuse(Line, "対応していない盤面です: :" + Excerpt(Suffix) + " (有界な盤面 :P" +
                     std::to_string(MaxWidth) + "," + std::to_string(MaxHeight) + " 以下だけです)");
}

} // namespace

RulePlane ReadRule(std::string_view Rule, int Line)
{
    const std::string_view text = Trimmed(Rule);
    const std::size_t colon = text.find(':');
    const std::string_view rule = Trimmed(text.substr(0, colon));
    if (!IsLife(rule))
        Refuse(Line, "対応していない規則です: " + Excerpt(rule) + " (B3/S23 だけです)");
    if (colon == std::string_view::npos)
        return {};
    return ReadPlane(Trimmed(text.substr(colon + 1)), Line);
}

void CheckFits(const RulePlane& Plane, int Line, std::int64_t Width, std::int64_t Height)
{
    if (Width > Plane.Width || Height > Plane.Height)
        Refuse(Line, "パターン (幅 " + std::to_string(Width) + "、高さ " + std::to_string(Height) +
                         ") が規則の盤面 P" + std::to_string(Plane.Width) + "," +
                         std::to_string(Plane.Height) + " に収まりません");
}

} // namespace patterns
