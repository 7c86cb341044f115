/*
 * Runs a weston compositor as a child process and takes pictures of its output with a separate
 * helper program. start makes a temporary directory, launches weston with it as runtime directory
 * and polls the socket there until a connection succeeds; clientEnvironment and screenshot rely on
 * that having worked. The directory holds the socket, the log and the pictures, so stop ends
 * weston before removing it.
 */
#include "WestonSession.h"

#include <QString>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One fixed name serves every session, because the socket lies in that session's own runtime
// directory.
const std::string kSocket = "wayland-raifu";

std::string envOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// A connection succeeds only once something listens, which tells more than the socket file's
// existence: the file appears at bind, before listen.
bool accepts(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // string::copy adds no terminator; the zeroed struct and the byte held back supply it.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

std::string lastLines(const std::string& path, int count)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    std::ostringstream out;
    // With 25 lines and a count of 20 this starts at index 5, with 20 or fewer at 0. Comparing
    // first keeps the unsigned subtraction from wrapping.
    for (std::size_t i = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0;
         i < lines.size(); ++i)
        out << lines[i] << "\n";
    return out.str();
}

} // namespace

WestonSession::~WestonSession()
{
    stop();
}

// A call for 800 x 720 at scale 2 asks weston for 1600 x 1440 device pixels. Failures after the
// directory is made leave it in place for stop to remove.
bool WestonSession::start(int width, int height, int scale)
{
    if (::access(WESTON, X_OK) != 0 || ::access(WESTON_SCREENSHOOTER, X_OK) != 0) {
        m_error = "weston is not installed: apt-get install weston (scripts/bootstrap does)";
        return false;
    }
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/raifu-weston-XXXXXX";
    if (!::mkdtemp(pattern)) {
        m_error = "cannot make weston's runtime directory";
        return false;
    }
    m_directory = pattern;
    const std::string log = m_directory + "/weston.log";
    // The headless output's size is given in device pixels.
    const std::vector<std::string> args = {"--backend=headless-backend.so",
                                           "--use-pixman",
                                           "--debug",
                                           "--no-config",
                                           "--socket=" + kSocket,
                                           "--width=" + std::to_string(width * scale),
                                           "--height=" + std::to_string(height * scale),
                                           "--scale=" + std::to_string(scale),
                                           "--log=" + log};
    const std::vector<std::string> env = {"HOME=" + envOr("HOME", "/tmp"),
                                          "PATH=" + envOr("PATH", "/usr/bin:/bin"),
                                          "XDG_RUNTIME_DIR=" + m_directory};
    if (!m_weston.start(WESTON, args, env)) {
        m_error = std::string("cannot start ") + WESTON;
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!accepts(m_directory + "/" + kSocket)) {
        // Looked at before the deadline, so a weston that dies early is reported at once, with its
        // exit status.
        if (const auto status = m_weston.endedStatus()) {
            m_error = "weston ended at start (" + describeStatus(*status) + "); its log:\n" +
                      lastLines(log, 20);
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            m_error = "weston took no connections within 10 s; its log:\n" + lastLines(log, 20);
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

void WestonSession::stop()
{
    // Asked to end, weston takes its own helper clients down with it.
    if (m_weston.running()) {
        ::kill(m_weston.pid(), SIGTERM);
        m_weston.waitForExit(5s);
    }
    if (!m_directory.empty()) {
        // The error_code overload reports failure without throwing, which matters because the
        // destructor runs this.
        std::error_code ignored;
        fs::remove_all(m_directory, ignored);
        m_directory.clear();
    }
}

std::vector<std::string> WestonSession::clientEnvironment() const
{
    return {"XDG_RUNTIME_DIR=" + m_directory, "WAYLAND_DISPLAY=" + kSocket};
}

QImage WestonSession::screenshot()
{
    // weston-screenshooter saves into its working directory, under a name of its choosing.
    const std::string directory = m_directory + "/shots";
    std::error_code ignored;
    // Emptied before each shot, so a picture found afterwards cannot be an earlier one.
    fs::remove_all(directory, ignored);
    fs::create_directory(directory, ignored);
    auto env = clientEnvironment();
    env.push_back("PATH=" + envOr("PATH", "/usr/bin:/bin"));
    ChildProcess shooter;
    // After -c and the script, sh takes the next arguments as $0 and $1, here the directory and
    // the program, so neither path is parsed as shell text. exec replaces the shell, making the
    // status waited for the screenshooter's own.
    if (!shooter.start("/bin/sh",
                       {"-c", "cd \"$0\" && exec \"$1\"", directory, WESTON_SCREENSHOOTER}, env)) {
        m_error = "cannot start weston-screenshooter";
        return {};
    }
    const auto status = shooter.waitForExit(10s);
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        m_error = "weston-screenshooter failed (" +
                  (status ? describeStatus(*status) : std::string("killed after 10 s")) +
                  "): " + shooter.stderrText();
        return {};
    }
    // If the directory cannot be opened, the iterator equals the end and control falls to the
    // error below, as it does for an unreadable picture.
    for (const auto& entry : fs::directory_iterator(directory, ignored))
        if (entry.path().extension() == ".png") {
            QImage shot(QString::fromStdString(entry.path().string()));
            if (shot.isNull())
                break;
            // Format_RGB32 keeps the top byte at 0xFF, so callers can compare whole pixels with
            // values such as 0xFF000000 for black.
            return shot.convertToFormat(QImage::Format_RGB32);
        }
    m_error = "weston-screenshooter left no readable picture";
    return {};
}

} // namespace e2e
