#pragma once

#include <string>

namespace patterns {

// Why a file could not be read or written, in the words a message box shows: the common
// reasons in their own words, any other as an error of its symbolic name (EIO), never in the
// C library's English.
std::string FileReason(int Error);

// A target that is a pipe, a device or a socket, not a file.
inline constexpr const char* NotARegularFile = "普通のファイルではありません";

} // namespace patterns
