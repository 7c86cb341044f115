// A canvas draws what it is told when its pixels are next read or shown. These tests tell a
// canvas that defers and one that draws every call at once the same random scenes and compare
// what every read of them gives; and at each whole read, as at each frame shown, what the
// canvas says changed since the last must cover every pixel that did.
#include "TBitmap.h"
#include "TBitmap_p.h"
#include "TCanvas.h"
#include "TCanvas_p.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The bitmaps' size: small, so that the scenes hit their edges; for some, taller than the
// rows the changes are told in bands of (CanvasDamage::Bands of BandRows).
int Width = 61;
int Height = 47;

const TColor Colors[] = {clBlack, clWhite, clRed, clBlue, 0x123456, clBtnFace, clWindow};

struct TCall
{
    enum TKind
    {
        Fill,
        Line,
        Diagonal
    } Kind;
    TRect Where; // the rectangle, or the line from (Left, Top) to (Right, Bottom)
    TColor Color;
};

void Draw(TCanvas& Canvas, const TCall& Call)
{
    const TRect& r = Call.Where;
    if (Call.Kind == TCall::Fill) {
        Canvas.Brush().SetColor(Call.Color);
        Canvas.FillRect(r);
        return;
    }
    Canvas.Pen().SetColor(Call.Color);
    Canvas.MoveTo(r.Left, r.Top);
    Canvas.LineTo(r.Right, r.Bottom);
}

// The same calls told to a canvas that defers and to one that draws at once.
class Pair
{
  public:
    Pair() { TCanvasPrivate::DrawAtOnce(m_atOnce.Canvas()); }

    void Draw(const TCall& Call)
    {
        ::Draw(m_deferred.Canvas(), Call);
        ::Draw(m_atOnce.Canvas(), Call);
    }
    // Reads as a copy, a paint or a share does: all of the pixels; and, as the image takes
    // them for a frame, what changed since the last.
    ::testing::AssertionResult SameImage()
    {
        const QImage deferred = ImageOf(m_deferred);
        const QImage atOnce = ImageOf(m_atOnce);
        const auto changed = TCanvasPrivate::TakeDamage(m_deferred.Canvas());
        const auto told = [&](int X, int Y) { return changed.Covers(X, Y); };
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                if (deferred.pixel(x, y) != atOnce.pixel(x, y))
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " is " << std::hex
                           << deferred.pixel(x, y) << ", not " << atOnce.pixel(x, y);
                if (deferred.pixel(x, y) != m_lastShown.pixel(x, y) && !told(x, y))
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " changed untold, from " << std::hex
                           << m_lastShown.pixel(x, y) << " to " << deferred.pixel(x, y);
            }
        m_lastShown = deferred.copy();
        return ::testing::AssertionSuccess();
    }
    // Reads one pixel through the canvas.
    ::testing::AssertionResult SamePixel(int X, int Y)
    {
        const TColor deferred = m_deferred.Canvas().Pixels(X, Y);
        const TColor atOnce = m_atOnce.Canvas().Pixels(X, Y);
        if (deferred == atOnce)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "Pixels(" << X << ", " << Y << ") is " << std::hex
                                             << deferred << ", not " << atOnce;
    }
    TBitmap& Deferred() { return m_deferred; }

  private:
    TBitmap m_deferred{Width, Height};
    TBitmap m_atOnce{Width, Height};
    QImage m_lastShown = ImageOf(m_deferred).copy(); // white, as a bitmap begins
};

class Scene
{
  public:
    explicit Scene(unsigned Seed) : m_random(Seed) {}

    int Below(int N) { return std::uniform_int_distribution<int>(0, N - 1)(m_random); }
    bool OneIn(int N) { return Below(N) == 0; }

    TColor Color() { return Colors[Below(std::size(Colors))]; }
    int Coordinate(int Size)
    {
        if (OneIn(40))
            return OneIn(2) ? INT_MIN : INT_MAX;
        return Below(Size + 12) - 6;
    }
    TCall Call()
    {
        if (OneIn(60))
            return {TCall::Diagonal,
                    {Coordinate(Width), Coordinate(Height), Coordinate(Width), Coordinate(Height)},
                    Color()};
        if (OneIn(3)) {
            const int x = Coordinate(Width), y = Coordinate(Height);
            return OneIn(2) ? TCall{TCall::Line, {x, y, Coordinate(Width), y}, Color()}
                            : TCall{TCall::Line, {x, y, x, Coordinate(Height)}, Color()};
        }
        const int left = Coordinate(Width), top = Coordinate(Height);
        return {TCall::Fill,
                {left, top, Beyond(left, Below(Width / 2) - 2), Beyond(top, Below(Height / 2) - 2)},
                Color()};
    }

  private:
    // From + By, held within int at its ends.
    static int Beyond(int From, int By)
    {
        return static_cast<int>(
            std::clamp<long long>(static_cast<long long>(From) + By, INT_MIN, INT_MAX));
    }

    std::mt19937 m_random;
};

// A redraw told over and over, mostly in the colours of the last, now and then changed, read
// in the middle and at the end: each pixel read must be what drawing at once gives.
void Replay(Pair& P, Scene& S, std::vector<TCall>& Redraw, int Rounds)
{
    for (int round = 0; round < Rounds; ++round) {
        if (S.OneIn(8) && !Redraw.empty()) { // the sequence changes
            const int at = S.Below(static_cast<int>(Redraw.size()));
            switch (S.Below(3)) {
            case 0:
                Redraw[static_cast<std::size_t>(at)] = S.Call();
                break;
            case 1:
                Redraw.insert(Redraw.begin() + at, S.Call());
                break;
            default:
                Redraw.erase(Redraw.begin() + at);
            }
        }
        const int recolour = S.Below(4); // none, one, a few or all of them
        for (TCall& call : Redraw) {
            if (recolour == 3 || (recolour == 2 && S.OneIn(5)) ||
                (recolour == 1 && S.OneIn(static_cast<int>(Redraw.size()))))
                call.Color = S.Color();
            P.Draw(call);
            if (S.OneIn(400)) {
                ASSERT_TRUE(P.SamePixel(S.Coordinate(Width), S.Coordinate(Height)));
            }
            if (S.OneIn(900)) {
                ASSERT_TRUE(P.SameImage()) << "in the middle of round " << round;
            }
        }
        if (S.OneIn(2)) {
            ASSERT_TRUE(P.SameImage()) << "after round " << round;
        }
    }
    ASSERT_TRUE(P.SameImage()) << "at the end";
}

class DeferredCanvas : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(DeferredCanvas, ReadsWhatDrawingAtOnceGivesInRandomScenes)
{
    Scene s(GetParam());
    Pair p;
    std::vector<TCall> redraw;
    const int length = 1 + s.Below(s.OneIn(3) ? 8 : 300);
    for (int i = 0; i < length; ++i)
        redraw.push_back(s.Call());
    Replay(p, s, redraw, 60);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeferredCanvas, ::testing::Range(1u, 41u));

// Taller than the bands: a change below the start of the last band, which takes every row
// below the others, is told too.
TEST(DeferredCanvasTall, ToldOfChangesBelowTheLastBandsStart)
{
    const int width = Width, height = Height;
    Width = 23;
    Height = 700;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        Scene s(seed);
        Pair p;
        std::vector<TCall> redraw;
        for (int i = 0; i < 40; ++i)
            redraw.push_back(s.Call());
        redraw.push_back({TCall::Fill, {3, 600, 9, 640}, clRed}); // well below row 512
        Replay(p, s, redraw, 30);
    }
    Width = width;
    Height = height;
}

// Cells of a grid under its lines, as the field is drawn: read at the end of each redraw, at
// the same place in the middle, and once somewhere else.
TEST(DeferredCanvasGrid, ReadsWhatDrawingAtOnceGivesWhereverItIsRead)
{
    Scene s(7);
    Pair p;
    std::vector<TCall> redraw;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y)
            redraw.push_back(
                {TCall::Fill, {2 + 8 * x, 2 + 8 * y, 10 + 8 * x, 10 + 8 * y}, clWhite});
    for (int k = 0; k <= 7; ++k) {
        redraw.push_back({TCall::Line, {2, 2 + 8 * k, 58, 2 + 8 * k}, clBlack});
        redraw.push_back({TCall::Line, {2 + 8 * k, 2, 2 + 8 * k, 42}, clBlack});
    }
    const std::size_t middle = redraw.size() / 3;
    for (int round = 0; round < 40; ++round) {
        for (std::size_t i = 0; i < redraw.size(); ++i) {
            if (i < 35 && s.OneIn(6))
                redraw[i].Color = redraw[i].Color == clWhite ? clLime : clWhite;
            p.Draw(redraw[i]);
            if ((round >= 20 && round < 30 && i == middle) || (round == 33 && i == 3)) {
                ASSERT_TRUE(p.SameImage()) << "round " << round << ", call " << i;
            }
        }
        if (round % 3 != 1) {
            ASSERT_TRUE(p.SameImage()) << "round " << round;
        }
    }
}

// Read before each redraw, then the redraw changed at its very start, so that it is learnt
// again from where it starts, and read there and in its middle: exact, and told, each time.
TEST(DeferredCanvasGrid, ARedrawLearntAgainFromItsStartAfterReadsBeforeIt)
{
    Scene s(5);
    Pair p;
    std::vector<TCall> redraw;
    for (int i = 0; i < 30; ++i)
        redraw.push_back(
            {TCall::Fill, {i % 6 * 9, i / 6 * 9, i % 6 * 9 + 8, i / 6 * 9 + 8}, s.Color()});
    for (int round = 0; round < 24; ++round) {
        if (round == 8 || round == 16) // a new first call: learnt again from it
            redraw.insert(redraw.begin(), {TCall::Fill, {0, 0, Width, 3}, s.Color()});
        ASSERT_TRUE(p.SameImage()) << "before round " << round;
        for (std::size_t i = 0; i < redraw.size(); ++i) {
            if (s.OneIn(4))
                redraw[i].Color = s.Color();
            p.Draw(redraw[i]);
            if (round >= 12 && i == redraw.size() / 2) {
                ASSERT_TRUE(p.SameImage()) << "in round " << round;
            }
        }
    }
    ASSERT_TRUE(p.SameImage()) << "at the end";
}

// More calls to a redraw than the record keeps: drawn at once, call by call, and still exact.
TEST(DeferredCanvasGrid, ARedrawLongerThanTheRecordIsStillExact)
{
    Scene s(11);
    Pair p;
    std::vector<TCall> redraw;
    for (int i = 0; i < 9000; ++i)
        redraw.push_back(
            {TCall::Fill,
             {i % Width, (i / Width) % Height, i % Width + 2, (i / Width) % Height + 2},
             s.Color()});
    for (int round = 0; round < 3; ++round) {
        for (TCall& call : redraw) {
            call.Color = s.Color();
            p.Draw(call);
        }
        ASSERT_TRUE(p.SameImage()) << "round " << round;
    }
}

// A system colour is the palette's when the call is made, whenever the pixels are drawn.
TEST(DeferredCanvasGrid, TakesSystemColoursFromThePaletteWhenToldNotWhenShown)
{
    const QPalette original = QApplication::palette();
    Pair p;
    const TCall redraw[] = {{TCall::Fill, {0, 0, 30, 30}, clBtnFace},
                            {TCall::Line, {0, 5, 40, 5}, clWindow}};
    QPalette first = original;
    first.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
    first.setColor(QPalette::Base, QColor(0x40, 0x50, 0x60));
    QApplication::setPalette(first);
    for (int round = 0; round < 3; ++round) // drawn by the second round, noted by the third
        for (const TCall& call : redraw)
            p.Draw(call);
    QPalette second = original;
    second.setColor(QPalette::Button, QColor(0xA0, 0xB0, 0xC0));
    second.setColor(QPalette::Base, QColor(0xD0, 0xE0, 0xF0));
    QApplication::setPalette(second);
    const QImage shown = ImageOf(p.Deferred());
    QApplication::setPalette(original);
    EXPECT_EQ(shown.pixel(1, 1), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(shown.pixel(1, 5), qRgb(0x40, 0x50, 0x60));
    EXPECT_TRUE(p.SameImage());
}

} // namespace
