#include "Exception.h"
#include "TFormParser.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace {

struct TNumberCase
{
    const char* Name;
    const char* Written;
    std::optional<long long> Read; // none when the number is refused
};

void PrintTo(const TNumberCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class FormNumberTest : public ::testing::TestWithParam<TNumberCase>
{
};

// The parser gives any number a long long holds, exactly; the property that takes it checks
// its own range. Beyond a long long the number is refused on its own line.
TEST_P(FormNumberTest, ReadsWhatALongLongHoldsAndRefusesWhatItDoesNot)
{
    const TNumberCase& c = GetParam();
    const std::string text = std::string("object F: TForm\n  Left = ") + c.Written + "\nend\n";
    if (c.Read) {
        const auto root = TFormParser(text, "TEST").Parse();
        ASSERT_EQ(root->Properties.size(), 1u);
        EXPECT_EQ(root->Properties[0].Value.Kind, TValue::TKind::Integer);
        EXPECT_EQ(root->Properties[0].Value.Integer, *c.Read);
        return;
    }
    try {
        TFormParser(text, "TEST").Parse();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "TEST line 2: property Left: number too large");
    }
}

constexpr long long Largest = std::numeric_limits<long long>::max();
constexpr long long Smallest = std::numeric_limits<long long>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, FormNumberTest,
    ::testing::Values(TNumberCase{"Zero", "0", 0}, TNumberCase{"LeadingZeros", "007", 7},
                      TNumberCase{"Negative", "-12", -12},
                      TNumberCase{"Largest", "9223372036854775807", Largest},
                      TNumberCase{"Smallest", "-9223372036854775808", Smallest},
                      TNumberCase{"JustAboveLargest", "9223372036854775808", std::nullopt},
                      TNumberCase{"JustBelowSmallest", "-9223372036854775809", std::nullopt}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
