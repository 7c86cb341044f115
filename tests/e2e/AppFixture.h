#pragma once

#include "RunningApp.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

// Closes the program as a person closes it: it must then exit by itself with 0.
inline void ExpectClosedCleanly(e2e::RunningApp& App)
{
    const auto status = App.close();
    ASSERT_TRUE(status) << "the program did not exit after the close request";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << e2e::describeStatus(*status) << "; stderr:\n"
        << App.process().stderrText();
}

// The real program started for each test, and closed cleanly after it.
class AppFixture : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(m_app.start()) << m_app.error(); }
    // A test skipped before its program started has nothing to close.
    void TearDown() override
    {
        if (m_app.started())
            ExpectClosedCleanly(m_app);
    }

    e2e::RunningApp m_app;
};
