#pragma once

#include "TValue.h"

#include <memory>
#include <string>
#include <vector>

// A form description as the parser reads it and the builder builds it. Line numbers count
// from 1 and are kept for the builder's error messages.

// One "Name = value" line.
struct TFormProperty
{
    int Line = 0;
    std::string Name;
    TValue Value;
};

// One "object Name: ClassName" ... "end" block: its properties and inner objects in the
// order written.
struct TFormNode
{
    int Line = 0;
    std::string Name;
    std::string ClassName;
    std::vector<TFormProperty> Properties;
    std::vector<std::unique_ptr<TFormNode>> Children;
};
