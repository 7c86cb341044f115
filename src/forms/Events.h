#pragma once

#include "TEvent.h"
#include "TObject.h"

#include <cstdint>
#include <functional>

enum class TMouseButton
{
    mbLeft,
    mbRight,
    mbMiddle
};

// Modifier keys and mouse buttons held during an event, and whether it was a double click.
enum TShiftFlag : std::uint16_t
{
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6
};
using TShiftState = std::uint16_t;

// A component holds each of its events as a property: OnClick() reads the handler,
// SetOnClick(...) sets it; an empty handler is none.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
