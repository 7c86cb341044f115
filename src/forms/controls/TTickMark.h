#pragma once

// Where a slider draws its tick marks.
enum class TTickMark
{
    tmBottomRight,
    tmTopLeft,
    tmBoth
};
