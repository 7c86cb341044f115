#include "TBitmap.h"

#include "EOutOfResources.h"
#include "TBitmap_p.h"
#include "TCanvas_p.h"

#include <QImage>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

TBitmap::TBitmap(int Width, int Height)
    : m_image(std::make_unique<TBitmapImage>(
          TBitmapImage{QImage(Width, Height, QImage::Format_RGB32)})),
      m_canvas(*m_image)
{
    if (m_image->Image.isNull() && Width > 0 && Height > 0)
        throw EOutOfResources("ビットマップを作成できません");
    // Filling fresh memory faults it in a page at a time, which at start-up costs about twice
    // what mapping all of it in one go first does. Where the kernel cannot, the fill still does.
    const auto start = reinterpret_cast<std::uintptr_t>(m_image->Image.bits());
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + m_image->Image.sizeInBytes()) & ~(page - 1);
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    m_image->Image.fill(Qt::white);
}

TBitmap::~TBitmap() = default;

const TBitmapImage& TBitmapPrivate::Share(TBitmap& Bitmap)
{
    TCanvasPrivate::Flush(Bitmap.m_canvas);
    TCanvasPrivate::MayBeShared(Bitmap.m_canvas);
    return *Bitmap.m_image;
}

int TBitmap::Width() const
{
    return m_image->Image.width();
}
int TBitmap::Height() const
{
    return m_image->Image.height();
}
