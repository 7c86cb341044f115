#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The process listening on a local socket, found as the peer of a connection to it; 0 when
// there is none.
inline pid_t SocketPeer(const std::string& Path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", Path.c_str());
    ucred peer{};
    socklen_t length = sizeof peer;
    const bool found =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0;
    close(fd);
    return found ? peer.pid : 0;
}

// The display server the program shows its window on: the Wayland compositor named by
// WAYLAND_DISPLAY where Qt's platform is Wayland, otherwise the local X server named by
// DISPLAY; 0 when there is none to be found.
inline pid_t DisplayServerProcess(bool Wayland)
{
    if (Wayland) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!name)
            name = "wayland-0";
        if (name[0] == '/')
            return SocketPeer(name);
        return runtime ? SocketPeer(std::string(runtime) + "/" + name) : 0;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || display[0] != ':')
        return 0;
    return SocketPeer("/tmp/.X11-unix/X" +
                      std::string(display + 1, std::strcspn(display + 1, ".")));
}

// The CPU time a process has used so far, all its threads, in seconds, as the scheduler counts
// it (in nanoseconds, where the clock-tick figures of /proc/PID/stat are too coarse for a few
// seconds' run); negative when it cannot be read.
inline double ProcessCpuSeconds(pid_t Process)
{
    const std::string tasks = "/proc/" + std::to_string(Process) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (!directory)
        return -1;
    unsigned long long total = 0;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = tasks + "/" + entry->d_name + "/schedstat";
        if (FILE* file = std::fopen(path.c_str(), "r")) {
            unsigned long long nanoseconds = 0;
            if (std::fscanf(file, "%llu", &nanoseconds) == 1)
                total += nanoseconds;
            std::fclose(file);
        }
    }
    closedir(directory);
    return static_cast<double>(total) / 1e9;
}
