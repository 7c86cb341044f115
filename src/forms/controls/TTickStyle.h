#pragma once

// Whether a slider draws tick marks: none, one every Frequency positions (tsAuto), or only
// at the ends (tsManual).
enum class TTickStyle
{
    tsNone,
    tsAuto,
    tsManual
};
