// Time and peak memory of a file manager's thumbnail: PROGRAM --thumbnail run as a child
// process, for the largest pattern (60 x 60, half its cells alive, at random) and a glider, at
// the sizes the desktop's thumbnail cache asks for, beside the floor of PROGRAM --version. Each
// is run RUNS times, from just before the fork to the child's end, its peak resident memory
// from wait4; the median time, as a multiple of the floor's too, and the largest peak are
// reported.
//
//   thumbnail_time RUNS PROGRAM
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string DenseField()
{
    std::mt19937 random(1);
    std::string text = "x = 60, y = 60, rule = B3/S23\n";
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x)
            text += random() % 2 ? 'o' : 'b';
        text += y < 59 ? "$\n" : "!\n";
    }
    return text;
}

struct Run
{
    double Milliseconds;
    long PeakKiB;
    bool Ok;
};

// Size 0: the floor, PROGRAM --version, which loads the same libraries and draws nothing.
Run Once(const std::string& Program, const std::string& In, const std::string& Out, int Size)
{
    const auto started = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string size = std::to_string(Size);
        if (Size == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::execl(Program.c_str(), Program.c_str(), "--version", static_cast<char*>(nullptr));
        }
        ::execl(Program.c_str(), Program.c_str(), "--thumbnail", In.c_str(), Out.c_str(),
                size.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    return {ms, usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

} // namespace

int main(int Argc, char** Argv)
{
    if (Argc != 3) {
        std::fprintf(stderr, "usage: thumbnail_time RUNS PROGRAM\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(Argv[1]));
    const std::string program = Argv[2];
    // No display: the thumbnail must not need one.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::string folder = (fs::temp_directory_path() / "raifu-thumbnail-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return 1;
    const std::pair<const char*, std::string> patterns[] = {
        {"60 x 60", DenseField()}, {"glider", "x = 3, y = 3\nbo$2bo$3o!\n"}};
    int failed = 0;
    std::vector<double> floor;
    for (int i = 0; i < runs; ++i)
        floor.push_back(Once(program, "", "", 0).Milliseconds);
    std::sort(floor.begin(), floor.end());
    const double floorMs = floor[floor.size() / 2];
    std::printf("floor (--version): %.1f ms (median of %d)\n", floorMs, runs);
    for (const auto& [name, text] : patterns) {
        const std::string in = folder + "/in.rle", out = folder + "/out.png";
        std::ofstream(in, std::ios::binary) << text;
        for (const int size : {128, 256, 512, 1024}) {
            std::vector<double> times;
            long peak = 0;
            for (int i = 0; i < runs; ++i) {
                const Run run = Once(program, in, out, size);
                failed += run.Ok ? 0 : 1;
                times.push_back(run.Milliseconds);
                peak = std::max(peak, run.PeakKiB);
            }
            std::sort(times.begin(), times.end());
            const double median = times[times.size() / 2];
            std::printf("%-8s at %4d px: %6.1f ms (%.2f x the floor), peak %ld KiB, %ju bytes\n",
                        name, size, median, median / floorMs, peak,
                        static_cast<std::uintmax_t>(fs::file_size(out)));
        }
    }
    fs::remove_all(folder);
    return failed == 0 ? 0 : 1;
}
