#include "Exception.h"
#include "FormTexts.h"
#include "TFormParser.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

int DepthOf(const TFormNode& Root)
{
    int depth = 1;
    for (const TFormNode* node = &Root; !node->Children.empty(); node = node->Children[0].get())
        ++depth;
    return depth;
}

struct TNestingCase
{
    const char* Name;
    int Depth;
    std::optional<int> ErrorLine; // none when the text is read
};

void PrintTo(const TNestingCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class FormNestingTest : public ::testing::TestWithParam<TNestingCase>
{
};

// The parser recurses once per level; past the limit it stops at once, with the line of the
// object that goes too deep, however deep the text goes on.
TEST_P(FormNestingTest, ReadsUpToTheLimitAndNamesTheLineBeyondIt)
{
    const TNestingCase& c = GetParam();
    const std::string text = NestedFormText(c.Depth);
    const std::string source = "TEST";
    if (!c.ErrorLine) {
        const auto root = TFormParser(text, source).Parse();
        EXPECT_EQ(DepthOf(*root), c.Depth);
        return;
    }
    try {
        TFormParser(text, source).Parse();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "TEST line " + std::to_string(*c.ErrorLine) +
                                   ": objects nested more than 256 deep");
    }
}

static_assert(TFormParser::MaxDepth == 256);

INSTANTIATE_TEST_SUITE_P(Cases, FormNestingTest,
                         ::testing::Values(TNestingCase{"Flat", 1, std::nullopt},
                                           TNestingCase{"AtTheLimit", 256, std::nullopt},
                                           TNestingCase{"OneBeyond", 257, 257},
                                           TNestingCase{"FarBeyond", 100000, 257}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A tree built in code may be deeper than any text can make it; freeing it must not recurse
// once per level, which would overflow the stack.
TEST(FormNesting, AVeryDeepTreeIsFreedWithoutRecursion)
{
    auto root = std::make_unique<TFormNode>();
    TFormNode* last = root.get();
    for (int i = 0; i < 300000; ++i) {
        last->Children.push_back(std::make_unique<TFormNode>());
        last->Children.push_back(std::make_unique<TFormNode>()); // and a sibling on each level
        last = last->Children.front().get();
    }
    root.reset();
    SUCCEED();
}

} // namespace
