#include "DrawingRecord.h"
#include "FieldGeometry.h"
#include "TApplication.h"
#include "TControl_p.h"
#include "TForm.h"
#include "TImage.h"

#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

// The drawing a redraw of the field costs: 3600 cell fills, 122 grid lines (each recorded,
// since they repeat), one repaint, and the parts of the redraw a flush draws.
namespace {

using namespace field;

struct Surface
{
    Surface() : Form(Application), Image(&Form)
    {
        Image.SetParent(&Form);
        Image.SetBounds(kLeft, kTop, kSize, kSize);
        Form.Show();
    }
    TForm Form;
    TImage Image;
};

Surface& TheSurface()
{
    static Surface surface;
    return surface;
}

void BM_CellFills(benchmark::State& State)
{
    TCanvas& canvas = TheSurface().Image.Canvas();
    for (auto _ : State)
        for (int x = 0; x < kCells; ++x)
            for (int y = 0; y < kCells; ++y) {
                canvas.Brush().SetColor(((x ^ y) & 3) == 0 ? clBlue : clWhite);
                canvas.FillRect(
                    {CellPixel(x, 0), CellPixel(y, 0), CellPixel(x + 1, 0), CellPixel(y + 1, 0)});
            }
}
BENCHMARK(BM_CellFills);

void BM_GridLines(benchmark::State& State)
{
    TCanvas& canvas = TheSurface().Image.Canvas();
    for (auto _ : State)
        for (int k = 0; k <= kCells; ++k) {
            const int a = CellPixel(k, 0);
            canvas.MoveTo(kGridOrigin, a);
            canvas.LineTo(kGridEnd, a);
            canvas.MoveTo(a, kGridOrigin);
            canvas.LineTo(a, kGridEnd);
        }
}
BENCHMARK(BM_GridLines);

// One line across the field image at a slope that is no axis's, Length pixels long along its
// major axis and centred on the image: clipped first, it costs about the image's width
// however long it is.
void BM_LineTo(benchmark::State& State)
{
    TCanvas& canvas = TheSurface().Image.Canvas();
    const std::int64_t half = State.range(0) / 2;
    const auto at = [](std::int64_t Offset) { return static_cast<int>(kSize / 2 + Offset); };
    for (auto _ : State) {
        canvas.MoveTo(at(-half), at(-half / 3));
        canvas.LineTo(at(half), at(half / 3));
    }
}
BENCHMARK(BM_LineTo)->Arg(1'000)->Arg(1'000'000)->Arg(2'000'000'000);

void BM_ImagePaint(benchmark::State& State)
{
    QWidget* widget = WidgetOf(TheSurface().Image);
    TheSurface().Image.Canvas();
    QImage target(widget->size(), QImage::Format_RGB32);
    for (auto _ : State)
        widget->render(&target);
}
BENCHMARK(BM_ImagePaint);

// The parts of a redraw of the field that no later call covers, worked out once for each
// place a flush comes at, in a paint: the cells, then the grid lines.
void BM_FieldParts(benchmark::State& State)
{
    std::vector<RecordedCall> calls;
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            calls.push_back(
                {{CellPixel(x, 0), CellPixel(y, 0), CellPixel(x + 1, 0), CellPixel(y + 1, 0)},
                 clWhite});
    for (int k = 0; k <= kCells; ++k) {
        const int a = CellPixel(k, 0);
        calls.push_back({{kGridOrigin, a, kGridEnd, a + 1}, clBlack});
        calls.push_back({{a, kGridOrigin, a + 1, kGridEnd}, clBlack});
    }
    VisibleParts parts(kSize, kSize, DrawingRecord::Capacity);
    for (auto _ : State)
        if (!parts.Compute(calls.data(), static_cast<int>(calls.size()), 0))
            State.SkipWithError("the parts do not fit");
}
BENCHMARK(BM_FieldParts)->Unit(benchmark::kMicrosecond);

} // namespace
