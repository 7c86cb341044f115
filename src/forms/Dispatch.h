#pragma once

#include <exception>

// Reports an error that escaped an event handler in the error box; the program goes on.
// Message is UTF-8.
void HandleEventError(const char* Message) noexcept;

// Shown for a thrown value that is no std::exception and so carries no message.
inline constexpr const char* UnknownErrorMessage = "不明なエラー";

// Every event the library delivers to a handler goes through here. Nothing a handler throws
// may unwind into Qt's event loop, which would end the program.
template <class F> void Dispatch(F&& Handler) noexcept
{
    try {
        Handler();
    } catch (const std::exception& e) {
        HandleEventError(e.what());
    } catch (...) {
        HandleEventError(UnknownErrorMessage);
    }
}
