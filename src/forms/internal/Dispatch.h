#pragma once

#include "TApplication.h"

// Every event the library delivers to a handler goes through here. Nothing a handler throws
// may unwind into Qt's event loop, which would end the program.
template <class F> void Dispatch(F&& Handler) noexcept
{
    try {
        Handler();
    } catch (...) {
        Application->ShowCurrentException();
    }
}
