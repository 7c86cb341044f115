#pragma once

#include "TValue.h"

#include <string>

// One "Name = value" line of a form description; Line counts from 1, for error messages.
struct TFormProperty
{
    int Line = 0;
    std::string Name;
    TValue Value;
};
