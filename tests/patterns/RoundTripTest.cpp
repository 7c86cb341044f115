#include "Pattern.h"
#include "PatternRows.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace {

// A field from a fixed seed: mostly the full 60 x 60, some of other sizes down to 0 x 0; some
// empty, some full, the rest at a density of its own.
patterns::Pattern RandomField(unsigned Seed)
{
    std::mt19937 random(Seed);
    patterns::Pattern field;
    const bool fullSize = Seed % 4 != 0;
    field.Width = fullSize ? Plane60.Width : static_cast<int>(random() % 61);
    field.Height = fullSize ? Plane60.Height : static_cast<int>(random() % 61);
    const double density = Seed % 10 == 0 ? 0.0 : Seed % 10 == 1 ? 1.0 : (Seed % 10) / 10.0;
    std::bernoulli_distribution alive(density);
    field.Cells.resize(static_cast<std::size_t>(field.Width * field.Height));
    for (auto& cell : field.Cells)
        cell = alive(random) ? 1 : 0;
    return field;
}

TEST(RoundTripTest, WrittenFieldsReadBackWhole)
{
    for (unsigned seed = 0; seed < 500; ++seed) {
        const patterns::Pattern field = RandomField(seed);
        const std::string text = patterns::WriteRle(field, Plane60);
        EXPECT_EQ(patterns::ReadPattern(text, Plane60), field) << "seed " << seed << "\n" << text;
    }
}

TEST(RoundTripTest, LinesAreAtMostSeventyAndKeepCountsWithTags)
{
    for (unsigned seed = 0; seed < 500; ++seed) {
        const std::string text = patterns::WriteRle(RandomField(seed), Plane60);
        ASSERT_TRUE(text.ends_with("!\n")) << "seed " << seed;
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            EXPECT_LE(line.size(), 70u) << "seed " << seed << ": " << line;
            if (number > 2) { // the rows, after the comment and the header
                EXPECT_FALSE(!line.empty() && line.back() >= '0' && line.back() <= '9')
                    << "seed " << seed << ": a count parted from its tag: " << line;
            }
        }
    }
}

} // namespace
