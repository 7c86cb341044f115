#pragma once

// Registers the component classes a form description may name: TButton, TLabel, TTrackBar,
// TImage and TTimer. Safe to call more than once.
void RegisterFormClasses();
