#pragma once

// What asking the clipboard for its text gave.
enum class TClipboardRead
{
    Text,     // the text, whole
    NoText,   // no owner, or one without text
    NoAnswer, // an owner that did not answer in time
    Broken,   // an owner that began to answer but did not finish
    TooLong   // longer than was asked for
};
