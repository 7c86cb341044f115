#pragma once

#include <initializer_list>

// The program's icon, handed to the library as XPM pictures compiled into the program (an
// XPM file is a C array of strings): the main 32 x 32 picture, which is also enlarged by
// whole factors up to 256 pixels, and those drawn for other sizes. The program defines one
// such object at namespace scope, so that the pictures are known before Initialize; the
// windows get the icon once the first of them is on the screen. The arrays must live as long
// as the program.
class TProgramIcon
{
  public:
    TProgramIcon(const char* const* Main, std::initializer_list<const char* const*> Others);
};
