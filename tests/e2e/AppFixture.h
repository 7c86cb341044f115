#pragma once

#include "RunningApp.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

// The real program started for each test, and closed after it as a person closes it: it must
// then exit by itself with 0.
class AppFixture : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(m_app.start()) << m_app.error(); }

    void TearDown() override
    {
        const auto status = m_app.close();
        ASSERT_TRUE(status) << "the program did not exit after the close request";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << e2e::describeStatus(*status) << "; stderr:\n"
            << m_app.process().stderrText();
    }

    e2e::RunningApp m_app;
};
