#pragma once

#include <string>

namespace patterns {

// The text of the pattern file FileName, a name in the file system's own bytes, whatever they
// are. Only a regular file is read, opened without waiting, so that a pipe or a device cannot
// hold the caller, and no more of it than a pattern may be. Throws PatternError naming the
// file when it cannot be read or is longer than MaxTextBytes.
std::string ReadPatternFile(const std::string& FileName);

// Writes Text to FileName atomically: into a new file in the same folder, flushed to the disk,
// then renamed over FileName, so that the file is whole or not there, and an old file is
// replaced only once the new one is complete. On failure the old file is left as it was and
// nothing else stays behind. A symbolic link is followed to the file it names, which need
// not exist yet, and stays a link. An old file is replaced only where the saver may write
// it, keeping its owner, group and mode. Throws PatternError naming the file and why, in
// Japanese.
void WritePatternFile(const std::string& FileName, const std::string& Text);

} // namespace patterns
