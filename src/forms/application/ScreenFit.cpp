#include "ScreenFit.h"

#include <algorithm>

namespace {

// Start and length of one side, moved and shortened into [AreaStart, AreaStart + AreaLength).
void FitSpan(int& Start, int& Length, int AreaStart, int AreaLength)
{
    Length = std::min(Length, AreaLength);
    Start = std::clamp(Start, AreaStart, AreaStart + AreaLength - Length);
}

} // namespace

QRect FitIntoArea(const QRect& Window, const QRect& Area)
{
    if (Area.isEmpty())
        return Window;
    int x = Window.x();
    int y = Window.y();
    int width = Window.width();
    int height = Window.height();
    FitSpan(x, width, Area.x(), Area.width());
    FitSpan(y, height, Area.y(), Area.height());
    return {x, y, width, height};
}
