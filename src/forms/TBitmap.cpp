/*
 * A 32-bit image, white at first, with a canvas that draws into it.
 */
#include "TBitmap.h"

#include "EOutOfResources.h"

#include <QImage>

TBitmap::TBitmap(int Width, int Height)
    : m_image(std::make_unique<QImage>(Width, Height, QImage::Format_RGB32)), m_canvas(*m_image)
{
    // A size of zero also gives a null image, but does not throw.
    if (m_image->isNull() && Width > 0 && Height > 0)
        throw EOutOfResources("ビットマップを作成できません");
    m_image->fill(Qt::white);
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const
{
    return m_image->width();
}
int TBitmap::Height() const
{
    return m_image->height();
}
