#pragma once

#include "Exception.h"

#include <string>

// Raises the error of a form description, as its parser and its builder both report it:
// the description's name, the line, then what is wrong there.
[[noreturn]] inline void RaiseFormError(const std::string& SourceName, int Line,
                                        const std::string& What)
{
    throw Exception(SourceName + " line " + std::to_string(Line) + ": " + What);
}
