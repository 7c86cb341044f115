#pragma once

// The calls by which the writer makes, flushes and names a file, seen and steered: the test
// executable supplies them in place of the C library's, which they call unless told to fail.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace calls {

// What was called, in order: "fsync", "fchmod", "linkat NAME", "renameat FROM TO", "openat NAME"
// and "openat-unnamed" for a file made without a name, with NAME the last name of each path.
std::vector<std::string> Log();

// Each error is what the next such call gives instead of doing anything; 0 for none.
struct Faults
{
    int Fsync = 0;
    int Linkat = 0;
    int Renameat = 0;
    int Unnamed = 0; // an openat with O_TMPFILE
    int Getrandom = 0;
    int Fchmod = 0;
    bool SameRandom = false; // getrandom fills with 0x5a, once
    bool UnnamedEver = true; // false: every O_TMPFILE open fails with EOPNOTSUPP
    std::function<void()> BeforeFsync = nullptr; // called, once, before the next fsync
};

// Starts a fresh log with these faults; Reset ends them.
void Steer(Faults With);
void Reset();

} // namespace calls
