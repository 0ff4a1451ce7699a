// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop session's manager speaks to the meter over an ICE connection (through Qt's xcb
// platform). When that connection breaks (the manager crashed or was restarted), libICE's own
// handler prints a line and ends the process with exit(1): the running session would never be
// booked. This one takes its place: it quiets the broken connection, and the meter books the
// running session and goes on without session management.
#pragma once

#include <functional>

namespace quentaro::ui {

// Installs the handler for the whole process. onLost runs from the event loop, once for each
// connection that broke, after the handler has returned to libICE.
void WatchSessionManagerLoss(std::function<void()> onLost);

// What the handler does with the broken connection's socket fd: it is replaced by a descriptor
// that never becomes readable, so that the socket notifier on it goes quiet instead of firing
// at end-of-file forever, and the later close of the connection closes that descriptor. Then
// onLost is queued. False when the descriptor could not be replaced (it then stays as it was).
bool HandleBrokenSessionManagerConnection(int fd);

}  // namespace quentaro::ui
