// SPDX-License-Identifier: GPL-3.0-or-later
/* Preloaded into a program under test: counts its writes, flushes and renames of files in one
   folder and kills the process at the one the environment names, before it or after it.
     QUENTARO_KILL_DIR   the folder whose files count
     QUENTARO_KILL_AT    the number of the operation to kill at (from 1; 0 or unset: never)
     QUENTARO_KILL_AFTER set: the kill comes after that operation, else before it
   It also stands in for a full disk: while the file that QUENTARO_FULL_WHEN names exists, every
   write to a file of the folder fails with ENOSPC, as on a disk without a free block. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static long g_count;

static int InFolder(const char* path) {
    const char* dir = getenv("QUENTARO_KILL_DIR");
    if (dir == NULL || path == NULL) {
        return 0;
    }
    const size_t n = strlen(dir);
    return strncmp(path, dir, n) == 0 && (path[n] == '/' || path[n] == '\0');
}

static int FdInFolder(int fd) {
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) {
        return 0;
    }
    path[n] = '\0';
    return InFolder(path);
}

/* 1 when this operation is the one to kill at. */
static int Counted(int inFolder) {
    if (!inFolder) {
        return 0;
    }
    const char* at = getenv("QUENTARO_KILL_AT");
    return at != NULL && ++g_count == atol(at);
}

static void Kill(void) {
    kill(getpid(), SIGKILL);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))
#define AROUND(counted, call)                      \
    do {                                           \
        const int hit = (counted);                 \
        const int after = getenv("QUENTARO_KILL_AFTER") != NULL; \
        if (hit && !after) {                       \
            Kill();                                \
        }                                          \
        __typeof__(call) result = (call);          \
        if (hit) {                                 \
            Kill();                                \
        }                                          \
        return result;                             \
    } while (0)

/* 1 when the disk is to be full for this write. */
static int Full(int fd) {
    const char* when = getenv("QUENTARO_FULL_WHEN");
    struct stat st;
    if (when == NULL || stat(when, &st) != 0 || !FdInFolder(fd)) {
        return 0;
    }
    errno = ENOSPC;
    return 1;
}

ssize_t write(int fd, const void* buf, size_t count) {
    if (Full(fd)) {
        return -1;
    }
    AROUND(Counted(FdInFolder(fd)), NEXT(write)(fd, buf, count));
}
ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    if (Full(fd)) {
        return -1;
    }
    AROUND(Counted(FdInFolder(fd)), NEXT(pwrite)(fd, buf, count, offset));
}
ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    if (Full(fd)) {
        return -1;
    }
    AROUND(Counted(FdInFolder(fd)), NEXT(pwrite64)(fd, buf, count, offset));
}
int fsync(int fd) {
    AROUND(Counted(FdInFolder(fd)), NEXT(fsync)(fd));
}
int fdatasync(int fd) {
    AROUND(Counted(FdInFolder(fd)), NEXT(fdatasync)(fd));
}
int rename(const char* from, const char* to) {
    AROUND(Counted(InFolder(from) || InFolder(to)), NEXT(rename)(from, to));
}
int renameat2(int olddir, const char* from, int newdir, const char* to, unsigned flags) {
    AROUND(Counted(InFolder(from) || InFolder(to)), NEXT(renameat2)(olddir, from, newdir, to, flags));
}
