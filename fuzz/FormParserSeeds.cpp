#include "FormTexts.h"
#include "SeedFolder.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Writes the form parser's seed corpus into the folder given: the program's own form
// description, the descriptions of the reader's tests, and nesting at and beyond the limit.
int main(int Count, char** Arguments)
{
    SeedFolder seeds(Count, Arguments, "form");
    if (!seeds.Given())
        return seeds.Result();
    std::ifstream unit1(RAIFU_UNIT1_FORM, std::ios::binary);
    std::stringstream unit1Text;
    unit1Text << unit1.rdbuf();
    if (!unit1 || unit1Text.str().empty()) {
        std::fprintf(stderr, "form_parser_seeds: cannot read %s\n", RAIFU_UNIT1_FORM);
        return 1;
    }
    seeds.Write("Unit1", unit1Text.str());
    seeds.Write("ReaderForm", ReaderFormText);
    seeds.Write("LoadingForm", LoadingFormText);
    seeds.Write("NestedAtTheLimit", NestedFormText(256));
    seeds.Write("NestedBeyond", NestedFormText(257));
    return seeds.Result();
}
