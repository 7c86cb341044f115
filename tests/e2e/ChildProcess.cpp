#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

// The pointers lead into strings, which must outlive the result and stay unchanged; execve needs
// the null at the end.
std::vector<char*> cStrings(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Tells on standard error why the child cannot go on, with errno's number, and ends it: only
// async-signal-safe calls, as after fork.
[[noreturn]] void failInChild(const char* what, int status)
{
    const int error = errno;
    char digits[16];
    int n = sizeof digits;
    int value = error;
    do {
        digits[--n] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n > 0);
    const auto say = [](const char* text, std::size_t length) {
        if (::write(STDERR_FILENO, text, length) < 0)
            ::_exit(126);
    };
    say(what, std::char_traits<char>::length(what));
    say("errno ", 6);
    say(digits + n, static_cast<std::size_t>(static_cast<int>(sizeof digits) - n));
    say("\n", 1);
    ::_exit(status);
}

} // namespace

ChildProcess::~ChildProcess()
{
    kill();
    // What it started and left behind goes too (an accessibility bus a launcher started).
    if (m_group > 0)
        ::kill(-m_group, SIGKILL);
    if (m_stderrFd >= 0)
        ::close(m_stderrFd);
}

bool ChildProcess::start(const std::string& path, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, std::optional<uid_t> user)
{
    std::vector<std::string> argvStrings{path};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = env;
    // Everything the child needs is prepared before fork: after it only
    // async-signal-safe calls are allowed.
    std::vector<char*> argv = cStrings(argvStrings);
    std::vector<char*> envp = cStrings(envStrings);
    const std::string cannotRun = "cannot run " + path + ": ";

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;

    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // A group of its own, so that whatever it starts in turn ends with it.
        ::setpgid(0, 0);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
        }
        ::dup2(fds[1], STDERR_FILENO);
        if (user && (::setgroups(0, nullptr) != 0 || ::setgid(*user) != 0 || ::setuid(*user) != 0))
            failInChild("cannot take the user's id: ", 126);
        ::execve(argv[0], argv.data(), envp.data());
        failInChild(cannotRun.c_str(), errno == ENOENT ? 127 : 126);
    }
    ::close(fds[1]);
    // Set here as well, so that the group exists before start returns, whichever runs first.
    ::setpgid(pid, pid);
    m_pid = pid;
    m_group = pid;
    m_stderrFd = fds[0];
    ::fcntl(m_stderrFd, F_SETFL, ::fcntl(m_stderrFd, F_GETFL) | O_NONBLOCK);
    return true;
}

void ChildProcess::drainStderr()
{
    if (m_stderrFd < 0)
        return;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_stderrFd, buf, sizeof buf);
        if (n > 0) {
            m_stderr.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        // End of file: every writer has closed its end. The text gathered so far is kept.
        if (n == 0) {
            ::close(m_stderrFd);
            m_stderrFd = -1;
        }
        return; // EOF, EAGAIN or error
    }
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    if (m_pid <= 0)
        return std::nullopt;
    // The child is checked before the deadline, so even a timeout of zero notices one that has
    // already ended. Draining on each round keeps a child that prints much from blocking on a full
    // pipe.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        drainStderr();
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_pid = -1;
            // The pipe may still hold the last bytes written before exit.
            drainStderr();
            return status;
        }
        if (r < 0 && errno != EINTR) {
            m_pid = -1;
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill();
            return std::nullopt;
        }
        // Wake on stderr output or after a short sleep to re-check waitpid.
        pollfd p{m_stderrFd, POLLIN, 0};
        ::poll(&p, m_stderrFd >= 0 ? 1 : 0, 20);
    }
}

// Gives nullopt both while the child runs and when there is none to ask about; running() tells the
// two apart.
std::optional<int> ChildProcess::endedStatus()
{
    if (m_pid <= 0)
        return std::nullopt;
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
        return std::nullopt;
    m_pid = -1;
    drainStderr();
    return status;
}

void ChildProcess::kill()
{
    if (m_pid <= 0)
        return;
    ::kill(-m_pid, SIGKILL);
    ::kill(m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

// On Linux a raw status of 256 gives "exited 1", and 134 gives "killed by signal 6 (core dumped)".
std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exited " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) +
               (WCOREDUMP(status) ? " (core dumped)" : "");
    return "status " + std::to_string(status);
}

} // namespace e2e
