#pragma once

#include "TClipboard.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// Reads the X clipboard's text straight from its owner, on a connection of its own, as the
// UTF-8 bytes the owner sends: one request, one wait of at most Patience for each part of the
// answer and twice that for the whole, and no more than MaxBytes + 1 bytes kept however much the
// owner offers. An answer larger than MaxBytes is counted where the owner says its size, and cut
// short where it sends it in parts. Nullopt when no X server can be reached; the toolkit is asked
// then. It must not be asked while this program owns the clipboard, as the answer would come from
// this thread, which is waiting.
class X11ClipboardReader
{
  public:
    X11ClipboardReader(std::size_t MaxBytes, std::chrono::milliseconds Patience)
        : m_maxBytes(MaxBytes), m_patience(Patience)
    {
    }

    std::optional<TClipboardRead> Read(std::string& Text, std::size_t& Size);

  private:
    std::size_t m_maxBytes;
    std::chrono::milliseconds m_patience;
};
