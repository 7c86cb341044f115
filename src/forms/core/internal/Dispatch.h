#pragma once

#include "TComponent.h"
#include "TEvent.h"
#include "TObject.h"

#include <exception>

// Shows the exception being handled, which a handler let out, as the application installed
// it; where none did, the program ends with the runtime's report of an uncaught exception.
void ShowHandlerException() noexcept;
void SetHandlerExceptionDisplay(void (*Show)() noexcept);

// Every event the library delivers to a handler goes through here. Nothing a handler throws
// may unwind into Qt's event loop, which would end the program.
template <class F> void Dispatch(F&& Handler) noexcept
{
    try {
        Handler();
    } catch (...) {
        ShowHandlerException();
    }
}

// Fires Sender's Event with Sender and Args through Dispatch. The call holds the handler
// itself, so the handler may rebind or clear the event, or free Sender. Returns whether
// Sender still stands: the caller must not touch it again otherwise. A component that a
// form description is being read into fires nothing: the components listed after it are
// not there yet.
template <class F, class... A>
bool FireEvent(TComponent* Sender, const TEvent<F>& Event, const A&... Args) noexcept
{
    if (Sender->ComponentState() & csLoading)
        return true;
    const TObject::TWatch watch(*Sender);
    if (const std::shared_ptr<const F> handler = Event.Share())
        Dispatch([&] { (*handler)(Sender, Args...); });
    return !watch.Destroyed();
}
