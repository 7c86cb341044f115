#pragma once

#include <string>

namespace patterns {

// The text of the pattern file FileName, a name in the file system's own bytes, whatever they
// are. Only a regular file is read, opened without waiting, so that a pipe or a device cannot
// hold the caller, and no more of it than a pattern may be. Throws PatternError naming the
// file when it cannot be read or is longer than MaxTextBytes.
std::string ReadPatternFile(const std::string& FileName);

} // namespace patterns
