#pragma once

#include "Events.h"

#include <QtCore/qnamespace.h>
#include <cstdint>

// Qt's keys and modifiers as key events report them.
TShiftState ModifierShift(Qt::KeyboardModifiers Modifiers);
// The virtual-key code of a Qt key, or 0 for a key that has none.
std::uint16_t VirtualKeyOf(int QtKey);
