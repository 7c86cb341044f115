#pragma once

#include "TApplication.h"

#include <exception>

// Shown for a thrown value that is no std::exception and so carries no message.
inline constexpr const char* UnknownErrorMessage = "不明なエラー";

// Every event the library delivers to a handler goes through here. Nothing a handler throws
// may unwind into Qt's event loop, which would end the program.
template <class F> void Dispatch(F&& Handler) noexcept
{
    try {
        Handler();
    } catch (const std::exception& e) {
        Application->ShowEventError(e.what());
    } catch (...) {
        Application->ShowEventError(UnknownErrorMessage);
    }
}
