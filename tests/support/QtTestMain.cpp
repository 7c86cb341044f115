#include "TApplication.h"

#include <cstdlib>
#include <gtest/gtest.h>

// In-process GUI tests run on Qt's offscreen platform unless told otherwise.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    return RUN_ALL_TESTS();
}
