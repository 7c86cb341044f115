#include "TBitmap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

// LineTo on lines of any length and any int end points against two references: Bresenham's
// walk step by step, for lines short enough to walk, and the walk's pixels in closed form, for
// any line. The canvas must draw exactly the reference's pixels that lie in the bitmap.
namespace {

constexpr int Width = 24;
constexpr int Height = 16;

using TPixels = std::set<std::pair<int, int>>;

// The walk as the canvas once did it, without clipping, in 64 bits; the end point left out.
TPixels WalkedPixels(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1)
{
    TPixels pixels;
    const std::int64_t dx = X1 > X0 ? X1 - X0 : X0 - X1;
    const std::int64_t dy = -(Y1 > Y0 ? Y1 - Y0 : Y0 - Y1);
    const int sx = X0 < X1 ? 1 : -1;
    const int sy = Y0 < Y1 ? 1 : -1;
    std::int64_t error = dx + dy;
    for (std::int64_t x = X0, y = Y0; x != X1 || y != Y1;) {
        if (x >= 0 && x < Width && y >= 0 && y < Height)
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
        const std::int64_t e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
    return pixels;
}

__extension__ using TWide = __int128;

// The same pixels in closed form: along the major axis (x where dx >= dy) pixel k, for
// 0 <= k < major, lies at minor step floor((2 * minor * k + major) / (2 * major)).
TPixels ClosedFormPixels(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1)
{
    TPixels pixels;
    const bool xMajor = std::abs(X1 - X0) >= std::abs(Y1 - Y0);
    const std::int64_t p0 = xMajor ? X0 : Y0;
    const std::int64_t q0 = xMajor ? Y0 : X0;
    const std::int64_t p1 = xMajor ? X1 : Y1;
    const std::int64_t q1 = xMajor ? Y1 : X1;
    const TWide major = std::abs(p1 - p0);
    const TWide minor = std::abs(q1 - q0);
    const int sp = p1 > p0 ? 1 : -1;
    const int sq = q1 > q0 ? 1 : -1;
    const int sizeP = xMajor ? Width : Height;
    for (int p = 0; p < sizeP; ++p) {
        const TWide k = static_cast<TWide>(p - p0) * sp;
        if (k < 0 || k >= major)
            continue;
        const TWide q = q0 + sq * ((2 * minor * k + major) / (2 * major));
        const int sizeQ = xMajor ? Height : Width;
        if (q >= 0 && q < sizeQ)
            pixels.insert(xMajor ? std::pair{p, static_cast<int>(q)}
                                 : std::pair{static_cast<int>(q), p});
    }
    return pixels;
}

struct TEnds
{
    int X0, Y0, X1, Y1;
};

std::int64_t Length(const TEnds& E)
{
    return std::max(std::abs(std::int64_t{E.X1} - E.X0), std::abs(std::int64_t{E.Y1} - E.Y0));
}

constexpr std::int64_t WalkableLength = 2'000'000;

TPixels Drawn(const TEnds& E)
{
    TBitmap bitmap(Width, Height); // white
    TCanvas& canvas = bitmap.Canvas();
    canvas.MoveTo(E.X0, E.Y0);
    canvas.LineTo(E.X1, E.Y1);
    EXPECT_EQ(canvas.PenPos().X, E.X1);
    EXPECT_EQ(canvas.PenPos().Y, E.Y1);
    TPixels pixels;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (canvas.Pixels(x, y) == clBlack)
                pixels.insert({x, y});
    return pixels;
}

std::string Describe(const TPixels& Pixels)
{
    std::string text;
    for (const auto& [x, y] : Pixels)
        text += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return text.empty() ? "none" : text;
}

void ExpectReferencePixels(const TEnds& E)
{
    SCOPED_TRACE(testing::Message()
                 << "(" << E.X0 << ", " << E.Y0 << ") to (" << E.X1 << ", " << E.Y1 << ")");
    const TPixels closed = ClosedFormPixels(E.X0, E.Y0, E.X1, E.Y1);
    if (Length(E) <= WalkableLength) {
        ASSERT_EQ(Describe(closed), Describe(WalkedPixels(E.X0, E.Y0, E.X1, E.Y1)))
            << "the closed form is not the walk";
    }
    EXPECT_EQ(Describe(Drawn(E)), Describe(closed));
}

// Lines through the middle of the bitmap in direction (A, B), reaching Reach pixels along the
// major axis to either side.
std::vector<TEnds> Crossing(std::int64_t Reach)
{
    const std::pair<int, int> directions[] = {{1, 1},   {2, 1},   {1, 2},    {3, -7},
                                              {-5, 2},  {7, 1},   {1, -9},   {-1000003, 999983},
                                              {17, 16}, {16, 17}, {-4, -13}, {65537, 3}};
    std::vector<TEnds> lines;
    for (const auto& [a, b] : directions) {
        const std::int64_t scale = Reach / std::max(std::abs(a), std::abs(b));
        lines.push_back({static_cast<int>(12 - a * scale), static_cast<int>(7 - b * scale),
                         static_cast<int>(12 + a * scale), static_cast<int>(8 + b * scale)});
    }
    return lines;
}

class LineClipTest : public ::testing::TestWithParam<TEnds>
{
};

TEST_P(LineClipTest, DrawsExactlyTheWalksPixelsInTheBitmap)
{
    ExpectReferencePixels(GetParam());
}

std::string EndsName(const ::testing::TestParamInfo<TEnds>& Info)
{
    return "Line" + std::to_string(Info.index);
}

INSTANTIATE_TEST_SUITE_P(
    IntLimits, LineClipTest,
    ::testing::Values(TEnds{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                      TEnds{INT_MAX, INT_MAX, INT_MIN, INT_MIN},
                      TEnds{INT_MIN, INT_MAX, INT_MAX, INT_MIN}, // passes beside the bitmap
                      TEnds{INT_MIN, 5, INT_MAX, 5}, TEnds{INT_MAX, 5, INT_MIN, 5},
                      TEnds{7, INT_MIN, 7, INT_MAX}, TEnds{7, INT_MAX, 7, INT_MIN},
                      TEnds{INT_MIN, 0, INT_MAX, 1}, TEnds{INT_MAX, 15, INT_MIN, 0},
                      TEnds{0, INT_MIN, 23, INT_MAX}, TEnds{INT_MIN, -1, INT_MAX, -1},
                      TEnds{INT_MAX, 0, INT_MAX, 15}, TEnds{3, 4, INT_MAX, INT_MAX},
                      TEnds{3, 4, INT_MIN, INT_MAX}, TEnds{INT_MIN, INT_MIN, 10, 9},
                      TEnds{INT_MAX, INT_MIN, 20, 3}, TEnds{-1000000000, 8, 1000000000, 7},
                      TEnds{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, TEnds{INT_MAX, 3, INT_MAX, 3}),
    EndsName);
INSTANTIATE_TEST_SUITE_P(LongCrossing, LineClipTest, ::testing::ValuesIn(Crossing(INT_MAX - 30)),
                         EndsName);
INSTANTIATE_TEST_SUITE_P(WalkableCrossing, LineClipTest, ::testing::ValuesIn(Crossing(50'000)),
                         EndsName);
INSTANTIATE_TEST_SUITE_P(Outside, LineClipTest,
                         ::testing::Values(TEnds{-5, -5, -5000000, 30}, TEnds{25, 3, INT_MAX, 4},
                                           TEnds{-1, -1, -100000, -99999}, TEnds{30, -2, -7, -40},
                                           TEnds{-20, 40, 60, 17}, TEnds{24, 0, 24, 15},
                                           TEnds{0, 16, 23, 16}),
                         EndsName);

// Every line between points of a grid around and inside the bitmap: every direction and
// every way of entering and leaving it, where ties of the walk's rounding decide pixels.
TEST(LineClip, ShortLinesAroundTheBitmapDrawTheWalksPixels)
{
    std::vector<std::pair<int, int>> points;
    for (int y = -4; y <= Height + 3; y += 3)
        for (int x = -5; x <= Width + 4; x += 4)
            points.push_back({x, y});
    for (const auto& [x0, y0] : points)
        for (const auto& [x1, y1] : points) {
            const TEnds ends{x0, y0, x1, y1};
            const TPixels walked = WalkedPixels(x0, y0, x1, y1);
            ASSERT_EQ(Describe(Drawn(ends)), Describe(walked))
                << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
        }
}

} // namespace
