#pragma once

#include <cstddef>
#include <string>

// A glider in RLE after as many comment lines as make the text exactly Size bytes, for the
// bounds on a text's length: at least 26 bytes.
inline std::string PaddedGlider(std::size_t Size)
{
    const std::string glider = "x = 3, y = 3\nbo$2bo$3o!\n";
    std::string text;
    text.reserve(Size);
    while (text.size() + glider.size() < Size) {
        const std::size_t left = Size - glider.size() - text.size();
        const std::size_t line = left > 64 + 3 ? 64 : left; // "#C" + padding + "\n"
        text += "#C" + std::string(line - 3, 'x') + "\n";
    }
    return text + glider;
}
