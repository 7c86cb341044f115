/*
 * Turns the arguments into one request in a single pass, stopping at the first that cannot be
 * followed. Help and Version only set flags, so a later bad argument still sets Error beside them.
 */
#include "CommandLine.h"

CommandLine ReadCommandLine(const std::vector<std::string>& Arguments)
{
    CommandLine line;
    bool options = true; // until "--"
    for (const std::string& argument : Arguments) {
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            line.Help = true;
        } else if (options && argument == "--version") {
            line.Version = true;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            // A lone "-" is too short to get here and becomes the file name, as does "-x" after
            // "--".
            line.Error = "unknown option '" + argument + "'";
            return line;
        } else if (line.FileName) {
            // An empty argument counts as a name too, since only its presence is tested.
            line.Error = "only one file can be opened";
            return line;
        } else {
            line.FileName = argument;
        }
    }
    return line;
}

std::string UsageText(const std::string& Name)
{
    // The field size and the 1 MiB limit are literal text, so they do not follow the constants.
    return "Usage: " + Name +
           " [FILE]\n"
           "A Game of Life on a 60 x 60 field. FILE, a pattern in RLE, plaintext, Life 1.05 or\n"
           "Life 1.06 of at most 1 MiB, is read onto the field at start, centred.\n"
           "\n"
           "  -h, --help  show this text and exit\n"
           "  --version   show the version and exit\n"
           "\n"
           "In the window, F1 lists the keys.\n";
}
