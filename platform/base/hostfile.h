#pragma once
// Whole files on host paths, for stores that the platform keeps of its own (the registry, ini files): read at
// once, and replaced so that a crash during a write leaves either the old or the new contents, never a mix.

#include <string>

// False when the file cannot be read; a missing file is reported through missing (when given) and gives false.
bool ReadHostFile(const std::string& path, std::string& bytes, bool* missing = nullptr);

// Writes a new file beside the target, flushes it to the disk and renames it over the target. The folder must
// exist. A new target gets newFileMode; a replaced one keeps its mode. False (with errno set) when any step
// fails; the target is then untouched.
bool ReplaceHostFile(const std::string& path, const std::string& bytes, int newFileMode = 0600);

// A stamp that changes whenever the file is replaced or written: modification time and size. 0 when missing.
struct HostFileStamp {
  long long seconds = 0;
  long long nanoseconds = 0;
  long long size = -1;
  friend bool operator==(const HostFileStamp&, const HostFileStamp&) = default;
};
HostFileStamp GetHostFileStamp(const std::string& path);
