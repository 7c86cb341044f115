#pragma once

#include <string>

class QWidget;

// What a modal box or dialog of the application stands over: the main window while it is
// shown, else nothing, so that a box before the window opens is a window of its own.
QWidget* DialogOwner();

// The rules of the error box and of the title, beside the application for its tests.
// Shown for a thrown value that is no std::exception and so carries no message.
inline constexpr const char* UnknownErrorMessage = "不明なエラー";
// The message, with "." appended when it is not empty and its last character comes after
// "." in character code order.
std::string MessageWithFullStop(const std::string& Message);
// The text with every space next to a digit or a "×" made a no-break space, so that a number
// stays with its unit and "60 × 60" on one line.
std::string WithUnbreakableNumbers(const std::string& Text);
// The program file name without its directory, cut at the first ".", all but the first
// character lowered.
std::string TitleFromProgramPath(const std::string& Path);
