#pragma once

// The file system operations of the configuration store.

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "pkg/cli/error/error.h"

namespace vrn::config {

// "op path: reason" for a failed system call, reason in lower case.
Error OsError(std::string_view op, std::string_view path, int error_number);

// The file at the end of path's symbolic links, path itself when it is no
// link; a link to a missing file gives that file's path, where a write
// creates it. This is the file that WriteFile replaces.
Result<std::string> ResolveLinks(std::string path);

// Creates the directory and its missing parents, each with the given mode.
// An existing directory is left as it is.
Status MakeDirs(const std::string& path, mode_t mode);

// The whole file, or nullopt when it does not exist. A pipe that nobody
// writes to reads as empty.
Result<std::optional<std::string>> ReadFileIfExists(const std::string& path);

// Replaces the file's contents so that a reader, or a crash at any point,
// sees either the old or the new contents whole: the data goes to a
// temporary file (mode 0600) in the same directory, is flushed to disk and
// renamed over the file. Temporary files that earlier saves left behind
// beside it are removed first, so the caller must hold the configuration
// lock, which is taken beside that file too (lock.h). When path is a
// symbolic link its target is replaced and the link kept.
//
// A character device or a pipe (at path or at the end of its links) is
// written in place instead, never replaced; a pipe without a reader fails.
// A block device or a socket fails.
Status WriteFile(const std::string& path, std::string_view data);

// A seam for the tests of a save killed mid-way: when set, WriteFile calls
// it with the temporary file's path once the new contents are on disk and
// before the rename. Null in the programs.
using BeforeRename = void (*)(const std::string& temporary_file);
void SetBeforeRenameForTests(BeforeRename hook);

}  // namespace vrn::config
