#include "CommandLine.h"
#include "TApplication.h"
#include "Unit1.h"

#include <cstdio>

// "raifu [FILE]": FILE is read onto the field once the window is up, as a dropped file is. A
// command line that cannot be followed is told on standard error and ends the program with 2;
// a failure to start is shown and ends it with 1, whatever was thrown.
int main(int Argc, char** Argv)
{
    const CommandLine line = ReadCommandLine({Argv + (Argc > 0 ? 1 : 0), Argv + Argc});
    const std::string& name = Application->Title();
    if (!line.Error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more.\n", name.c_str(),
                     line.Error.c_str(), name.c_str());
        return 2;
    }
    if (line.Help || line.Version) {
        std::fputs(line.Help ? UsageText(name).c_str() : (name + " " RAIFU_VERSION "\n").c_str(),
                   stdout);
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
