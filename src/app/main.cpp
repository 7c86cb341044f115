#include "CommandLine.h"
#include "TApplication.h"
#include "Thumbnail.h"
#include "Unit1.h"

#include <cstdio>
#include <exception>

// "raifu [FILE]": FILE is read onto the field once the window is up, as a dropped file is. A
// command line that cannot be followed is told on standard error, in the desktop's language
// where it is Japanese, and ends the program with 2; a failure to start is shown and ends it
// with 1, whatever was thrown, as does an answer to --help or --version that cannot be
// written. --thumbnail draws without the window system, and ends with 1 on a file that
// cannot be read or written, saying why on standard error.
int main(int Argc, char** Argv)
{
    const TLineLanguage language = MessageLanguage();
    const CommandLine line = ReadCommandLine({Argv + (Argc > 0 ? 1 : 0), Argv + Argc}, language);
    const std::string& name = Application->Title();
    if (!line.Error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", name.c_str(), line.Error.c_str(),
                     MoreHelpText(name, language).c_str());
        return 2;
    }
    if (line.Help || line.Version) {
        const std::string text =
            line.Help ? UsageText(name, language) : name + " " RAIFU_VERSION "\n";
        // An answer that did not reach its reader (a full disk, a closed pipe) is no answer.
        if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), WriteFailedText(language).c_str());
            return 1;
        }
        return 0;
    }
    if (line.Thumbnail) {
        try {
            Thumbnail::Write(line.Thumbnail->In, line.Thumbnail->Out, line.Thumbnail->Size);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
            return 1;
        }
        return 0;
    }
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        if (line.FileName)
            Form1->OpenAtStart(*line.FileName);
        Application->Run();
    } catch (...) {
        Application->ShowCurrentException();
        return 1;
    }
    return 0;
}
