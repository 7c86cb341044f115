#include "TPngImage.h"

#include "EOutOfResources.h"
#include "TBitmap_p.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QList>
#include <algorithm>

namespace {

// The picture's colours, or none where it has more than a palette holds: a picture of few
// colours is written with a palette, a quarter of the bytes to filter and compress.
QList<QRgb> PaletteOf(const QImage& Image)
{
    QList<QRgb> colours;
    for (int y = 0; y < Image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
        QRgb last = ~row[0];
        for (int x = 0; x < Image.width(); ++x) {
            if (row[x] == last)
                continue;
            last = row[x];
            if (std::find(colours.begin(), colours.end(), last) != colours.end())
                continue;
            if (colours.size() == 256)
                return {};
            colours.push_back(last);
        }
    }
    return colours;
}

} // namespace

void TPngImage::Assign(TBitmap& Bitmap)
{
    QImage image = ImageOf(Bitmap);
    if (const QList<QRgb> palette = PaletteOf(image); !palette.isEmpty())
        image = image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw EOutOfResources("PNG を作成できません");
    m_bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
