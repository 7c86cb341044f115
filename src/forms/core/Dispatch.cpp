#include "Dispatch.h"

#include <exception>

namespace {

void (*TheDisplay)() noexcept = nullptr;

} // namespace

void ShowHandlerException() noexcept
{
    // Without an application nothing can show it, and it must not unwind into Qt: the
    // runtime's own report of an uncaught exception names it.
    if (!TheDisplay)
        std::terminate();
    TheDisplay();
}

void SetHandlerExceptionDisplay(void (*Show)() noexcept)
{
    TheDisplay = Show;
}
