#include "FormTexts.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Writes the form parser's seed corpus into the folder given: the program's own form
// description, the descriptions of the reader's tests, and nesting at and beyond the limit.
int main(int Count, char** Arguments)
{
    if (Count != 2) {
        std::fprintf(stderr, "usage: form_parser_seeds DIR\n");
        return 2;
    }
    const std::string folder = Arguments[1];
    bool written = true;
    auto write = [&](const std::string& Name, const std::string& Text) {
        std::ofstream file(folder + "/" + Name + ".form", std::ios::binary);
        file << Text;
        written = written && static_cast<bool>(file.flush());
    };
    std::ifstream unit1(RAIFU_UNIT1_FORM, std::ios::binary);
    std::stringstream unit1Text;
    unit1Text << unit1.rdbuf();
    if (!unit1 || unit1Text.str().empty()) {
        std::fprintf(stderr, "form_parser_seeds: cannot read %s\n", RAIFU_UNIT1_FORM);
        return 1;
    }
    write("Unit1", unit1Text.str());
    write("ReaderForm", ReaderFormText);
    write("LoadingForm", LoadingFormText);
    write("NestedAtTheLimit", NestedFormText(256));
    write("NestedBeyond", NestedFormText(257));
    if (!written) {
        std::fprintf(stderr, "form_parser_seeds: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
