#include "Rule.h"

#include "Pattern.h"

#include "LineReader.h"
#include "LineScanner.h"
#include "Messages.h"

#include <cstdint>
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

// Digits 0 to 8 each set the bit of their value, so "S23" gives the letter 's' and Counts 4 + 8 =
// 12, and a repeated digit changes nothing. Any other character, a space or a 9 included, makes
// the half invalid. An empty half is valid with no counts.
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

bool IsRuleHalves(std::string_view First, std::string_view Second, const LifeRule& Wanted)
{
    const RuleHalf first = ReadHalf(First);
    const RuleHalf second = ReadHalf(Second);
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
    return births == Wanted.Birth && survivals == Wanted.Survival;
}

// Lower must be a lowercase ASCII letter, as the capital is computed from it.
bool IsLetter(char C, char Lower)
{
    return C == Lower || C == Lower - 'a' + 'A';
}

// Whether Rule names Wanted; "Life" names B3/S23.
bool IsRule(std::string_view Rule, const LifeRule& Wanted)
{
    if (Rule.size() == 4 && IsLetter(Rule[0], 'l') && IsLetter(Rule[1], 'i') &&
        IsLetter(Rule[2], 'f') && IsLetter(Rule[3], 'e'))
        return Wanted == B3S23;
    if (const std::size_t slash = Rule.find('/'); slash != std::string_view::npos)
        return IsRuleHalves(Rule.substr(0, slash), Rule.substr(slash + 1), Wanted);
    // B3S23 and S23B3, as search programs write them: the halves split at the second letter.
    if (Rule.empty() || !(IsLetter(Rule[0], 'b') || IsLetter(Rule[0], 's')))
        return false;
    const std::size_t second = Rule.find_first_of("BbSs", 1);
    if (second == std::string_view::npos)
        return false;
    return IsLetter(Rule[0], 'b') != IsLetter(Rule[second], 'b') &&
           IsRuleHalves(Rule.substr(0, second), Rule.substr(second), Wanted);
}

void ReadPlane(std::string_view Suffix, int Line, const BoundedPlane& Plane)
{
    std::int64_t width = 0, height = 0;
    if (!Suffix.empty() && (Suffix[0] == 'P' || Suffix[0] == 'p')) {
        LineScanner scanner(Suffix.substr(1), Line);
        if (scanner.Number(width) && scanner.Take(",") && scanner.Number(height) &&
            scanner.AtEnd() && width >= 1 && height >= 1) {
            if (width == Plane.Width && height == Plane.Height)
                return;
            // A bounded plane of another size: its edges would be elsewhere, so the pattern
            // would evolve otherwise here.
            Refuse(Line, "このパターンは " + std::to_string(width) + " × " +
                             std::to_string(height) + " の有界な盤面 (P" + std::to_string(width) +
                             "," + std::to_string(height) + ") のものです (この盤面は " +
                             std::to_string(Plane.Width) + " × " + std::to_string(Plane.Height) +
                             " です)");
        }
    }
    Refuse(Line, "対応していない盤面です: " + Excerpt(Suffix) + " (有界な盤面 P" +
                     std::to_string(Plane.Width) + "," + std::to_string(Plane.Height) +
                     " だけです)");
}

} // namespace

std::string RuleName(const LifeRule& Rule)
{
    std::string name = "B";
    for (int count = 0; count <= 8; ++count)
        if ((Rule.Birth >> count) & 1)
            name += static_cast<char>('0' + count);
    name += "/S";
    for (int count = 0; count <= 8; ++count)
        if ((Rule.Survival >> count) & 1)
            name += static_cast<char>('0' + count);
    return name;
}

bool ReadRule(std::string_view Rule, int Line, const BoundedPlane& Plane)
{
    const LifeRule& Wanted = Plane.Rule;
    const std::string_view text = Trimmed(Rule);
    const std::size_t colon = text.find(':');
    const std::string_view rule = Trimmed(text.substr(0, colon));
    if (!IsRule(rule, Wanted))
        Refuse(Line,
               "対応していない規則です: " + Excerpt(rule) + " (" + RuleName(Wanted) + " だけです)");
    if (colon == std::string_view::npos)
        return false;
    ReadPlane(Trimmed(text.substr(colon + 1)), Line, Plane);
    return true;
}

} // namespace patterns
