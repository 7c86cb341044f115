// Which headers a library of the program sees, checked as it compiles, one object of this file
// for each (RAIFU_LEVEL tells which): each area of the component library sees its own headers
// and those of the areas below it, never one above; the areas' internal headers stay inside
// the library; the parser sees only the exceptions; the engine and the pattern formats see
// nothing but themselves. An include that breaks a rule would not compile.

#define ENGINE -2
#define PATTERNS -1
#define PARSER 0
#define CORE 1
#define GRAPHICS 2
#define DESCRIPTION 3
#define CONTROLS 4
#define APPLICATION 5
#define APP 6

#define IN_FORMS (RAIFU_LEVEL >= CORE && RAIFU_LEVEL <= APPLICATION)

#if __has_include("TLifeEngine.h") != (RAIFU_LEVEL == ENGINE || RAIFU_LEVEL == APP)
#error sees "TLifeEngine.h" against its rule, or misses it
#endif
#if __has_include("Pattern.h") != (RAIFU_LEVEL == PATTERNS || RAIFU_LEVEL == APP)
#error sees "Pattern.h" against its rule, or misses it
#endif
#if __has_include("Exception.h") != (RAIFU_LEVEL >= PARSER)
#error sees "Exception.h" against its rule, or misses it
#endif
#if __has_include("TFormParser.h") != (RAIFU_LEVEL == PARSER || RAIFU_LEVEL >= DESCRIPTION)
#error sees "TFormParser.h" against its rule, or misses it
#endif
#if __has_include("TObject.h") != (RAIFU_LEVEL >= CORE)
#error sees "TObject.h" against its rule, or misses it
#endif
#if __has_include("TCanvas.h") != (RAIFU_LEVEL >= GRAPHICS)
#error sees "TCanvas.h" against its rule, or misses it
#endif
#if __has_include("TPropertyList.h") != (RAIFU_LEVEL >= DESCRIPTION)
#error sees "TPropertyList.h" against its rule, or misses it
#endif
#if __has_include("TButton.h") != (RAIFU_LEVEL >= CONTROLS)
#error sees "TButton.h" against its rule, or misses it
#endif
#if __has_include("TForm.h") != (RAIFU_LEVEL >= APPLICATION)
#error sees "TForm.h" against its rule, or misses it
#endif
// The application area's folders: the clipboard, the dialogs and the timer.
#if __has_include("TClipboard.h") != (RAIFU_LEVEL >= APPLICATION)
#error sees "TClipboard.h" against its rule, or misses it
#endif
#if __has_include("TOpenDialog.h") != (RAIFU_LEVEL >= APPLICATION)
#error sees "TOpenDialog.h" against its rule, or misses it
#endif
#if __has_include("TTimer.h") != (RAIFU_LEVEL >= APPLICATION)
#error sees "TTimer.h" against its rule, or misses it
#endif

// The internal headers, one of each area.
#if __has_include("Dispatch.h") != (IN_FORMS)
#error sees "Dispatch.h" against its rule, or misses it
#endif
#if __has_include("TColor_p.h") != (IN_FORMS && RAIFU_LEVEL >= GRAPHICS)
#error sees "TColor_p.h" against its rule, or misses it
#endif
#if __has_include("FramePacer.h") != (IN_FORMS && RAIFU_LEVEL >= CONTROLS)
#error sees "FramePacer.h" against its rule, or misses it
#endif
#if __has_include("ScreenFit.h") != (RAIFU_LEVEL == APPLICATION)
#error sees "ScreenFit.h" against its rule, or misses it
#endif
#if __has_include("X11ClipboardReader.h") != (RAIFU_LEVEL == APPLICATION)
#error sees "X11ClipboardReader.h" against its rule, or misses it
#endif

// Qt, a private dependency of the component library alone.
#if __has_include("QWidget") != (IN_FORMS)
#error sees "QWidget" against its rule, or misses it
#endif
