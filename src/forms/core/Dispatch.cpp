#include "Dispatch.h"

#include <cstdio>
#include <exception>

namespace {

void WriteToStandardError() noexcept
{
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unknown exception\n");
    }
}

void (*TheDisplay)() noexcept = WriteToStandardError;

} // namespace

void ShowHandlerException() noexcept
{
    TheDisplay();
}

void SetHandlerExceptionDisplay(void (*Show)() noexcept)
{
    TheDisplay = Show;
}
