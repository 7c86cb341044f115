#pragma once

// A point in pixels.
struct TPoint
{
    int X = 0;
    int Y = 0;
};
