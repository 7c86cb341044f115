// A key that does nothing in this state rings the desktop's bell, as the X server tells every
// client that listens for it; a key that works rings none.
#include "AppFixture.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

// A connection of its own that hears the server's bells.
class BellListener
{
  public:
    explicit BellListener(const std::string& Display)
    {
        int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        m_display = XkbOpenDisplay(const_cast<char*>(Display.c_str()), &event, &error, &major,
                                   &minor, &opcode);
        if (!m_display)
            return;
        m_event = event;
        XkbSelectEvents(m_display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        XSync(m_display, False);
    }
    ~BellListener()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool Listening() const { return m_display != nullptr; }
    // The bells rung within Wait.
    int Rung(std::chrono::milliseconds Wait)
    {
        int bells = 0;
        const auto deadline = std::chrono::steady_clock::now() + Wait;
        while (std::chrono::steady_clock::now() < deadline) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == m_event &&
                    reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbBellNotify)
                    ++bells;
            }
            std::this_thread::sleep_for(20ms);
        }
        return bells;
    }

  private:
    Display* m_display = nullptr;
    int m_event = 0;
};

using BellTest = AppFixture;

TEST_F(BellTest, AKeyThatDoesNothingNowRingsTheBell)
{
    BellListener bells(m_app.displayName());
    ASSERT_TRUE(bells.Listening()) << "the server has no keyboard extension";
    m_app.clickCell(30, 30);                 // a lone cell; the click gives the window the keyboard
    e2e::TypeChord(m_app.display(), {XK_n}); // stopped: a step, no bell
    EXPECT_EQ(bells.Rung(500ms), 0);
    m_app.clickClient(e2e::kButtonX, e2e::kStartY); // the empty field dies out at once
    ASSERT_TRUE(m_app.waitForNotice(5s));
    for (const auto& keys : std::vector<std::vector<unsigned long>>{
             {XK_n}, {XK_e}, {XK_Control_L, XK_z}, {XK_Control_L, XK_o}}) {
        e2e::TypeChord(m_app.display(), keys);
        EXPECT_EQ(bells.Rung(1s), 1) << "key " << keys.back();
    }
    EXPECT_FALSE(m_app.waitForDialog("パターンを開く", 100ms)) << "Ctrl+O opened the dialog";
}

} // namespace
