#pragma once

// Makes Qt's accessibility, and through it screen readers, see a form's window as a frame
// named by its caption. Safe to call more than once.
void InstallFormAccessibility();
