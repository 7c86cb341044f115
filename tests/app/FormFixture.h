#pragma once

#include "FieldGeometry.h"
#include "TApplication.h"
#include "TBitmap_p.h"
#include "TForm1Access.h"

#include <QImage>
#include <gtest/gtest.h>

// Creates the main form as the program does, and destroys it after each test.
class FormFixture : public testing::Test
{
  protected:
    void SetUp() override
    {
        Application->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
    }
    void TearDown() override
    {
        Form1->Free();
        Form1 = nullptr;
    }

    TForm1& Form() { return *Form1; }
    TLifeEngine& Life() { return TForm1Access::Life(*Form1); }
    QImage Image() { return ImageOf(Form1->Image1->Picture().Bitmap()); }
};

// The image the field should give: white margins, black grid lines at 10 + 8k over 10..489,
// blue or white cell interiors, and (490, 490) white (see FieldGeometry.h).
inline QImage ExpectedFieldImage(const TLifeEngine& Life)
{
    using namespace field;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            if (Life.Cell(x, y) != 0)
                for (int px = CellPixel(x, 1); px <= CellPixel(x, kPitch - 1); ++px)
                    for (int py = CellPixel(y, 1); py <= CellPixel(y, kPitch - 1); ++py)
                        image.setPixel(px, py, qRgb(0, 0, 255));
    for (int k = 0; k <= kCells; ++k)
        for (int t = kGridOrigin; t < kGridEnd; ++t) {
            image.setPixel(t, CellPixel(k, 0), qRgb(0, 0, 0));
            image.setPixel(CellPixel(k, 0), t, qRgb(0, 0, 0));
        }
    return image;
}

// The first pixel that differs, for a readable failure.
inline testing::AssertionResult SameImage(const QImage& Actual, const QImage& Expected)
{
    if (Actual.size() != Expected.size())
        return testing::AssertionFailure()
               << "size " << Actual.width() << "x" << Actual.height() << ", expected "
               << Expected.width() << "x" << Expected.height();
    for (int y = 0; y < Expected.height(); ++y)
        for (int x = 0; x < Expected.width(); ++x)
            if ((Actual.pixel(x, y) & 0xFFFFFF) != (Expected.pixel(x, y) & 0xFFFFFF))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex
                       << (Actual.pixel(x, y) & 0xFFFFFF) << ", expected "
                       << (Expected.pixel(x, y) & 0xFFFFFF);
    return testing::AssertionSuccess();
}
