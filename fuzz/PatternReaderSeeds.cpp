#include "Pattern.h"
#include "PatternRows.h"
#include "ReaderFixtures.h"

#include <cstdio>
#include <fstream>
#include <string>

// Writes the pattern reader's seed corpus into the folder given: every text of the reader's
// tests, and fields as the program writes them.
int main(int Count, char** Arguments)
{
    if (Count != 2) {
        std::fprintf(stderr, "usage: pattern_reader_seeds DIR\n");
        return 2;
    }
    const std::string folder = Arguments[1];
    bool written = true;
    auto write = [&](const std::string& Name, const std::string& Text) {
        std::ofstream file(folder + "/" + Name + ".txt", std::ios::binary);
        file << Text;
        written = written && static_cast<bool>(file.flush());
    };
    for (const ReadCase& c : ReadCases())
        write(c.Name, c.Text);
    for (const RefusalCase& c : RefusalCases())
        write(c.Name, c.Text);
    std::vector<std::string> rows(patterns::MaxHeight, std::string(patterns::MaxWidth, '.'));
    for (int y = 0; y < patterns::MaxHeight; ++y)
        for (int x = 0; x < patterns::MaxWidth; ++x)
            if ((x * 7 + y * 13) % 5 < 2)
                rows[y][x] = 'O';
    write("WrittenField", patterns::WriteRle(FromRows(rows)));
    write("WrittenGlider", patterns::WriteRle(FromRows(Glider)));
    if (!written) {
        std::fprintf(stderr, "pattern_reader_seeds: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
