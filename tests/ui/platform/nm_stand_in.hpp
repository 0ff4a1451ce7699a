// SPDX-License-Identifier: GPL-3.0-or-later
// A NetworkManager on a private bus, as far as the meter talks to it: the active connections and
// their devices as properties (Get and GetAll), their changes as PropertiesChanged signals, and
// DeactivateConnection. It answers from a thread of its own, so that the meter's calls from the
// test's thread find it as they would find the real one; it can answer late, not at all, stop and
// start again under a new unique name with the connections it had.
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
#include <QVariantMap>

#include <atomic>
#include <map>
#include <optional>

namespace quentaro::test {

class NetworkManagerStandIn final : public QDBusVirtualObject {
  public:
    struct Device {
        QString interface;    // ttyUSB2, eth0
        QString ipInterface;  // ppp0; empty when it is the interface itself
        uint metered = 0;     // NMMetered: 1 yes, 2 no, 3 guess-yes
    };

    static inline const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
    static inline const QString kRoot = QStringLiteral("/org/freedesktop/NetworkManager");
    static inline const QString kActive = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
    static inline const QString kDevice = QStringLiteral("org.freedesktop.NetworkManager.Device");

    NetworkManagerStandIn() { m_thread.start(); }
    ~NetworkManagerStandIn() override {
        stop();
        m_thread.quit();
        m_thread.wait();
    }

    // Registers the service on a connection of its own to the session bus (the private bus of
    // dbus-run-session); false when it could not. Each start is a new NetworkManager process to
    // the bus: a new unique name, as after a restart.
    bool start() {
        bool registered = false;
        inOwnThread([this, &registered] {
            m_name = QStringLiteral("nm-stand-in-") + QString::number(++m_starts);
            m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name);
            registered = m_bus.isConnected() && m_bus.registerVirtualObject(kRoot, this, QDBusConnection::SubPath) &&
                         m_bus.registerService(kService);
        });
        // Registered first: the bus gives the object helpers of its own, which move with it.
        if (thread() != &m_thread) {
            moveToThread(&m_thread);
        }
        return registered;
    }
    // Gone from the bus, as when it is stopped or killed; its connections stay as they were.
    void stop() {
        inOwnThread([this] {
            if (m_name.isEmpty()) {
                return;
            }
            m_bus.unregisterService(kService);
            m_bus.unregisterObject(kRoot, QDBusConnection::UnregisterTree);
            QDBusConnection::disconnectFromBus(m_name);
            m_bus = QDBusConnection(QString());
            m_name.clear();
        });
    }
    // Stopped and started again: the connections it takes on get new paths and keep their UUIDs.
    // `startingUp`: as a real one does, it first lists no connection and says it is starting, and
    // takes them on at finishStartup().
    bool restart(bool startingUp = false) {
        stop();
        {
            QMutexLocker lock(&m_mutex);
            m_startingUp = startingUp;
            std::map<QString, Active> renamed;
            for (auto& [path, active] : m_active) {
                renamed[connectionPath(++m_count)] = active;
            }
            m_active = std::move(renamed);
        }
        return start();
    }

    void finishStartup() {
        {
            QMutexLocker lock(&m_mutex);
            m_startingUp = false;
        }
        announceConnections();
        announce(kRoot, kService, {{QStringLiteral("Startup"), false}});
    }

    // Answers each call this late (in its own thread), or not at all.
    void setDelayMs(int ms) { m_delayMs = ms; }
    void setSilent(bool silent) { m_silent = silent; }

    // An active connection over one device; its path is returned.
    QString activate(const Device& device) {
        QString path;
        {
            QMutexLocker lock(&m_mutex);
            const int n = ++m_count;
            const QString devicePath = kRoot + QStringLiteral("/Devices/") + QString::number(n);
            path = connectionPath(n);
            m_devices[devicePath] = device;
            m_active[path] = {devicePath, QStringLiteral("5f0c-") + QString::number(n), 2};
        }
        announceConnections();
        return path;
    }
    // The connection goes down as NetworkManager reports it: its state first, then the list.
    void deactivate(const QString& path) {
        {
            QMutexLocker lock(&m_mutex);
            m_active.erase(path);
        }
        announce(path, kActive, {{QStringLiteral("State"), 4u}});
        announceConnections();
    }
    // The connection stays, in the state given (3 deactivating, 4 deactivated), and says so.
    void setState(const QString& path, uint state) {
        {
            QMutexLocker lock(&m_mutex);
            m_active[path].state = state;
        }
        announce(path, kActive, {{QStringLiteral("State"), state}});
    }
    void setMetered(const QString& path, uint metered) {
        QString device;
        {
            QMutexLocker lock(&m_mutex);
            device = m_active[path].device;
            m_devices[device].metered = metered;
        }
        announce(device, kDevice, {{QStringLiteral("Metered"), metered}});
    }
    // The active connections, as the list the root holds now.
    QStringList active() const {
        QMutexLocker lock(&m_mutex);
        QStringList paths;
        for (const auto& [path, a] : m_active) {
            paths << path;
        }
        return paths;
    }
    QStringList deactivated() const {
        QMutexLocker lock(&m_mutex);
        return m_deactivated;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (m_silent) {
            return true;  // taken and never answered
        }
        if (m_delayMs > 0) {
            QThread::msleep(static_cast<unsigned long>(m_delayMs.load()));
        }
        const QList<QVariant> args = message.arguments();
        if (message.member() == QLatin1String("DeactivateConnection") && args.size() == 1) {
            const QString path = args[0].value<QDBusObjectPath>().path();
            {
                QMutexLocker lock(&m_mutex);
                if (m_active.erase(path) == 0) {
                    return connection.send(message.createErrorReply(
                        QStringLiteral("org.freedesktop.NetworkManager.ConnectionNotActive"), path));
                }
                m_deactivated << path;
            }
            announceConnections();
            return connection.send(message.createReply());
        }
        QMutexLocker lock(&m_mutex);
        if (message.member() == QLatin1String("GetAll") && args.size() == 1) {
            const std::optional<QVariantMap> all = properties(message.path(), args[0].toString());
            if (!all) {
                return connection.send(message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), message.path()));
            }
            return connection.send(message.createReply(QVariant::fromValue(*all)));
        }
        if (message.member() != QLatin1String("Get") || args.size() != 2) {
            return false;
        }
        const std::optional<QVariantMap> all = properties(message.path(), args[0].toString());
        if (!all || !all->contains(args[1].toString())) {
            return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                            args[1].toString()));
        }
        return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(all->value(args[1].toString())))));
    }

  private:
    // Once the object lives in its thread, the bus is handled there.
    template <typename F>
    void inOwnThread(F f) {
        if (thread() == QThread::currentThread()) {
            f();
        } else {
            QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection);
        }
    }

    struct Active {
        QString device;
        QString uuid;
        uint state = 2;  // activated
    };

    static QString connectionPath(int n) { return kRoot + QStringLiteral("/ActiveConnection/") + QString::number(n); }

    QVariant activeList() const {
        QList<QDBusObjectPath> paths;
        for (const auto& [path, a] : m_active) {
            if (!m_startingUp) {
                paths << QDBusObjectPath(path);
            }
        }
        return QVariant::fromValue(paths);
    }

    std::optional<QVariantMap> properties(const QString& path, const QString& interface) const {
        if (path == kRoot && interface == kService) {
            return QVariantMap{{QStringLiteral("ActiveConnections"), activeList()},
                               {QStringLiteral("Startup"), m_startingUp}};
        }
        if (const auto a = m_active.find(path); a != m_active.end() && interface == kActive) {
            return QVariantMap{
                {QStringLiteral("Devices"), QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(a->second.device)})},
                {QStringLiteral("Uuid"), a->second.uuid},
                {QStringLiteral("State"), a->second.state}};
        }
        if (const auto d = m_devices.find(path); d != m_devices.end() && interface == kDevice) {
            return QVariantMap{{QStringLiteral("Interface"), d->second.interface},
                               {QStringLiteral("IpInterface"), d->second.ipInterface},
                               {QStringLiteral("Metered"), d->second.metered}};
        }
        return std::nullopt;
    }

    void announce(const QString& path, const QString& interface, const QVariantMap& changed) {
        if (m_name.isEmpty()) {
            return;
        }
        QDBusMessage signal =
            QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("PropertiesChanged"));
        signal << interface << QVariant::fromValue(changed) << QStringList();
        m_bus.send(signal);
    }
    void announceConnections() {
        QVariant list;
        {
            QMutexLocker lock(&m_mutex);
            list = activeList();
        }
        announce(kRoot, kService, {{QStringLiteral("ActiveConnections"), list}});
    }

    QThread m_thread;
    QDBusConnection m_bus{QString()};
    QString m_name;
    int m_starts = 0;
    std::atomic<int> m_delayMs{0};
    std::atomic<bool> m_silent{false};
    mutable QMutex m_mutex;
    int m_count = 0;
    bool m_startingUp = false;
    std::map<QString, Device> m_devices;
    std::map<QString, Active> m_active;  // active connection -> its device, UUID and state
    QStringList m_deactivated;
};

}  // namespace quentaro::test
