#pragma once

// Which way a slider runs.
enum class TTrackBarOrientation
{
    trHorizontal,
    trVertical
};
