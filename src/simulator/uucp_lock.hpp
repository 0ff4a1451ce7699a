// SPDX-License-Identifier: GPL-3.0-or-later
// The UUCP lock file (LCK..<device> in the lock folder) that tells other programs a port is taken.
#pragma once

#include <string>
#include <string_view>

namespace ravemo {

// "LCK.." followed by the last part of the device path: /dev/ttyS1 -> LCK..ttyS1.
std::string LockFileName(std::string_view devicePath);

// One lock file of this process. It is removed when the object goes or Remove() is called.
class UucpLock {
  public:
    enum class Result {
        Taken,        // the lock file now names this process
        Skipped,      // the lock folder cannot take a file; the port is held without one
        HeldByOther,  // a lock file names a live process (this one too: a second hold here)
    };

    UucpLock() = default;
    ~UucpLock();
    UucpLock(const UucpLock&) = delete;
    UucpLock& operator=(const UucpLock&) = delete;

    // Creates the lock file of devicePath in lockDir. A lock file left by a process that no
    // longer runs (or one without a readable process id) is replaced.
    Result Take(const std::string& lockDir, std::string_view devicePath);
    // Removes the lock file, but only while it still names this process.
    void Remove();

    // The lock file's path; empty when none is held.
    const std::string& path() const { return m_path; }

  private:
    std::string m_path;
};

}  // namespace ravemo
