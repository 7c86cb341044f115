// Patterns through the system clipboard: another program's text pasted with real keys, the
// field copied out and read by another program, and pasted back.
#include "AppFixture.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace {

using namespace std::chrono_literals;
using e2e::CellList;

// xclip is the other program: it owns the clipboard with the text given, or prints the
// clipboard's text. The copy that keeps owning the clipboard is silenced: it complains when
// the X server goes at the end of the test.
bool PutOnClipboard(const std::string& display, const std::string& text)
{
    const std::string command = "DISPLAY=" + display + " xclip -selection clipboard -i 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "w");
    if (!pipe)
        return false;
    std::fwrite(text.data(), 1, text.size(), pipe);
    return ::pclose(pipe) == 0;
}

std::string ClipboardText(const std::string& display)
{
    const std::string command = "DISPLAY=" + display + " xclip -selection clipboard -o";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    ::pclose(pipe);
    return text;
}

class ClipboardTest : public AppFixture
{
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The pointer over the image's margin, where a click changes nothing, gives the window
        // the keyboard.
        m_app.clickClient(88 + 3, 16 + 3);
    }

    void Type(const std::vector<unsigned long>& keys) { e2e::TypeChord(m_app.display(), keys); }
    bool Shows(const CellList& cells)
    {
        return m_app.waitForCells([&](const CellList& shown) { return shown == cells; }, 10s)
            .has_value();
    }
};

TEST_F(ClipboardTest, PasteCopyAndPasteBackWithRealKeys)
{
    // A glider's 3 x 3 box lands centred, its top left at (28, 28).
    const CellList glider{{28, 30}, {29, 28}, {29, 30}, {30, 29}, {30, 30}};
    ASSERT_TRUE(PutOnClipboard(m_app.displayName(),
                               "#N Glider\r\nx = 3, y = 3, rule = B3/S23\r\nbo$2bo$3o!\r\n"));
    Type({XK_Control_L, XK_v});
    ASSERT_TRUE(Shows(glider)) << "the pasted glider is not shown";

    Type({XK_Control_L, XK_c});
    std::string copied;
    for (int i = 0; i < 100 && copied.rfind("#C ライフ\n", 0) != 0; ++i) {
        std::this_thread::sleep_for(50ms);
        copied = ClipboardText(m_app.displayName());
    }
    EXPECT_EQ(copied, "#C ライフ\nx = 60, y = 60, rule = B3/S23:P60,60\n"
                      "28$29bo$30bo$28b3o!\n");

    m_app.clickClient(e2e::kButtonX, e2e::kClearY);
    ASSERT_TRUE(Shows({})) << "clear did not empty the field";
    ASSERT_TRUE(PutOnClipboard(m_app.displayName(), copied));
    Type({XK_Shift_L, XK_Insert});
    EXPECT_TRUE(Shows(glider)) << "the copy pasted back is not the glider";

    Type({XK_Control_L, XK_z}); // the paste undone: the cleared field
    EXPECT_TRUE(Shows({}));
    Type({XK_Control_L, XK_z}); // the clear undone
    EXPECT_TRUE(Shows(glider));
}

} // namespace
