// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/nm_metered_links.hpp"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QList>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace quentaro::ui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kRoot = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kActive = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString kDevice = QStringLiteral("org.freedesktop.NetworkManager.Device");

// A full reading that failed (NetworkManager busy starting, a call that timed out) goes again
// after this; meanwhile the last answer stands.
constexpr int kRetryMs = 5000;

// NMMetered: 1 yes, 3 guess-yes.
constexpr uint kMeteredYes = 1;
constexpr uint kMeteredGuessYes = 3;
// NMActiveConnectionState: 3 deactivating, 4 deactivated. A link on its way down is over.
constexpr uint kDeactivating = 3;
constexpr uint kDeactivated = 4;

QStringList PathList(const QVariant& value) {
    QList<QDBusObjectPath> paths;
    if (value.canConvert<QDBusArgument>()) {
        value.value<QDBusArgument>() >> paths;
    } else {
        paths = value.value<QList<QDBusObjectPath>>();
    }
    QStringList result;
    for (const QDBusObjectPath& p : paths) {
        result << p.path();
    }
    return result;
}

QVariantMap PropertyMap(const QVariant& value) {
    return value.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(value) : value.toMap();
}

// NetworkManager is not on the bus at all (as opposed to not answering).
bool IsAbsent(const QString& error) {
    return error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

}  // namespace

NetworkManagerMeteredLinks::NetworkManagerMeteredLinks(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus) {
    if (!m_bus.isConnected()) {
        return;
    }
    m_watcher = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &NetworkManagerMeteredLinks::ownerChanged);
    // Every object of NetworkManager: the root's list of active connections, each connection's
    // devices and state, each device's Metered and interfaces.
    m_bus.connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QDBusMessage)));
    m_present = true;
    readAll();
}

void NetworkManagerMeteredLinks::waitForFirstReading(int ms) {
    if (m_everRead || !holding() || !m_present) {
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    connect(this, &NetworkManagerMeteredLinks::settled, &loop, &QEventLoop::quit);
    loop.exec();
}

MeteredLinks::Answer NetworkManagerMeteredLinks::query() {
    if (!m_everRead) {
        // Not yet read: while NetworkManager is there but has not answered, nothing is up yet;
        // without it, the probe says once that it is missing.
        return {m_present, std::nullopt, false};
    }
    return {true, m_link, holding()};
}

void NetworkManagerMeteredLinks::ownerChanged(const QString&, const QString&, const QString& newOwner) {
    if (newOwner.isEmpty()) {
        // Stopped or killed: that says nothing about the link, which stays as last reported until
        // a NetworkManager says otherwise.
        m_present = false;
        ++m_generation;
        m_pending = 0;
        m_retrying = false;
        m_startingUp = false;
        m_listed.clear();
        m_connections.clear();
        m_devices.clear();
        return;
    }
    // A NetworkManager (again): read everything anew; a restart keeps the connections it had,
    // so the link goes on unless the new one says it is gone.
    m_present = true;
    readAll();
}

void NetworkManagerMeteredLinks::getAll(const QString& path, const QString& interface,
                                        std::function<void(std::optional<QVariantMap>, const QString&)> done) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("GetAll"));
    call << interface;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, generation = m_generation, done = std::move(done)] {
                watcher->deleteLater();
                if (generation != m_generation) {
                    return;  // from a NetworkManager or a reading that has been replaced
                }
                const QDBusPendingReply<QVariantMap> reply = *watcher;
                if (reply.isError()) {
                    done(std::nullopt, reply.error().name());
                } else {
                    done(reply.value(), QString());
                }
            });
}

void NetworkManagerMeteredLinks::readAll() {
    ++m_generation;
    m_pending = 1;
    m_retrying = false;
    m_startingUp = false;
    m_listed.clear();
    m_connections.clear();
    m_devices.clear();
    getAll(kRoot, kService, [this](std::optional<QVariantMap> properties, const QString& error) {
        if (!properties) {
            m_pending = 0;
            if (IsAbsent(error)) {
                m_present = false;
                emit settled();
                return;
            }
            m_retrying = true;
            QTimer::singleShot(kRetryMs, this, [this, generation = m_generation] {
                if (generation == m_generation && m_retrying && m_present) {
                    readAll();
                }
            });
            return;
        }
        m_startingUp = properties->value(QStringLiteral("Startup")).toBool();
        listConnections(PathList(properties->value(QStringLiteral("ActiveConnections"))));
        partDone();
    });
}

void NetworkManagerMeteredLinks::listConnections(const QStringList& paths) {
    const QSet<QString> listed(paths.begin(), paths.end());
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        it = listed.contains(it->first) ? std::next(it) : m_connections.erase(it);
    }
    const QSet<QString> before = m_listed;
    m_listed = listed;
    for (const QString& path : paths) {
        if (!before.contains(path)) {
            readConnection(path);
        }
    }
}

void NetworkManagerMeteredLinks::readConnection(const QString& path) {
    ++m_pending;
    getAll(path, kActive, [this, path](std::optional<QVariantMap> properties, const QString&) {
        // A connection that went while it was read is no longer listed and stays out.
        if (properties && m_listed.contains(path)) {
            applyConnection(path, *properties);
        }
        partDone();
    });
}

void NetworkManagerMeteredLinks::applyConnection(const QString& path, const QVariantMap& properties) {
    Connection& connection = m_connections[path];
    if (const auto state = properties.find(QStringLiteral("State")); state != properties.end()) {
        connection.state = state->toUInt();
    }
    if (const auto devices = properties.find(QStringLiteral("Devices")); devices != properties.end()) {
        connection.devices = PathList(*devices);
        for (const QString& device : connection.devices) {
            if (!m_devices.contains(device)) {
                readDevice(device);
            }
        }
    }
}

void NetworkManagerMeteredLinks::readDevice(const QString& path) {
    m_devices[path];  // read once, however many connections name it
    ++m_pending;
    getAll(path, kDevice, [this, path](std::optional<QVariantMap> properties, const QString&) {
        if (properties) {
            Device& device = m_devices[path];
            device.interface = properties->value(QStringLiteral("Interface")).toString();
            device.ipInterface = properties->value(QStringLiteral("IpInterface")).toString();
            device.metered = properties->value(QStringLiteral("Metered")).toUInt();
        } else {
            m_devices.erase(path);  // read again when a connection names it next
        }
        partDone();
    });
}

void NetworkManagerMeteredLinks::propertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2 || !m_present) {
        return;
    }
    const QString interface = args[0].toString();
    const QVariantMap changed = PropertyMap(args[1]);
    const QStringList invalidated = args.size() > 2 ? args[2].toStringList() : QStringList();
    const QString path = message.path();
    if (path == kRoot && interface == kService) {
        if (const auto startup = changed.find(QStringLiteral("Startup")); startup != changed.end()) {
            m_startingUp = startup->toBool();
        }
        if (const auto active = changed.find(QStringLiteral("ActiveConnections")); active != changed.end()) {
            listConnections(PathList(*active));
        } else if (invalidated.contains(QStringLiteral("ActiveConnections"))) {
            readAll();
            return;
        }
    } else if (interface == kActive && m_connections.contains(path)) {
        applyConnection(path, changed);
        if (!invalidated.isEmpty()) {
            readConnection(path);  // a value named but not sent: asked for
        }
    } else if (const auto d = m_devices.find(path); interface == kDevice && d != m_devices.end()) {
        Device& device = d->second;
        if (const auto v = changed.find(QStringLiteral("Metered")); v != changed.end()) {
            device.metered = v->toUInt();
        }
        if (const auto v = changed.find(QStringLiteral("IpInterface")); v != changed.end()) {
            device.ipInterface = v->toString();
        }
        if (const auto v = changed.find(QStringLiteral("Interface")); v != changed.end()) {
            device.interface = v->toString();
        }
        if (!invalidated.isEmpty()) {
            m_devices.erase(d);
            readDevice(path);
        }
    } else {
        return;
    }
    settle();
}

void NetworkManagerMeteredLinks::partDone() {
    if (m_pending > 0 && --m_pending == 0) {
        settle();
    }
}

void NetworkManagerMeteredLinks::settle() {
    if (holding()) {
        return;
    }
    std::optional<std::string> link;
    QStringList paths(m_listed.begin(), m_listed.end());
    std::sort(paths.begin(), paths.end());
    for (const QString& path : paths) {
        const auto c = m_connections.find(path);
        if (c == m_connections.end() || c->second.state == kDeactivating || c->second.state == kDeactivated) {
            continue;
        }
        for (const QString& devicePath : c->second.devices) {
            const auto d = m_devices.find(devicePath);
            if (d == m_devices.end() ||
                (d->second.metered != kMeteredYes && d->second.metered != kMeteredGuessYes)) {
                continue;
            }
            // The IP interface carries the traffic (ppp0 of a modem whose device is ttyUSB2).
            const QString& name = d->second.ipInterface.isEmpty() ? d->second.interface : d->second.ipInterface;
            link = name.toStdString();
            break;
        }
        if (link) {
            break;
        }
    }
    m_link = link;
    m_everRead = true;
    emit settled();
}

}  // namespace quentaro::ui
