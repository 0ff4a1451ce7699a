/*
 * Looks for a metered link by walking from NetworkManager's active connections to their devices,
 * and stops at the first metered one. Each step is a blocking property read through Property, and
 * PathList turns the object paths it returns into a list. Without a bus or a list of active
 * connections the answer is returned as it was built; a later failed read skips just that
 * connection or device.
 */
#include "ui/platform/nm_metered_links.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QList>
#include <QString>

namespace quentaro::ui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// The answer comes within the one-second tick or not at all: a hanging bus must not freeze the
// clock.
constexpr int kTimeoutMs = 300;

// NMMetered: 1 yes, 3 guess-yes.
constexpr uint kMeteredYes = 1;
constexpr uint kMeteredGuessYes = 3;

// An error, a timeout and a reply without arguments all give nullopt, so that callers can tell a
// failed read from an empty value.
std::optional<QVariant> Property(const QDBusConnection& bus, const QString& path, const QString& interface,
                                 const QString& name) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, path, kPropertiesInterface, QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // Get wraps the property in a D-Bus variant, which is taken off here so that callers convert
    // the value itself.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QList<QDBusObjectPath> PathList(const QVariant& value) {
    QList<QDBusObjectPath> paths;
    // The array can arrive still marshalled or already converted. A value of another type ends as
    // an empty list, so the loops in query simply do not run.
    if (value.canConvert<QDBusArgument>()) {
        value.value<QDBusArgument>() >> paths;
    } else {
        paths = value.value<QList<QDBusObjectPath>>();
    }
    return paths;
}

}  // namespace

MeteredLinks::Answer NetworkManagerMeteredLinks::query() {
    const QDBusConnection bus = QDBusConnection::systemBus();
    Answer answer;
    if (!bus.isConnected()) {
        return answer;
    }
    const std::optional<QVariant> active = Property(bus, QStringLiteral("/org/freedesktop/NetworkManager"),
                                                    kService, QStringLiteral("ActiveConnections"));
    if (!active) {
        return answer;
    }
    // The service has answered, so this stays true even when no metered device follows.
    answer.available = true;
    const QString activeInterface = kService + QStringLiteral(".Connection.Active");
    const QString deviceInterface = kService + QStringLiteral(".Device");
    for (const QDBusObjectPath& connection : PathList(*active)) {
        const std::optional<QVariant> devices =
            Property(bus, connection.path(), activeInterface, QStringLiteral("Devices"));
        if (!devices) {
            continue;
        }
        for (const QDBusObjectPath& device : PathList(*devices)) {
            const std::optional<QVariant> metered =
                Property(bus, device.path(), deviceInterface, QStringLiteral("Metered"));
            // A reading of 1 or 3 counts as metered; 0, 2, 4 and a failed read move on to the next
            // device.
            if (!metered || (metered->toUInt() != kMeteredYes && metered->toUInt() != kMeteredGuessYes)) {
                continue;
            }
            // The IP interface carries the traffic (ppp0 of a modem whose device is ttyUSB2).
            std::optional<QVariant> name =
                Property(bus, device.path(), deviceInterface, QStringLiteral("IpInterface"));
            if (!name || name->toString().isEmpty()) {
                name = Property(bus, device.path(), deviceInterface, QStringLiteral("Interface"));
            }
            answer.meteredInterface = name ? name->toString().toStdString() : std::string();
            return answer;
        }
    }
    return answer;
}

}  // namespace quentaro::ui
