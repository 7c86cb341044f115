#pragma once

class QWidget;

// What a modal box or dialog of the application stands over: the main window while it is
// shown, else nothing, so that a box before the window opens is a window of its own.
QWidget* DialogOwner();
