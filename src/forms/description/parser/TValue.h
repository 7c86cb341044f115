#pragma once

#include <string>
#include <vector>

// One value of a form description: 12, -33, 'text', clBtnFace, True, [fsBold].
struct TValue
{
    enum class TKind
    {
        Integer,
        String,
        Identifier,
        Set
    };
    TKind Kind = TKind::Integer;
    long long Integer = 0;
    std::string Text;               // String and Identifier
    std::vector<std::string> Items; // Set
};
