// SPDX-License-Identifier: GPL-3.0-or-later
// NetworkManager's metered connections over D-Bus, read from its signals into a cache: the clock
// asks every second, and a NetworkManager that answers late, not at all, or restarts must neither
// hold up the clock nor end a session it has not declared over.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "clock/link_probe.hpp"

class QDBusServiceWatcher;

namespace quentaro::ui {

class NetworkManagerMeteredLinks final : public QObject, public MeteredLinks {
    Q_OBJECT

  public:
    // Reads NetworkManager on `bus` (the system bus; tests give a private one).
    explicit NetworkManagerMeteredLinks(const QDBusConnection& bus, QObject* parent = nullptr);

    // Waits up to `ms` for NetworkManager's first full answer, so that the start sees a link that
    // is already up. The only wait of the adapter; every later reading comes by itself.
    void waitForFirstReading(int ms);

    // From the cache, at once. While NetworkManager is away or being read anew after a restart,
    // the link it last reported stands (held).
    Answer query() override;

  signals:
    // A full reading came to its end (or found no NetworkManager on the bus).
    void settled();

  private slots:
    void ownerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);
    void propertiesChanged(const QDBusMessage& message);

  private:
    struct Connection {
        QStringList devices;
        uint state = 0;  // NMActiveConnectionState; 0 while unknown
    };
    struct Device {
        QString interface;
        QString ipInterface;
        uint metered = 0;
    };

    void readAll();
    // Each read counts in m_pending until its answer is in: the link is settled only from a
    // cache without gaps (a connection listed but not yet read is no word that the link is gone).
    void readConnection(const QString& path);
    void readDevice(const QString& path);
    // Sends Properties.GetAll; `done` gets the properties, or nothing on an error.
    void getAll(const QString& path, const QString& interface,
                std::function<void(std::optional<QVariantMap>, const QString& error)> done);
    void listConnections(const QStringList& paths);
    void applyConnection(const QString& path, const QVariantMap& properties);
    void partDone();
    // The metered link from the cache, when no read is out.
    void settle();
    bool holding() const { return !m_present || m_pending > 0 || m_retrying || m_startingUp; }

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_watcher = nullptr;
    bool m_present = false;   // NetworkManager has an owner on the bus, as far as known
    bool m_everRead = false;  // one full reading came to its end
    bool m_retrying = false;  // a full reading failed and goes again shortly
    // NetworkManager says it is still starting: it has not yet taken on the connections that were
    // up before it (re)started, so an empty list is no word that they are gone.
    bool m_startingUp = false;
    int m_pending = 0;        // the reads still out
    uint64_t m_generation = 0;  // replies of an earlier NetworkManager or reading are dropped
    QSet<QString> m_listed;     // the root's ActiveConnections
    std::map<QString, Connection> m_connections;
    std::map<QString, Device> m_devices;
    std::optional<std::string> m_link;  // the metered link's interface, as last settled
};

}  // namespace quentaro::ui
