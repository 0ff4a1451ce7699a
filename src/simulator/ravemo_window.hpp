// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's window Ravemo: its controls, menu and timer, handing every event to Simulator.
#pragma once

#include <QLocale>
#include <QMainWindow>
#include <QString>
#include <QTime>

#include <chrono>
#include <functional>
#include <string>

#include "simulator/busy_wait.hpp"
#include "simulator/simulator.hpp"

class QLabel;
class QLineEdit;

namespace ravemo {

struct RavemoOptions {
    QString comNr;  // the text of ComNr at start
    std::string lockDir = kDefaultLockDir;
    // Freezes the thread for the given time.
    std::function<void(std::chrono::milliseconds)> pause = [](std::chrono::milliseconds ms) {
        SteadyWaitClock clock;
        BusyWait(ms, clock);
    };
    std::function<QTime()> now = &QTime::currentTime;
    QLocale locale = QLocale::system();  // gives the long time of Zeiten
};

class Ravemo final : public QMainWindow {
    Q_OBJECT
  public:
    explicit Ravemo(RavemoOptions options, QWidget* parent = nullptr);

  public slots:
    void ComActionClick();
    void SperreTimer();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowState();

    Simulator m_simulator;
    std::function<void(std::chrono::milliseconds)> m_pause;
    std::function<QTime()> m_now;
    QLocale m_locale;
    QLabel* m_comStat = nullptr;
    QLabel* m_zeiten = nullptr;
    QLabel* m_sperrt = nullptr;
    QLineEdit* m_comNr = nullptr;
};

}  // namespace ravemo
