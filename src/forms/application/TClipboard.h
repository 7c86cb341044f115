#pragma once

#include "TClipboardRead.h"

#include <cstddef>
#include <string>

// The system clipboard's text, UTF-8. Clipboard() is the one instance; it needs the
// application to be initialised.
class TClipboard
{
  public:
    // True when the clipboard holds text, even empty text.
    bool HasText() const;
    // The clipboard's text, empty when it holds none.
    std::string AsText() const;
    // Puts Value on the clipboard in place of what it held.
    void SetAsText(const std::string& Value);

    // Asks the clipboard's owner once for its text and takes the bytes it sends as they are,
    // keeping no more than MaxBytes of them: Text is the text when the result is Text, and
    // Size its length, or, for TooLong, the length the owner gave, 0 where it gave none. On X
    // the owner is asked directly, so that nothing larger than the bound is held or converted
    // and a silent owner costs one wait of five seconds.
    TClipboardRead ReadText(std::string& Text, std::size_t MaxBytes, std::size_t& Size) const;
};

TClipboard& Clipboard();
