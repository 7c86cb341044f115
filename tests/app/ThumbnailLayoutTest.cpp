// The thumbnail's size for every size a caller may ask and boxes of every shape: never more
// than asked, never less than half, the box's shape kept.
#include "CommandLine.h"
#include "Thumbnail.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ThumbnailLayoutTest, FitsEverySizeAndKeepsTheBoxsShape)
{
    for (const auto& [columns, rows] :
         {std::pair{1, 1}, {3, 3}, {4, 2}, {7, 3}, {60, 60}, {60, 1}, {1, 60}, {59, 17}}) {
        for (int size = 1; size <= MaxThumbnailSize; ++size) {
            SCOPED_TRACE(testing::Message() << columns << " x " << rows << " at " << size);
            const Thumbnail::Layout shape = Thumbnail::LayoutOf(columns, rows, size);
            const int longest = std::max(shape.Width, shape.Height);
            ASSERT_LE(longest, size);
            ASSERT_GE(2 * longest, size);
            ASSERT_GE(std::min(shape.Width, shape.Height), 1);
            if (shape.Pitch > 0) {
                const int line = shape.Grid ? 1 : 0;
                ASSERT_EQ(shape.Width, shape.Pitch * columns + line);
                ASSERT_EQ(shape.Height, shape.Pitch * rows + line);
                // The grid once its cells have room for it, and only then.
                ASSERT_EQ(shape.Grid, (size - 1) / std::max(columns, rows) >= 4);
            } else {
                ASSERT_LT(size, std::max(columns, rows));
                ASSERT_EQ(longest, size);
            }
        }
    }
}
