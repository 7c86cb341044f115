#pragma once

// The mouse button of a mouse event.
enum class TMouseButton
{
    mbLeft,
    mbRight,
    mbMiddle
};
