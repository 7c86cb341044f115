#include "LineReader.h"
#include "Messages.h"
#include "Pattern.h"
#include "Readers.h"

#include <string>

namespace patterns {

namespace {

// "-30 から 29 まで" on a square plane; each axis on its own on any other.
std::string CoordinatesOf(const BoundedPlane& Plane)
{
    const auto range = [](int Origin, int Size) {
        return std::to_string(Origin) + " から " + std::to_string(Origin + Size - 1) + " まで";
    };
    if (Plane.Width == Plane.Height)
        return range(Plane.OriginX(), Plane.Width);
    return "x が " + range(Plane.OriginX(), Plane.Width) + "、y が " +
           range(Plane.OriginY(), Plane.Height);
}

} // namespace

void CheckTextSize(std::size_t Size)
{
    if (Size > MaxTextBytes)
        Refuse(0, "テキストが長すぎます: " + std::to_string(Size) + " バイト (" +
                      std::to_string(MaxTextBytes / (1 << 20)) + " MiB まで)");
}

void PlaceOnPlane(Pattern& Pattern, std::int64_t X, std::int64_t Y, int Line,
                  const BoundedPlane& Plane)
{
    const std::int64_t left = X - Plane.OriginX(), top = Y - Plane.OriginY();
    if (left < 0 || top < 0 || left + Pattern.Width > Plane.Width ||
        top + Pattern.Height > Plane.Height)
        Refuse(Line, "位置 (" + std::to_string(X) + ", " + std::to_string(Y) +
                         ") ではパターンが盤面からはみ出します (盤面の座標は " +
                         CoordinatesOf(Plane) + "です)");
    Pattern.Placed = true;
    Pattern.Left = static_cast<int>(left);
    Pattern.Top = static_cast<int>(top);
}

Pattern ReadPattern(std::string_view Text, const BoundedPlane& Plane)
{
    CheckTextSize(Text.size());
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (Text.starts_with(ByteOrderMark))
        Text.remove_prefix(ByteOrderMark.size());
    // Old files may end in a DOS end-of-file character.
    while (Text.ends_with('\x1A'))
        Text.remove_suffix(1);
    // A no-break space, as word processors and web pages put one, is a space; two of them keep
    // the text's length.
    std::string spaced;
    if (constexpr std::string_view NoBreakSpace = "\xC2\xA0";
        Text.find(NoBreakSpace) != std::string_view::npos) {
        spaced.assign(Text);
        for (std::size_t at = 0; (at = spaced.find(NoBreakSpace, at)) != std::string::npos;)
            spaced.replace(at, NoBreakSpace.size(), "  ");
        Text = spaced;
    }

    // The format is told by the first line that is not blank.
    LineReader lines(Text);
    TextLine line;
    std::string_view first;
    while (first.empty() && lines.Next(line))
        first = Trimmed(line.Text);
    if (first.empty())
        Refuse(0, "パターンがありません");
    if (first == "#Life 1.05")
        return ReadLife105(Text, Plane);
    if (first == "#Life 1.06")
        return ReadLife106(Text, Plane);
    if (first.starts_with("#Life"))
        Refuse(line.Number, "対応していない Life 形式です: " + Excerpt(first) +
                                " (#Life 1.05 と #Life 1.06 だけです)");
    if (first[0] == '#' || IsRleHeader(first))
        return ReadRle(Text, Plane);
    if (IsPlaintextLine(first))
        return ReadPlaintext(Text, Plane);
    if (IsRleBody(first))
        return ReadRle(Text, Plane);
    Refuse(line.Number, "パターンの形式がわかりません (RLE、プレーンテキスト、Life 1.05、Life "
                        "1.06 のどれでもありません)");
}

} // namespace patterns
