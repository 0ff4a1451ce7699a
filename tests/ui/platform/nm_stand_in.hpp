// A NetworkManager on a private bus, as far as the meter talks to it: the active connections and
// their devices as properties, and DeactivateConnection. It answers from a thread of its own, so
// that the meter's blocking calls from the test's thread find it as they would find the real one.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QThread>

#include <map>

namespace quentaro::test {

class NetworkManagerStandIn final : public QDBusVirtualObject {
  public:
    struct Device {
        QString interface;    // ttyUSB2, eth0
        QString ipInterface;  // ppp0; empty when it is the interface itself
        uint metered = 0;     // NMMetered: 1 yes, 3 guess-yes
    };

    static inline const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
    static inline const QString kRoot = QStringLiteral("/org/freedesktop/NetworkManager");

    // Registers the service on a connection of its own to the session bus (the private bus of
    // dbus-run-session); false when it could not.
    bool start() {
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("nm-stand-in"));
        // Registered first: the bus gives the object helpers of its own, which move with it.
        const bool registered = m_bus.isConnected() &&
                                m_bus.registerVirtualObject(kRoot, this, QDBusConnection::SubPath) &&
                                m_bus.registerService(kService);
        moveToThread(&m_thread);
        m_thread.start();
        return registered;
    }
    ~NetworkManagerStandIn() override {
        m_bus.unregisterService(kService);
        m_bus.unregisterObject(kRoot, QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(QStringLiteral("nm-stand-in"));
        m_thread.quit();
        m_thread.wait();
    }

    // An active connection over one device; its path is returned.
    QString activate(const Device& device) {
        QMutexLocker lock(&m_mutex);
        const int n = ++m_count;
        const QString devicePath = kRoot + QStringLiteral("/Devices/") + QString::number(n);
        const QString connectionPath = kRoot + QStringLiteral("/ActiveConnection/") + QString::number(n);
        m_devices[devicePath] = device;
        m_active[connectionPath] = devicePath;
        return connectionPath;
    }
    QStringList deactivated() const {
        QMutexLocker lock(&m_mutex);
        return m_deactivated;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QMutexLocker lock(&m_mutex);
        const QList<QVariant> args = message.arguments();
        if (message.member() == QLatin1String("DeactivateConnection") && args.size() == 1) {
            const QString path = args[0].value<QDBusObjectPath>().path();
            if (m_active.erase(path) == 0) {
                return connection.send(message.createErrorReply(
                    QStringLiteral("org.freedesktop.NetworkManager.ConnectionNotActive"), path));
            }
            m_deactivated << path;
            return connection.send(message.createReply());
        }
        if (message.member() != QLatin1String("Get") || args.size() != 2) {
            return false;
        }
        const std::optional<QVariant> value = property(message.path(), args[1].toString());
        if (!value) {
            return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                            args[1].toString()));
        }
        return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(*value))));
    }

  private:
    std::optional<QVariant> property(const QString& path, const QString& name) const {
        if (path == kRoot && name == QLatin1String("ActiveConnections")) {
            QList<QDBusObjectPath> paths;
            for (const auto& [connection, device] : m_active) {
                paths << QDBusObjectPath(connection);
            }
            return QVariant::fromValue(paths);
        }
        if (const auto a = m_active.find(path); a != m_active.end() && name == QLatin1String("Devices")) {
            return QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(a->second)});
        }
        const auto d = m_devices.find(path);
        if (d == m_devices.end()) {
            return std::nullopt;
        }
        if (name == QLatin1String("Interface")) {
            return d->second.interface;
        }
        if (name == QLatin1String("IpInterface")) {
            return d->second.ipInterface;
        }
        if (name == QLatin1String("Metered")) {
            return d->second.metered;
        }
        return std::nullopt;
    }

    QThread m_thread;
    QDBusConnection m_bus{QString()};
    mutable QMutex m_mutex;
    int m_count = 0;
    std::map<QString, Device> m_devices;
    std::map<QString, QString> m_active;  // active connection -> its device
    QStringList m_deactivated;
};

}  // namespace quentaro::test
