#pragma once

#include <string>

// The system clipboard's text, UTF-8. Clipboard() is the one instance; it needs the
// application to be initialised. TClipboardTextRequest reads another program's text without
// holding this one.
class TClipboard
{
  public:
    // True when the clipboard holds text, even empty text.
    bool HasText() const;
    // The clipboard's text, empty when it holds none.
    std::string AsText() const;
    // Puts Value on the clipboard in place of what it held.
    void SetAsText(const std::string& Value);
};

TClipboard& Clipboard();
