// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/desktop_limit_actions.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

// Carries out a time limit's actions over two D-Bus connections: the countdown notification goes
// to the session bus, questions about links and their ending go to NetworkManager on the system
// bus. Notification calls are asynchronous, and one remembered id ties together showing,
// replacing, closing and the button's signal. NetworkManager calls block with a short timeout,
// because their callers need the answer as a return value. A link is found by walking from the
// active connections to their devices, and the path found is what gets deactivated. Job control
// and reporting are passed straight on.
const QString kNm = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNmPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
// Sent as the action's key and compared when the button's signal comes back, so both uses must
// share this one value.
const QString kHoldKey = QStringLiteral("halten");
// NetworkManager answers at once or is not there; the clock must not stand still for it.
constexpr int kNmTimeoutMs = 1000;
// May be longer than the NetworkManager timeout because these calls are asynchronous and hold
// nothing up.
constexpr int kNotifyTimeoutMs = 5000;
// NMMetered: 1 yes, 3 guess-yes.
constexpr uint kMeteredYes = 1;
constexpr uint kMeteredGuessYes = 3;

// Reads one property with a blocking call. An error, a timeout or an empty reply all give nullopt,
// so callers can't tell a missing service from a missing property.
std::optional<QVariant> Property(const QDBusConnection& bus, const QString& path, const QString& interface,
                                 const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(kNm, path, kProperties, QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kNmTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // Get wraps its result in a D-Bus variant; both layers are taken off here so that callers see
    // the plain value.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

// Turns a property value into object paths; a failed reading gives an empty list, so loops over it
// simply do not run.
QList<QDBusObjectPath> PathList(const std::optional<QVariant>& value) {
    QList<QDBusObjectPath> paths;
    if (!value) {
        return paths;
    }
    // An array inside a variant arrives still marshalled and has to be streamed out; a value that
    // is already a list is taken directly.
    if (value->canConvert<QDBusArgument>()) {
        value->value<QDBusArgument>() >> paths;
    } else {
        paths = value->value<QList<QDBusObjectPath>>();
    }
    return paths;
}

}  // namespace

DesktopLimitActions::DesktopLimitActions(QDBusConnection system, QDBusConnection session, QObject* parent)
    : QObject(parent), m_system(std::move(system)), m_session(std::move(session)) {
    // Signals are matched to slots by these signature strings, so the slots' parameter types must
    // stay those the D-Bus signals carry.
    m_session.connect(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
    m_session.connect(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("NotificationClosed"),
                      this, SLOT(onNotificationClosed(uint, uint)));
}

// Shows the countdown or updates it in place. Until the first call's reply brings an id, further
// warnings are dropped; otherwise each would open a notification of its own.
void DesktopLimitActions::warn(const std::string& title, const std::string& body, int secondsLeft) {
    if (m_waitingForId || !m_session.isConnected()) {
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.quentaro.Quentaro"));
    // Urgency 2 is critical. The hint must travel as a byte, hence the uchar; a plain int would
    // have another D-Bus type.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(2)));
    // The countdown stays until it is over or held; the meter takes it away itself.
    const int expireMs = (secondsLeft + 1) * 1000;
    // An id of 0 asks for a new notification, any other replaces that one. Actions are pairs of
    // key and label. With 30 seconds left the expiry is 31000 ms, one second past the end.
    call << QStringLiteral("Quentaro 95") << m_notificationId << QStringLiteral("org.quentaro.Quentaro")
         << Q(title) << Q(body) << QStringList{kHoldKey, tr("Verbindung halten")} << hints << expireMs;
    // A replacement keeps its id, so the reply has nothing new to tell and is not watched.
    if (m_notificationId != 0) {
        m_session.asyncCall(call, kNotifyTimeoutMs);
        return;
    }
    m_waitingForId = true;
    auto* watcher = new QDBusPendingCallWatcher(m_session.asyncCall(call, kNotifyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // Cleared before the error check: after a failed call the id stays 0 and the next warning
        // tries afresh.
        m_waitingForId = false;
        const QDBusPendingReply<uint> reply = *w;
        if (!reply.isError()) {
            m_notificationId = reply.value();
        }
    });
}

void DesktopLimitActions::withdrawWarning() {
    if (m_notificationId == 0) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications,
                                                       QStringLiteral("CloseNotification"));
    call << m_notificationId;
    m_session.asyncCall(call, kNotifyTimeoutMs);
    // Forgotten at once, so the service's later closed signal no longer matches and the next
    // warning opens a new notification.
    m_notificationId = 0;
}

// The service's signals also concern other programs' notifications, so both the id and the key
// must match.
void DesktopLimitActions::onActionInvoked(uint id, const QString& key) {
    if (id != 0 && id == m_notificationId && key == kHoldKey) {
        emit holdRequested();
    }
}

void DesktopLimitActions::onNotificationClosed(uint id, uint reason) {
    (void)reason;
    if (id == m_notificationId) {
        // Closed by the user or the service: the next second shows the countdown anew.
        m_notificationId = 0;
    }
}

// Returns the path of the first active connection with a matching device. A metered source matches
// by the device's flag, other kinds by interface name. Failed readings count as no match.
std::optional<QString> DesktopLimitActions::activeConnectionOf(const PortSource& source) {
    if (!m_system.isConnected()) {
        return std::nullopt;
    }
    const QString activeInterface = kNm + QStringLiteral(".Connection.Active");
    const QString deviceInterface = kNm + QStringLiteral(".Device");
    const QString wanted = Q(source.name);
    for (const QDBusObjectPath& connection :
         PathList(Property(m_system, kNmPath, kNm, QStringLiteral("ActiveConnections")))) {
        for (const QDBusObjectPath& device :
             PathList(Property(m_system, connection.path(), activeInterface, QStringLiteral("Devices")))) {
            if (source.kind == PortSource::Kind::Metered) {
                const std::optional<QVariant> metered =
                    Property(m_system, device.path(), deviceInterface, QStringLiteral("Metered"));
                // A value of 3 matches like 1; a 2 falls through to the next device.
                if (metered && (metered->toUInt() == kMeteredYes || metered->toUInt() == kMeteredGuessYes)) {
                    return connection.path();
                }
                continue;
            }
            // A modem's device is ttyUSB2, the traffic runs over its IP interface ppp0.
            for (const QString& name : {QStringLiteral("IpInterface"), QStringLiteral("Interface")}) {
                const std::optional<QVariant> value = Property(m_system, device.path(), deviceInterface, name);
                if (value && value->toString() == wanted) {
                    return connection.path();
                }
            }
        }
    }
    return std::nullopt;
}

// Kind Device is turned down before any bus call is made.
bool DesktopLimitActions::managesLink(const PortSource& source) {
    return source.kind != PortSource::Kind::Device && activeConnectionOf(source).has_value();
}

// Looks the connection up anew, so a link that has gone meanwhile gives NotManaged, not Failed.
LimitActions::LinkEnd DesktopLimitActions::endLink(const PortSource& source) {
    const std::optional<QString> connection = activeConnectionOf(source);
    if (!connection) {
        return LinkEnd::NotManaged;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kNm, kNmPath, kNm, QStringLiteral("DeactivateConnection"));
    call << QVariant::fromValue(QDBusObjectPath(*connection));
    const QDBusMessage reply = m_system.call(call, QDBus::Block, kNmTimeoutMs);
    // Ended means that NetworkManager answered without an error; an error or a timeout gives
    // Failed.
    return reply.type() == QDBusMessage::ReplyMessage ? LinkEnd::Ended : LinkEnd::Failed;
}

bool DesktopLimitActions::jobRunning(const JobHandle& job) {
    return IsJobActive(job);
}

void DesktopLimitActions::signalJob(const JobHandle& job, int signal) {
    SignalJobGroup(job, signal);
}

void DesktopLimitActions::report(const std::string& text) {
    // Calling an empty std::function would throw, so without a reporter the text is dropped.
    if (m_reporter) {
        m_reporter(text);
    }
}

}  // namespace quentaro::ui
