#pragma once

#include <QRect>

// The place for a window whose outer rectangle is Window on a screen whose usable area is
// Area: Window itself where it fits; otherwise moved as little as needed to lie inside, and
// where even that is not enough, cut down to the area's size in that direction.
QRect FitIntoArea(const QRect& Window, const QRect& Area);
