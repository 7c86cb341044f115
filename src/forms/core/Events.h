#pragma once

#include "TMouseButton.h"
#include "TObject.h"
#include "TShiftState.h"

#include <cstdint>
#include <functional>
#include <string>

// The handler types of the components' events. A component holds each of its events as a
// property: OnClick() reads the handler, SetOnClick(...) sets it; an empty handler is none.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
// A move of the mouse, X and Y in the control's pixels, Shift the keys and buttons held.
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// A key pressed: Key is its virtual-key code (Keys.h); a handler that sets it to 0 has used the
// key, which then goes no further.
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
// Text handed over, such as what was dropped or the name of a dropped file (UTF-8).
using TTextEvent = std::function<void(TObject* Sender, const std::string& Text)>;
// Something dragged over a control: a handler that sets Accept to false refuses the drop, and
// the cursor shows so.
using TDragOverEvent = std::function<void(TObject* Sender, bool& Accept)>;
