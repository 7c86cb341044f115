#pragma once

#include "TEvent.h"
#include "TObject.h"

#include <cstdint>
#include <functional>
#include <string>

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
// A key pressed: Key is its virtual-key code (Keys.h); a handler that sets it to 0 has used the
// key, which then goes no further.
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
// Text handed over, such as what was dropped or the name of a dropped file (UTF-8).
using TTextEvent = std::function<void(TObject* Sender, const std::string& Text)>;
// Something dragged over a control: a handler that sets Accept to false refuses the drop, and
// the cursor shows so.
using TDragOverEvent = std::function<void(TObject* Sender, bool& Accept)>;
