#pragma once

#include "ChildProcess.h"

#include <QImage>

#include <string>
#include <vector>

namespace e2e {

// A headless weston (pixman renderer, one output at a given scale) in a runtime directory of
// its own, with its screenshot protocol enabled. Stopped on destruction.
class WestonSession
{
  public:
    WestonSession() = default;
    ~WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    // Starts weston with an output of width x height of its own (logical) pixels at `scale`,
    // and waits until it takes connections. On failure returns false and sets error().
    bool start(int width, int height, int scale);
    void stop();

    // What a client needs to find this compositor: XDG_RUNTIME_DIR and WAYLAND_DISPLAY.
    std::vector<std::string> clientEnvironment() const;

    // The whole output in device pixels, taken with weston-screenshooter; a null image on
    // failure, with error() set.
    QImage screenshot();

    const std::string& error() const { return m_error; }

  private:
    std::string m_directory;
    ChildProcess m_weston;
    std::string m_error;
};

} // namespace e2e
