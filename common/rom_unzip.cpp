// Extracting the asset archive with minizip.
//
// Member names come from the archive, so they are checked before they
// become paths: an absolute name, a ".." element or a backslash is refused
// and ends the extraction. Files are created new (never through an existing
// file or link). minizip reports a damaged member's checksum only when the
// member is closed, so that result is checked too. A member that could not
// be written whole, or whose checksum fails, is removed again.
#include "common/zorvik.h"

#include "common/file_utils.h"
#include "common/logger.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <minizip/unzip.h>
#include <unistd.h>

namespace {

bool safeMemberName(const char* name) {
    if (name[0] == 0 || name[0] == '/') return false;
    if (std::strchr(name, '\\') != nullptr) return false;
    for (const char* p = name; *p != 0;) {
        const char* end = std::strchr(p, '/');
        const size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (length == 2 && p[0] == '.' && p[1] == '.') return false;
        if (end == nullptr) break;
        p = end + 1;
    }
    return true;
}

// Copies the open member into a new file; 0 or -1. A file that could not
// be written whole is removed again.
int extractMember(unzFile zip, const char* target) {
    const int fd = openNewFile(target);
    if (fd < 0) {
        log_error("could not open destination file %s: %s\n", target, failureCause(errno));
        return -1;
    }
    static char buffer[8192];
    for (;;) {
        const int read = unzReadCurrentFile(zip, buffer, sizeof buffer);
        if (read == 0) break;
        if (read < 0) {
            log_error("error %d\n", read);
            close(fd);
            unlink(target);
            return -1;
        }
        if (!writeAll(fd, buffer, static_cast<size_t>(read))) {
            log_error("could not write %s: %s\n", target, failureCause(errno));
            close(fd);
            unlink(target);
            return -1;
        }
    }
    if (close(fd) != 0) {
        log_error("could not write %s: %s\n", target, failureCause(errno));
        unlink(target);
        return -1;
    }
    return 0;
}

} // namespace

int rom_unzip(const char* path, const char* dir) {
    path_mkdir(dir);
    unzFile zip = unzOpen(path);
    if (zip == nullptr) {
        log_error("<%s> not found\n", path);
        return -1;
    }
    unz_global_info global{};
    if (unzGetGlobalInfo(zip, &global) != UNZ_OK) {
        log_error("could not read file global info\n");
        unzClose(zip);
        return -1;
    }
    for (uLong i = 0; i < global.number_entry;) {
        char name[257];
        unz_file_info info{};
        if (unzGetCurrentFileInfo(zip, &info, name, 256, nullptr, 0, nullptr, 0) != UNZ_OK) {
            log_error("could not read file info\n");
            unzClose(zip);
            return -1;
        }
        name[256] = 0;
        if (!safeMemberName(name)) {
            log_error("unsafe member name in archive: %s\n", name);
            unzClose(zip);
            return -1;
        }
        char target[4096];
        fill_pathname_join(target, dir, name, sizeof target);
        const size_t length = std::strlen(name);
        if (name[length - 1] == '/') {
            log_debug("dir:%s\n", name);
            path_mkdir(target);
        } else {
            log_debug("file:%s\n", name);
            if (unzOpenCurrentFile(zip) != UNZ_OK) {
                log_error("could not open file\n");
                unzClose(zip);
                return -1;
            }
            if (extractMember(zip, target) != 0) {
                unzCloseCurrentFile(zip);
                unzClose(zip);
                return -1;
            }
            const int closed = unzCloseCurrentFile(zip);
            if (closed != UNZ_OK) {
                log_error("error %d\n", closed);
                unlink(target); // its content does not match its checksum
                unzClose(zip);
                return -1;
            }
        }
        i += 1;
        if (i < global.number_entry && unzGoToNextFile(zip) != UNZ_OK) {
            log_error("cound not read next file\n");
            unzClose(zip);
            return -1;
        }
    }
    unzClose(zip);
    unlink(path);
    return 0;
}
