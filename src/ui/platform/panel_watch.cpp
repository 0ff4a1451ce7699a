// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/panel_watch.hpp"

#include <QByteArray>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace quentaro::ui {

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// An X11 tray announces itself only to those who listen on the root window, which Qt keeps to
// itself; its selection is looked at this often until a panel is there, one short request each.
constexpr int kXLookMs = 2000;

// The screen of DISPLAY (":0.1" is screen 1), whose tray selection counts.
int ScreenOfDisplay() {
    const QByteArray display = qgetenv("DISPLAY");
    const int colon = display.lastIndexOf(':');
    const int dot = display.indexOf('.', colon < 0 ? 0 : colon);
    bool ok = false;
    const int screen = dot < 0 ? 0 : display.mid(dot + 1).toInt(&ok);
    return ok ? screen : 0;
}

}  // namespace

PanelWatch::PanelWatch(const QDBusConnection& sessionBus, QObject* parent)
    : QObject(parent), m_bus(sessionBus) {
    if (m_bus.isConnected()) {
        m_watcher = new QDBusServiceWatcher(kWatcher, m_bus, QDBusServiceWatcher::WatchForRegistration, this);
        connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { askWatcher(); });
        // A watcher that is there before its panel says so when the panel registers.
        m_bus.connect(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered"), this,
                      SLOT(hostRegistered()));
        askWatcher();
    }
    if (qGuiApp != nullptr && qGuiApp->nativeInterface<QNativeInterface::QX11Application>() != nullptr) {
        m_xTray = xTrayPresent();
        m_xTimer = new QTimer(this);
        m_xTimer->setInterval(kXLookMs);
        connect(m_xTimer, &QTimer::timeout, this, &PanelWatch::lookAtX);
        m_xTimer->start();
    }
}

bool PanelWatch::panelPresent() {
    return m_host || xTrayPresent();
}

void PanelWatch::askWatcher() {
    // Asked without waiting: the panel may be busy starting.
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (!reply.isError() && reply.value().variant().toBool()) {
            hostRegistered();
        }
    });
}

void PanelWatch::hostRegistered() {
    if (!m_host) {
        m_host = true;
        emit panelAppeared();
    }
}

void PanelWatch::lookAtX() {
    const bool present = xTrayPresent();
    if (present && !m_xTray) {
        emit panelAppeared();
    }
    m_xTray = present;
}

bool PanelWatch::xTrayPresent() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return false;
    }
    if (m_trayAtom == XCB_ATOM_NONE) {
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(ScreenOfDisplay());
        // Only an atom the server has: no tray ever made it, no tray is there.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
        if (atom != nullptr) {
            m_trayAtom = atom->atom;
            std::free(atom);
        }
        if (m_trayAtom == XCB_ATOM_NONE) {
            return false;
        }
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, m_trayAtom), nullptr);
    const bool owned = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

}  // namespace quentaro::ui
