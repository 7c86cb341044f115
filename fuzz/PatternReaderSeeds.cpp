#include "Pattern.h"
#include "PatternRows.h"
#include "ReaderFixtures.h"
#include "SeedFolder.h"

#include <string>

// Writes the pattern reader's seed corpus into the folder given: every text of the reader's
// tests, and fields as the program writes them.
int main(int Count, char** Arguments)
{
    SeedFolder seeds(Count, Arguments, "txt");
    if (!seeds.Given())
        return seeds.Result();
    for (const ReadCase& c : ReadCases())
        seeds.Write(c.Name, c.Text);
    for (const RefusalCase& c : RefusalCases())
        seeds.Write(c.Name, c.Text);
    std::vector<std::string> rows(Plane60.Height, std::string(Plane60.Width, '.'));
    for (int y = 0; y < Plane60.Height; ++y)
        for (int x = 0; x < Plane60.Width; ++x)
            if ((x * 7 + y * 13) % 5 < 2)
                rows[y][x] = 'O';
    seeds.Write("WrittenField", patterns::WriteRle(FromRows(rows), Plane60));
    seeds.Write("WrittenGlider", patterns::WriteRle(FromRows(Glider), Plane60));
    return seeds.Result();
}
