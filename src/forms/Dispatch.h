#pragma once

#include "Exception.h"

// Reports an Exception that escaped an event handler; the program goes on.
void HandleEventException(const Exception& E);

// Every event the library delivers to a handler goes through here.
template <class F> void Dispatch(F&& Handler)
{
    try {
        Handler();
    } catch (const Exception& e) {
        HandleEventException(e);
    }
}
