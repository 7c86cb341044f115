#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// What asking the clipboard for its text gave.
enum class TClipboardRead
{
    Text,     // the text, whole
    NoText,   // no owner, or one without text
    NoAnswer, // an owner that did not answer in time
    Broken,   // an owner that began to answer but did not finish
    TooLong   // longer than was asked for
};

// One asking of the clipboard's owner for its text that does not hold the program: the window
// goes on answering while the owner takes its time, and Done is called once with what came.
// The owner's bytes are taken as they are (Latin-1 converted to UTF-8), no more than MaxBytes of
// them: Text is the text when the result is Text, and Size its length, or, for TooLong, the
// length the owner gave, 0 where it gave none. On X the owner is asked directly, so that nothing
// larger than the bound is held or converted and a silent owner costs one wait of five seconds.
// Destroying the request, or starting it again, drops what it was waiting for unsaid.
class TClipboardTextRequest
{
  public:
    using TDone = std::function<void(TClipboardRead Read, std::string& Text, std::size_t Size)>;

    TClipboardTextRequest();
    ~TClipboardTextRequest();
    TClipboardTextRequest(const TClipboardTextRequest&) = delete;
    TClipboardTextRequest& operator=(const TClipboardTextRequest&) = delete;

    // Asks; Done may be called before this returns, where the answer needs no wait (no owner,
    // or no X server). Done is called with this program's own copy, which the owner's list of
    // targets marks, as its toolkit holds it.
    void Start(std::size_t MaxBytes, TDone Done);
    // True from Start until Done has been called.
    bool Waiting() const;

  private:
    struct TWait;
    std::unique_ptr<TWait> m_wait;
};
