// Small file and path utilities of the host: making a directory with its
// parents, joining a directory and a name, writing a buffer to a new file,
// and the cause of a failure in words.
#pragma once

#include <cstddef>

// Makes `path` and its missing parents (mode 0700). True when it exists
// as a directory afterwards.
bool path_mkdir(const char* path);

// Writes "dir/name" into `out` (of `size` bytes, cut to fit).
void fill_pathname_join(char* out, const char* dir, const char* name, size_t size);

// Writes the buffer into a new file at `path`. The file must not exist yet
// and the last path element must not be a symbolic link: it is created with
// O_CREAT | O_EXCL | O_NOFOLLOW and mode 0600. True on success; on failure
// a partly written file is removed again and errno tells why.
bool filestream_write_file(const char* path, const void* data, size_t size);

// Writes all `size` bytes to `fd`, going on after interruptions; false
// (errno set, ENOSPC for a write that stopped short) when that fails.
bool writeAll(int fd, const void* data, size_t size);

// What a failed call's errno says, for messages: "disk full" for ENOSPC,
// else the system's text.
const char* failureCause(int error);

// Opens a new file for writing the same safe way; -1 on failure.
int openNewFile(const char* path);
