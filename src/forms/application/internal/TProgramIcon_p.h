#pragma once

#include <QIcon>

// The program's icon as TProgramIcon handed it over, at every size a desktop commonly shows;
// null when the program has none.
QIcon WindowIcon();
