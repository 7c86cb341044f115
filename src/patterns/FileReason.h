#pragma once

#include <string>

namespace patterns {

// Why a file could not be read or written, in the words a message box shows: the common
// reasons in Japanese, the C library's text for the rest.
std::string FileReason(int Error);

// A target that is a pipe, a device or a socket, not a file.
inline constexpr const char* NotARegularFile = "普通のファイルではありません";

} // namespace patterns
