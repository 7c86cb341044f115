#include "XvfbSession.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;
// One budget for both waits in start(): the display number and the connection.
constexpr auto kStartTimeout = std::chrono::seconds(10);

} // namespace

XvfbSession::~XvfbSession()
{
    stop();
}

bool XvfbSession::start(int Width, int Height)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_error = "pipe failed";
        return false;
    }
    // Prepared before fork; -displayfd makes Xvfb choose a free display and
    // write its number once it accepts connections.
    std::string fdArg = std::to_string(fds[1]);
    std::string screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
    std::string argStrings[] = {"Xvfb", "-displayfd", fdArg,       "-screen",
                                "0",    screen,       "-nolisten", "tcp"};
    char* argv[std::size(argStrings) + 1];
    for (std::size_t i = 0; i < std::size(argStrings); ++i)
        argv[i] = argStrings[i].data();
    argv[std::size(argStrings)] = nullptr;

    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        m_error = "fork failed";
        return false;
    }
    if (pid == 0) {
        ::fcntl(fds[1], F_SETFD, 0); // the report fd must survive exec
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
        }
        ::execvp("Xvfb", argv);
        ::_exit(127);
    }
    ::close(fds[1]);
    m_pid = pid;

    // Read "N\n" from the pipe, with a deadline.
    std::string number;
    const auto deadline = Clock::now() + kStartTimeout;
    bool done = false;
    while (!done) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{fds[0], POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        char c = 0;
        const ssize_t n = ::read(fds[0], &c, 1);
        if (n <= 0)
            break; // Xvfb exited without reporting
        if (c == '\n')
            done = true;
        else
            number.push_back(c);
    }
    ::close(fds[0]);
    if (!done || number.empty()) {
        m_error = "Xvfb did not report a display number";
        stop();
        return false;
    }
    m_name = ":" + number;

    // The report means it listens; still retry briefly in case of a race.
    while (Clock::now() < deadline) {
        m_display = XOpenDisplay(m_name.c_str());
        if (m_display)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_error = "cannot connect to Xvfb on " + m_name;
    stop();
    return false;
}

void XvfbSession::stop()
{
    // The connection goes first: Xlib ends the process when it finds that the server of an open
    // display has vanished.
    if (m_display) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
    // Besides skipping a session without a child, this keeps kill() from getting 0 or -1, which
    // address whole groups of processes.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    // Zero means the child is still running; any other result ends the wait. After SIGKILL the
    // wait may block, since that signal cannot be ignored.
    while (::waitpid(m_pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The pid may be reused once the child is reaped, so it must not be signalled again.
    m_pid = -1;
}

} // namespace e2e
