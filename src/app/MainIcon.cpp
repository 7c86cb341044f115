// The program's icon, compiled in and handed to the component library before main runs.
// Nothing refers to this file by name: it is linked as an object file, never from a static
// library, whose linker would drop it.
#include "TProgramIcon.h"

// Each XPM file is C source, one static array of its lines.
#include "MainIcon.xpm"
#include "MainIcon16.xpm"
#include "MainIcon24.xpm"
#include "MainIcon48.xpm"

namespace {

const TProgramIcon Icon(MAINICON, {MAINICON16, MAINICON24, MAINICON48});

} // namespace
