#include "SystemCalls.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace calls {
namespace {

std::mutex Guard;
std::vector<std::string> Calls;
Faults Now;
bool Steering = false;

template <class F> F Real(const char* Name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, Name));
}

std::string LastName(const char* Path)
{
    const char* slash = std::strrchr(Path, '/');
    return slash ? slash + 1 : Path;
}

// The fault for this call (none for a null Fault), taken once; records the call.
int Take(int Faults::*Fault, std::string Call)
{
    const std::lock_guard lock(Guard);
    if (!Steering)
        return 0;
    Calls.push_back(std::move(Call));
    return Fault ? std::exchange(Now.*Fault, 0) : 0;
}

int Fail(int Error)
{
    errno = Error;
    return -1;
}

} // namespace

std::vector<std::string> Log()
{
    const std::lock_guard lock(Guard);
    return Calls;
}

void Steer(Faults With)
{
    const std::lock_guard lock(Guard);
    Calls.clear();
    Now = std::move(With);
    Steering = true;
}

void Reset()
{
    const std::lock_guard lock(Guard);
    Steering = false;
    Now = {};
}

} // namespace calls

using namespace calls;

extern "C" int fsync(int File)
{
    std::function<void()> before;
    {
        const std::lock_guard lock(Guard);
        if (Steering)
            before = std::exchange(Now.BeforeFsync, nullptr);
    }
    if (before)
        before();
    if (const int error = Take(&Faults::Fsync, "fsync"))
        return Fail(error);
    return Real<int (*)(int)>("fsync")(File);
}

extern "C" int linkat(int FromFolder, const char* From, int ToFolder, const char* To, int Flags)
{
    if (const int error = Take(&Faults::Linkat, "linkat " + LastName(To)))
        return Fail(error);
    return Real<int (*)(int, const char*, int, const char*, int)>("linkat")(FromFolder, From,
                                                                            ToFolder, To, Flags);
}

extern "C" int renameat(int FromFolder, const char* From, int ToFolder, const char* To)
{
    if (const int error =
            Take(&Faults::Renameat, "renameat " + LastName(From) + " " + LastName(To)))
        return Fail(error);
    return Real<int (*)(int, const char*, int, const char*)>("renameat")(FromFolder, From, ToFolder,
                                                                         To);
}

extern "C" int openat(int Folder, const char* Path, int Flags, ...)
{
    mode_t mode = 0;
    if ((Flags & O_CREAT) || (Flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, Flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    if ((Flags & O_TMPFILE) == O_TMPFILE) {
        if (const int error = Take(&Faults::Unnamed, "openat-unnamed"))
            return Fail(error);
        bool never = false;
        {
            const std::lock_guard lock(Guard);
            never = Steering && !Now.UnnamedEver;
        }
        if (never)
            return Fail(EOPNOTSUPP);
    } else if (Flags & O_CREAT) {
        Take(nullptr, "openat " + LastName(Path));
    }
    return Real<int (*)(int, const char*, int, ...)>("openat")(Folder, Path, Flags, mode);
}

extern "C" ssize_t getrandom(void* Buffer, size_t Length, unsigned int Flags)
{
    bool same = false;
    {
        const std::lock_guard lock(Guard);
        same = Steering && std::exchange(Now.SameRandom, false);
    }
    if (same) {
        std::memset(Buffer, 0x5a, Length);
        return static_cast<ssize_t>(Length);
    }
    if (const int error = Take(&Faults::Getrandom, "getrandom"))
        return Fail(error);
    return Real<ssize_t (*)(void*, size_t, unsigned int)>("getrandom")(Buffer, Length, Flags);
}

extern "C" int fchmod(int File, mode_t Mode)
{
    if (const int error = Take(&Faults::Fchmod, "fchmod"))
        return Fail(error);
    return Real<int (*)(int, mode_t)>("fchmod")(File, Mode);
}
