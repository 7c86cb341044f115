// The sequence a record learns and follows, against the plain account of it: the calls in a
// list, the colours each area was given last, and a count of the calls noted since the
// pixels were last right.
#include "CallSequence.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

TRect AreaOf(int I)
{
    return {I % 7 * 9, I / 7 * 9, I % 7 * 9 + 8, I / 7 * 9 + 8};
}

class CallSequenceRandom : public ::testing::TestWithParam<unsigned>
{
};

// Learnt, then followed for many rounds with calls out of step and marks of the pixels right
// anywhere: what it says is what the plain account says.
TEST_P(CallSequenceRandom, FollowsWhatThePlainAccountGives)
{
    std::mt19937 random(GetParam());
    const auto below = [&](int N) { return std::uniform_int_distribution<int>(0, N - 1)(random); };
    const int count = 1 + below(40);
    CallSequence sequence(64);
    std::vector<TColor> colors;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(sequence.ComesRound(AreaOf(i)), false) << "call " << i << " is new";
        colors.push_back(static_cast<TColor>(below(1000)));
        sequence.Learn(AreaOf(i), colors.back());
    }
    ASSERT_TRUE(sequence.ComesRound(AreaOf(0)));
    sequence.StartRepeating();
    long noted = 0, sinceRight = 0;
    for (int step = 0; step < 3000; ++step) {
        const int expected = static_cast<int>(noted % count);
        if (below(10) == 0) { // a call out of step is refused and changes nothing
            EXPECT_FALSE(sequence.Repeat(AreaOf(count + below(5)), 1));
            EXPECT_FALSE(sequence.Repeat({}, 1));
        } else if (below(20) == 0) {
            sequence.MarkRight();
            sinceRight = 0;
        } else {
            const auto color = static_cast<TColor>(below(1000));
            ASSERT_TRUE(sequence.Repeat(AreaOf(expected), color)) << "step " << step;
            colors[static_cast<std::size_t>(expected)] = color;
            ++noted;
            ++sinceRight;
        }
        ASSERT_EQ(sequence.Position(), static_cast<int>(noted % count)) << "step " << step;
        ASSERT_EQ(sequence.Pending(), std::min<long>(sinceRight, count)) << "step " << step;
    }
    ASSERT_EQ(sequence.Count(), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(sequence[i].Color, colors[static_cast<std::size_t>(i)]) << "call " << i;
        const TRect a = AreaOf(i);
        const CallArea& b = sequence[i].Area;
        EXPECT_TRUE(a.Left == b.Left && a.Top == b.Top && a.Right == b.Right &&
                    a.Bottom == b.Bottom)
            << "call " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CallSequenceRandom, ::testing::Range(1u, 11u));

// A sequence longer than the room starts again from the call that does not fit; a restart
// forgets everything, and repeats nothing.
TEST(CallSequence, StartsAgainWhenFullOrRestarted)
{
    CallSequence sequence(4);
    for (int i = 0; i < 5; ++i)
        sequence.Learn(AreaOf(i), 0);
    EXPECT_EQ(sequence.Count(), 1);
    EXPECT_TRUE(sequence.ComesRound(AreaOf(4)));
    sequence.StartRepeating();
    EXPECT_TRUE(sequence.Repeat(AreaOf(4), 9));
    sequence.Restart();
    EXPECT_FALSE(sequence.Repeating());
    EXPECT_EQ(sequence.Count(), 0);
    EXPECT_FALSE(sequence.Repeat(AreaOf(4), 9));
    EXPECT_FALSE(sequence.ComesRound(AreaOf(4)));
}

} // namespace
