#pragma once

#include <QIcon>

// The program's icon as TProgramIcon handed it over, at every size a desktop commonly shows;
// null when the program has none.
QIcon WindowIcon();

// Makes WindowIcon the icon of every window of the program as soon as the first of them has
// been painted on the screen, or a second from now should none be. Once Qt's application
// object exists.
void GiveWindowsTheIconAfterTheFirstFrame();
