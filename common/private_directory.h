// This run's private directory inside the base directory: made with mode
// 0700 under a fresh name, locked for as long as the run uses it, emptied
// and removed on every way out of start-up — also when SIGINT, SIGTERM or
// SIGHUP arrive while it exists. Directories that earlier runs left behind
// (their lock no longer held) are removed before a new one is made.
#pragma once

#include <cstddef>

// Name of the lock file inside every private directory.
inline constexpr const char* kLockFileName = "zorvik.lock";

// Removes the stale private directories in `base`, makes a new one and
// writes its path into `out`; installs the signal handlers of the start-up
// window. False (with errno set) when the directory cannot be made.
bool makePrivateDirectory(const char* base, char* out, size_t size);

// Empties and removes the private directory (when there is one) and puts
// the signal handlers that were there before back.
void removePrivateDirectory();

// Removes every private directory in `base` that was left by a run that no
// longer holds its lock; a directory without a lock file is removed only
// once it is older than `youngSeconds` (it may belong to a run that is just
// starting). Only directories of this user, never through a link.
void removeStalePrivateDirectories(const char* base, int youngSeconds);
