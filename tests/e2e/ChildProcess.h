#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// A program started with fork/execve under an explicit environment; its
// stderr is collected so tests can check what it printed.
class ChildProcess
{
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // argv[0] is set to the path; args follow. The child leads a process group of its own,
    // which is killed with it: nothing it starts outlives the test. When it cannot be run, it
    // says why on standard error and exits 127 (no such file) or 126. With `user`, the child runs
    // as that user id and the group of the same number, without supplementary groups (a process
    // started as root can do that). Returns false if fork/exec failed.
    bool start(const std::string& path, const std::vector<std::string>& args,
               const std::vector<std::string>& env, std::optional<uid_t> user = std::nullopt);

    // Waits for exit, draining stderr meanwhile. Returns the raw waitpid
    // status, or nullopt on timeout (the child is then killed and reaped).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // The raw waitpid status if the child has ended (it is then reaped), without waiting.
    std::optional<int> endedStatus();

    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    const std::string& stderrText() const { return m_stderr; }

    // Reads whatever stderr output is available without blocking.
    void drainStderr();

  private:
    void kill();

    pid_t m_pid = -1;
    pid_t m_group = -1;
    int m_stderrFd = -1;
    std::string m_stderr;
};

// Describes a waitpid status for failure messages ("exited 0", "killed by signal 6").
std::string describeStatus(int status);

} // namespace e2e
