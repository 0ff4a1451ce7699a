// SPDX-License-Identifier: GPL-3.0-or-later
// Budget alerts as desktop notifications over D-Bus; the panel icon's message where no
// notification service answers.
#pragma once

#include <QObject>

#include <functional>

#include "records/budget_alerts.hpp"

namespace quentaro::ui {

class DesktopNotifier final : public QObject, public AlertNotifier {
    Q_OBJECT

  public:
    explicit DesktopNotifier(QObject* parent = nullptr) : QObject(parent) {}

    // The way out when the service does not answer: true when it showed the notice.
    void setFallback(std::function<bool(const AlertNotice&)> fallback) { m_fallback = std::move(fallback); }
    // Sends the notice without waiting: the session goes on while the service answers; done
    // learns whether the service or the fallback showed it.
    void notify(const AlertNotice& notice, std::function<void(bool shown)> done) override;

  signals:
    // The notice reached the service, or went to the fallback (or nowhere) after it failed.
    void delivered(bool byService);

  private:
    void fallBack(const AlertNotice& notice, const std::function<void(bool)>& done);

    std::function<bool(const AlertNotice&)> m_fallback;
};

}  // namespace quentaro::ui
