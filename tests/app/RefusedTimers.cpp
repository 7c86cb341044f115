#include "RefusedTimers.h"

#include <cerrno>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

bool Refused = false;

} // namespace

TRefusedTimers::TRefusedTimers()
{
    Refused = true;
}

TRefusedTimers::~TRefusedTimers()
{
    Refused = false;
}

// Defined in the test program, this takes the place of the C library's function for every
// call linked into it, the component library's timers included; otherwise it asks the kernel
// as the C library does.
extern "C" int timerfd_create(clockid_t Clock, int Flags) noexcept
{
    if (Refused) {
        errno = EMFILE;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_timerfd_create, Clock, Flags));
}
