#pragma once

// Makes Qt's accessibility, and through it screen readers, see the component library's own
// widgets for what they are: a label as text named by its caption, an image as a picture
// with its accessible name and description (a form's window: FormAccessibility.h). Qt's own widgets
// (buttons, sliders) keep Qt's descriptions. Safe to call more than once.
void InstallAccessibility();
