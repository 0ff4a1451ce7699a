// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/quit_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

namespace ravemo {

namespace {

// A signal handler reaches nothing but these: they are the one place with program-wide state.
volatile std::sig_atomic_t g_requested = 0;
// The write end of the pipe, or -1 while there is none; the handler then only sets the flag.
volatile std::sig_atomic_t g_writeFd = -1;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnQuitSignal(int) {
    // write() may change errno, and the interrupted code may be about to read its own.
    const int savedErrno = errno;
    g_requested = 1;
    const char byte = 'q';
    if (g_writeFd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(g_writeFd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    g_requested = 0;
    // Neither end may block: the handler could meet a full pipe, and the drain loop below stops
    // when an empty one returns an error. Without a pipe no handler is installed, and the signals
    // keep their former effect.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    // Set before the handlers go in, so that the first signal already finds its pipe.
    g_writeFd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buf[16];
        while (::read(m_pipe[0], buf, sizeof buf) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int sig : kSignals) {
        ::sigaction(sig, &sa, nullptr);
    }
}

QuitSignals::~QuitSignals() {
    // The default action returns before the descriptor goes, so that no handler writes to a closed
    // number.
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (const int sig : kSignals) {
        ::sigaction(sig, &sa, nullptr);
    }
    g_writeFd = -1;
    // The notifier goes before the descriptor it watches is closed.
    delete m_notifier;
    m_notifier = nullptr;
    for (int& fd : m_pipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

bool QuitSignals::Requested() {
    return g_requested != 0;
}

}  // namespace ravemo
