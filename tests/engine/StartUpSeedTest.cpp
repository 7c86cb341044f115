#include "Random.h"

#include <gtest/gtest.h>

// A binary of its own: nothing may draw before this test does.
TEST(RandomStartUp, SourceIsSeededWithOneBeforeMain)
{
    EXPECT_EQ(NextRandom(), 1410184549);
    EXPECT_EQ(NextRandom(), 672584604);
}
