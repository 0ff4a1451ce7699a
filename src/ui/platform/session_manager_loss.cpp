// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/session_manager_loss.hpp"

// Qt's headers come before the X11 ones, which define Status and Bool as macros.
#include <QCoreApplication>
#include <QMetaObject>

#include <X11/ICE/ICElib.h>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <utility>

namespace quentaro::ui {
namespace {

std::function<void()>& LostCallback() {
    static std::function<void()> callback;
    return callback;
}

extern "C" void OnIceIoError(IceConn connection) {
    HandleBrokenSessionManagerConnection(IceConnectionNumber(connection));
}

}  // namespace

bool HandleBrokenSessionManagerConnection(int fd) {
    // An event counter at zero is never readable; it takes the socket's number, so that nothing
    // else can reuse that number while Qt's notifier and libICE still hold it.
    const int quiet = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    bool replaced = false;
    if (quiet >= 0) {
        replaced = fd >= 0 && ::dup3(quiet, fd, O_CLOEXEC) == fd;
        ::close(quiet);
    }
    // Not inside libICE's call: the booking writes files and may report, and libICE goes on with
    // the connection's bookkeeping once this returns.
    if (LostCallback() && QCoreApplication::instance() != nullptr) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), LostCallback(), Qt::QueuedConnection);
    }
    return replaced;
}

void WatchSessionManagerLoss(std::function<void()> onLost) {
    LostCallback() = std::move(onLost);
    IceSetIOErrorHandler(OnIceIoError);
}

}  // namespace quentaro::ui
