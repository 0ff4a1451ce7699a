// SPDX-License-Identifier: GPL-3.0-or-later
// Child processes for the platform tests: one that holds something until released, one that
// answers a question by its exit status, and the id of a process that no longer exists.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace quentaro::test {

inline constexpr int kChildTimeoutMs = 10000;

// Waits for a child to end, at most kChildTimeoutMs; a child that overstays is killed. Gives the
// exit status, or -1 when the child did not end by itself.
inline int WaitChild(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kChildTimeoutMs);
    int status = 0;
    while (true) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (r < 0) {
            return -1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        const timespec pause{0, 2'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

// Runs body in a forked child and gives its result (0..255) as the exit status, -1 on failure.
inline int RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        ::_exit(body());
    }
    return WaitChild(pid);
}

// A forked child that runs setup (which takes hold of something), reports success, and keeps
// holding until release() or the destructor; the child ends when its pipe closes.
class HoldingChild {
  public:
    explicit HoldingChild(const std::function<bool()>& setup) {
        int ready[2];
        int hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0) {
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const char ok = setup() ? '1' : '0';
            [[maybe_unused]] const ssize_t w = ::write(ready[1], &ok, 1);
            char c;
            while (::read(hold[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        m_hold = hold[1];
        pollfd p{ready[0], POLLIN, 0};
        char answer = '0';
        if (m_pid > 0 && ::poll(&p, 1, kChildTimeoutMs) == 1 && ::read(ready[0], &answer, 1) == 1) {
            m_holding = answer == '1';
        }
        ::close(ready[0]);
    }
    ~HoldingChild() { release(); }
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    bool holding() const { return m_holding; }

    void release() {
        if (m_hold >= 0) {
            ::close(m_hold);
            m_hold = -1;
        }
        if (m_pid > 0) {
            WaitChild(m_pid);
            m_pid = -1;
        }
        m_holding = false;
    }

  private:
    pid_t m_pid = -1;
    int m_hold = -1;
    bool m_holding = false;
};

// The id of a process that has just ended and been collected.
inline pid_t StalePid() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

}  // namespace quentaro::test
