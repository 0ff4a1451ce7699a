// SPDX-License-Identifier: GPL-3.0-or-later
// Ends the event loop on SIGTERM, SIGINT and SIGHUP, so that these ways out let the port go too.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace ravemo {

// Installs the handlers while it lives (one at a time). A handler may do next to nothing, so it
// writes a byte into a pipe and the event loop quits when the pipe wakes it.
class QuitSignals final : public QObject {
    Q_OBJECT
  public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // Whether a signal asked the program to end; a running pause asks this and ends early.
    static bool Requested();

  private:
    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace ravemo
