#pragma once

#include <string>
#include <sys/types.h>

using Display = struct _XDisplay;

namespace e2e {

// A private Xvfb server (1280x1024x24 unless told otherwise, no TCP) on a display number it
// picks itself, plus one Xlib connection to it. Stopped on destruction.
class XvfbSession
{
  public:
    XvfbSession() = default;
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // Starts the server and connects; on failure returns false and sets error().
    bool start(int Width = 1280, int Height = 1024);
    void stop();

    const std::string& displayName() const { return m_name; } // e.g. ":3"
    Display* display() const { return m_display; }
    const std::string& error() const { return m_error; }

  private:
    pid_t m_pid = -1;
    std::string m_name;
    Display* m_display = nullptr;
    std::string m_error;
};

} // namespace e2e
