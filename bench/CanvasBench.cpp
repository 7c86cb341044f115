#include "ControlWidget.h"
#include "TApplication.h"
#include "TForm.h"
#include "TImage.h"

#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdint>

// The drawing a redraw of the field costs: 3600 cell fills, 122 grid lines, one repaint.
namespace {

struct Surface
{
    Surface() : Form(Application), Image(&Form)
    {
        Image.SetParent(&Form);
        Image.SetBounds(88, 16, 505, 505);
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
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 60; ++y) {
                canvas.Brush().SetColor(((x ^ y) & 3) == 0 ? clBlue : clWhite);
                canvas.FillRect({10 + 8 * x, 10 + 8 * y, 18 + 8 * x, 18 + 8 * y});
            }
}
BENCHMARK(BM_CellFills);

void BM_GridLines(benchmark::State& State)
{
    TCanvas& canvas = TheSurface().Image.Canvas();
    for (auto _ : State)
        for (int k = 0; k <= 60; ++k) {
            const int a = 10 + 8 * k;
            canvas.MoveTo(10, a);
            canvas.LineTo(490, a);
            canvas.MoveTo(a, 10);
            canvas.LineTo(a, 490);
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
    const auto at = [](std::int64_t Offset) { return static_cast<int>(252 + Offset); };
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

} // namespace
