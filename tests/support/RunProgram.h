#pragma once

#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Runs a program, found on the PATH, to its end with Environment added to this one's; true
// when it exits 0. Its standard output is added to Output, or, with none, goes to /dev/null:
// a program that leaves a daemon behind (a FUSE mount) must not keep the reader waiting.
inline bool RunProgram(std::vector<std::string> Arguments,
                       const std::vector<std::string>& Environment = {},
                       std::string* Output = nullptr)
{
    std::vector<std::string> environment = Environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char*> argv, envp;
    for (std::string& argument : Arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    int out[2] = {-1, -1};
    if (Output && ::pipe2(out, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (Output)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (Output) {
        ::close(out[1]);
        char buffer[4096];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            Output->append(buffer, static_cast<std::size_t>(n));
        ::close(out[0]);
    }
    int status = 0;
    return spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}
