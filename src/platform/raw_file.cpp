// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/raw_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quentaro {

UniqueFd::~UniqueFd() {
    // A negative fd means that nothing is held.
    if (fd >= 0) {
        ::close(fd);
    }
}

bool PReadAll(int fd, char* buf, size_t size, off_t offset, size_t* got) {
    size_t done = 0;
    while (done < size) {
        // Resumes after a short read: if 60 of 100 bytes came, the next call asks for 40 at offset
        // + 60.
        const ssize_t n = ::pread(fd, buf + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // End of file is still success, so the caller must compare *got with size. After an error
        // *got is left unset.
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    *got = done;
    return true;
}

bool PWriteAll(int fd, const char* buf, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, buf + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // The bytes written before the error stay in the file; errno still tells the cause.
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write that takes 0 bytes counts as failure, otherwise the loop could spin without
        // progress.
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The kernel tests for the target and renames in one step, so an existing target is never
    // overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Other errors, EEXIST among them, are final and leave errno for the caller.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without that flag: test first. Only one instance of the meter runs, so
    // nobody creates the name in between.
    struct stat st {};
    // lstat does not follow links, so even a dangling symbolic link counts as a taken name. EEXIST
    // is set by hand to match what renameat2 reports.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    struct stat st {};
    // stat follows symbolic links, so the stamp describes the target file.
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    // Joins seconds and nanoseconds into one number, so 2 s and 5 ns become 2000000005 and changes
    // within the same second can still differ.
    const auto ns = [](const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
    return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), int64_t{st.st_size},
                     ns(st.st_mtim), ns(st.st_ctim)};
}

}  // namespace quentaro
