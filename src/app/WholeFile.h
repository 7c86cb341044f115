#pragma once

#include <string>

// The field's text saved to a file for Ctrl+S (patterns::ReadPatternFile reads one back).
// Write throws an Exception whose message names the file and the reason.
namespace WholeFile {

// Writes Text to FileName atomically: into a new file in the same folder, flushed to the disk,
// then renamed over FileName, so that the file is whole or not there, and an old file is
// replaced only once the new one is complete. On failure the old file is left as it was and
// nothing else stays behind. A symbolic link is followed to the file it names, which need
// not exist yet, and stays a link. An old file is replaced only where the saver may write
// it, keeping its owner, group and mode. The message names the file and why, in Japanese.
void Write(const std::string& FileName, const std::string& Text);

// The folder of a file name, for the next dialog; empty when it names none or none that
// exists.
std::string ExistingFolderOf(const std::string& FileName);

} // namespace WholeFile
