// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/desktop_notifier.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

// A service that does not answer within this time counts as none.
constexpr int kReplyTimeoutMs = 5000;

}  // namespace

// Sends the notice and returns before the service replies. Without a session bus the fallback runs
// at once, so done may be called before this function returns.
void DesktopNotifier::notify(const AlertNotice& notice, std::function<void(bool shown)> done) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fallBack(notice, done);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.quentaro.Quentaro"));
    // Id 0 replaces nothing, so each notice gets its own notification; it has no actions, and -1
    // leaves the expiry to the service.
    call << QStringLiteral("Quentaro 95") << 0u << QStringLiteral("org.quentaro.Quentaro") << Q(notice.title)
         << Q(notice.body) << QStringList() << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReplyTimeoutMs), this);
    // The notice and done are captured by copy, since the caller's references may be gone when the
    // reply comes.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notice, done](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    fallBack(notice, done);
                } else {
                    done(true);
                    emit delivered(true);
                }
            });
}

// Without a fallback done gets false. The signal says false even if the fallback showed the
// notice, as it tells only whether the service did.
void DesktopNotifier::fallBack(const AlertNotice& notice, const std::function<void(bool)>& done) {
    done(m_fallback && m_fallback(notice));
    emit delivered(false);
}

}  // namespace quentaro::ui
