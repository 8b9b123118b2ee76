// Small file and path utilities of the host: making a directory with its
// parents, joining a directory and a name, writing a buffer to a new file.
#pragma once

#include <cstddef>

// Makes `path` and its missing parents (mode 0700). True when it exists
// as a directory afterwards.
bool path_mkdir(const char* path);

// Writes "dir/name" into `out` (of `size` bytes, cut to fit).
void fill_pathname_join(char* out, const char* dir, const char* name, size_t size);

// Writes the buffer into a new file at `path`. The file must not exist yet
// and the last path element must not be a symbolic link: it is created with
// O_CREAT | O_EXCL | O_NOFOLLOW and mode 0600. True on success.
bool filestream_write_file(const char* path, const void* data, size_t size);

// Opens a new file for writing the same safe way; -1 on failure.
int openNewFile(const char* path);
