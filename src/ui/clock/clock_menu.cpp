// SPDX-License-Identifier: GPL-3.0-or-later
// The popup menu ZETPopup of the clock window and the windows its items open.
#include <QApplication>

#include "clock/fees_update.hpp"
#include "records/billing_period.hpp"
#include "regional/number_text.hpp"
#include "settings/settings_error.hpp"
#include "settings/settings_keys.hpp"
#include "tools/plan_settings.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/kit/classic_palette.hpp"
#include "ui/kit/fatal_report.hpp"
#include "ui/records/account_window.hpp"
#include "ui/records/log_viewer.hpp"
#include "ui/records/period_chart_window.hpp"
#include "ui/records/year_chart_window.hpp"
#include "ui/tools/about_box.hpp"
#include "ui/tools/download_estimator.hpp"
#include "ui/tools/fees_dialog.hpp"
#include "ui/tools/plan_dialog.hpp"
#include "ui/tools/start_settings_dialog.hpp"
#include "ui/tools/tariff_window.hpp"

namespace quentaro::ui {

namespace {

// Brings an open window to the front instead of making a second one.
template <typename Make>
void ShowOrRaise(QPointer<QWidget>& slot, Make make) {
    // The slot is a QPointer and turns null by itself when its window is destroyed, so a deleted
    // window is made anew. One that was only hidden or minimised still exists and comes back
    // through showNormal().
    if (slot == nullptr) {
        slot = make();
        slot->show();
    } else {
        slot->showNormal();
    }
    // raise() lifts the window above the others, activateWindow() gives it the keyboard; neither
    // does the work of the other.
    slot->raise();
    slot->activateWindow();
}

// The closing buttons of the tool windows close the help window too; a fatal error of theirs ends
// the program, after a running session is booked.
template <typename W>
W* Wired(W* w, HelpService& help, SessionClock& logic) {
    QObject::connect(w, &W::closeHelp, &help, &HelpService::CloseHelp);
    // Lets window types without a fatalError signal be wired by the same template; closeHelp is
    // required of each type.
    if constexpr (requires { &W::fatalError; }) {
        // With w as context object the connection ends with the window. The clock logic is
        // captured by reference and must outlive it.
        QObject::connect(w, &W::fatalError, w, [&logic](const QString& text, const QString& title) {
            logic.BookBeforeFatalEnd();
            EndProgramWithFatal(FatalError(S(text), S(title)));
        });
    }
    return w;
}

}  // namespace

void ZETUhr::buildPopup() {
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("ZETPopup"));
    m_popup->setTitle(QStringLiteral("ZETFunktionen"));
    // A dark desktop theme would draw the unchecked check marks dark on dark: the menu keeps the
    // classic colours of the windows it opens.
    m_popup->setPalette(ClassicPalette());
    // Each item has a letter of its own to choose it from the keyboard.
    const char* functions[] = {QT_TR_NOOP("&Quentarostand"),     QT_TR_NOOP("&Logfile anzeigen"),
                               QT_TR_NOOP("&Jahresübersicht"),   QT_TR_NOOP("&Download-Kosten"),
                               QT_TR_NOOP("&Update der Tarife"), QT_TR_NOOP("&Start der Zeitzählung")};
    for (int i = 0; i < 6; ++i) {
        QAction* a = m_popup->addAction(tr(functions[i]));
        a->setObjectName(QStringLiteral("ZetFunktionen_%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, i] { onZetFunktionen(i + 1); });
    }
    QAction* verlauf = m_popup->addAction(tr("&Verlauf"));
    verlauf->setObjectName(QStringLiteral("mnuVerlauf"));
    connect(verlauf, &QAction::triggered, this, [this] {
        if (auto* open = qobject_cast<ZetVerlauf*>(m_verlauf.data())) {
            open->reload();
        }
        ShowOrRaise(m_verlauf,
                    [this] { return Wired(new ZetVerlauf(m_state, m_clock, {}, this), m_help, m_logic); });
    });
    QAction* datentarif = m_popup->addAction(tr("Datentarif und &Warnungen"));
    datentarif->setObjectName(QStringLiteral("mnuDatentarif"));
    connect(datentarif, &QAction::triggered, this, &ZETUhr::onDatentarif);
    m_popup->addSeparator()->setObjectName(QStringLiteral("Dummy"));
    m_stayOnTop = m_popup->addAction(tr("&Form immer oben"));
    m_stayOnTop->setObjectName(QStringLiteral("StayOnTop"));
    m_stayOnTop->setCheckable(true);
    connect(m_stayOnTop, &QAction::triggered, this, [this] { run([this] { m_logic.ToggleStayOnTop(); }); });
    m_syncroEnd = m_popup->addAction(tr("Si&multan-Ende"));
    m_syncroEnd->setObjectName(QStringLiteral("SyncroEnd"));
    m_syncroEnd->setCheckable(true);
    connect(m_syncroEnd, &QAction::triggered, this, [this] { run([this] { m_logic.ClickSyncroEnd(); }); });
    m_popup->addSeparator()->setObjectName(QStringLiteral("Dummy2"));
    QAction* help = m_popup->addAction(tr("&Hilfe Inhalt"));
    help->setObjectName(QStringLiteral("HilfeIndex"));
    connect(help, &QAction::triggered, this, [this] { m_help.ShowHelpContents(); });
    // F1 opens the help from every window of the program that no dialog blocks.
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::ApplicationShortcut);
    addAction(help);
    QAction* tarife = m_popup->addAction(tr("&Tarife und Kosten"));
    tarife->setObjectName(QStringLiteral("mnuTarife"));
    connect(tarife, &QAction::triggered, this, [this] {
        ShowOrRaise(m_tarife,
                    [this] { return Wired(new ZETTarife(m_state, m_clock, this), m_help, m_logic); });
    });
    QAction* about = m_popup->addAction(tr("&About"));
    about->setObjectName(QStringLiteral("AboutBox"));
    connect(about, &QAction::triggered, this, [this] {
        ZetAbout box(windowIcon(), this);
        OfferHelp(&box, m_help);
        box.exec();
    });
    QAction* ende = m_popup->addAction(tr("&ENDE"));
    ende->setObjectName(QStringLiteral("Ende"));
    connect(ende, &QAction::triggered, this, [this] { run([this] { m_logic.ProgramEnd(); }); });
}

void ZETUhr::showNewPeriod() {
    if (m_stand != nullptr) {
        m_stand->Refresh(m_state);
    }
    if (auto* open = qobject_cast<ZetVerlauf*>(m_verlauf.data())) {
        open->reload();
    }
    // The year chart reads its bars when it paints; the current one is the new period's.
    m_state.CurrentMonthTotal = CurrentMonthTotalOf(m_state);
    if (m_jahr != nullptr) {
        m_jahr->update();
    }
}

void ZETUhr::onZetFunktionen(int item) {
    switch (item) {
        case 1:
            // The window is made on the first choice and kept. ShowAccountStatus then gets the
            // present state on each choice, for a new and a kept window alike, which is why
            // ShowOrRaise is not used here.
            if (m_stand == nullptr) {
                m_stand = Wired(new ZETStand(m_clock, this), m_help, m_logic);
            }
            m_stand->ShowAccountStatus(m_state);
            return;
        case 2:
            ShowOrRaise(m_log, [this] {
                return Wired(new ZetLog(m_state, m_clock, m_messages, {}, this), m_help, m_logic);
            });
            return;
        case 3:
            // Computed on each choice and before the window is made, because ZetJahr is
            // constructed from m_state and the total has to be in place by then.
            m_state.CurrentMonthTotal = CurrentMonthTotalOf(m_state);
            ShowOrRaise(m_jahr,
                        [this] { return Wired(new ZetJahr(m_state, m_clock, this), m_help, m_logic); });
            return;
        case 4:
            ShowOrRaise(m_quant, [this] {
                auto* w = Wired(new ZetQuant(m_state, *this, m_clock, this), m_help, m_logic);
                // Connected inside the maker, so once per window; raising an open estimator adds
                // no second connection. The saved speed goes straight into the settings in memory.
                connect(w, &ZetQuant::speedSaved, this,
                        [this](int32_t speed) { m_state.settings.Speed = speed; });
                return w;
            });
            return;
        case 5:
            onUpdateTarife();
            return;
        case 6:
            onStartZeitzaehlung();
            return;
        default:
            return;
    }
}

void ZETUhr::onUpdateTarife() {
    const AppSettings& s = m_state.settings;
    ZetUPD dialog(
        {FeesOf(s), s.ServiceLabel, s.ScriptCountry, s.IniFile}, s.regional, [this] { m_help.CloseHelp(); },
        this);
    OfferHelp(&dialog, m_help);
    dialog.exec();
    if (dialog.outcome()) {
        const FeeValues fees = *dialog.outcome();
        run([this, fees] { m_logic.ApplyFees(fees); });
    }
}

void ZETUhr::onDatentarif() {
    const AppSettings& s = m_state.settings;
    PlanSettings current;
    try {
        current = ReadPlanSettings(ProfileFile(s.IniFile), s.regional);
    } catch (const SettingsError& e) {
        // Shown with the defaults instead, OK would write them over what the file holds.
        m_messages.warn(e.message(std::string(kSectionDatentarif)));
        return;
    }
    ZetDatentarif dialog(current, s.regional, [this] { m_help.CloseHelp(); }, this);
    OfferHelp(&dialog, m_help, QStringLiteral("datentarif"));
    dialog.exec();
    if (!dialog.outcome()) {
        return;
    }
    const PlanSettings chosen = *dialog.outcome();
    // A new billing day changes where the periods begin, not what the account holds: the
    // account so far belongs to the period of now by the new day. Without this, a day moved
    // past today would close the period at once (here and at the next start), mid-period.
    const bool newBillingDay = ClampBillingDay(chosen.billingDay) != ClampBillingDay(s.BillingDay);
    const OleDate now = m_clock.now();
    std::vector<ProfileEntry> entries = PlanSettingsEntries(chosen);
    if (newBillingDay) {
        entries.push_back({std::string(kSectionKontoStand), std::string(KeyOf(Setting::LastVisit).key),
                           NumberTextDays(now)});
    }
    if (s.IniUnreadable) {
        m_messages.warn(S(tr("Die Einstellungen gelten bis zum Programmende; die Einstellungsdatei %1 kann nicht "
                             "gelesen werden und wird darum nicht geschrieben.")
                              .arg(QString::fromStdString(s.IniFile.string()))));
    } else if (ProfileFile ini(s.IniFile); !ini.write(entries)) {
        m_messages.warn(S(tr("Die Einstellungsdatei %1 kann nicht geschrieben werden; die Einstellungen gelten nur "
                             "bis zum Programmende.")
                              .arg(QString::fromStdString(s.IniFile.string()))));
    }
    run([this, chosen, newBillingDay, now] {
        ApplyPlanSettings(m_state.settings, chosen);
        if (newBillingDay && m_state.session.AccountPeriodAt != 0) {
            m_state.session.AccountPeriodAt = now;
        }
    });
}

void ZETUhr::onStartZeitzaehlung() {
    const AppSettings& s = m_state.settings;
    ZetStart dialog(
        {s.startMode, s.ComPort, s.TelDelay, s.ZetDelay}, s.ServiceLabel, s.regional,
        [this] { m_help.CloseHelp(); }, s.ComPortDevices, this);
    OfferHelp(&dialog, m_help);
    dialog.exec();
    if (dialog.outcome()) {
        const StartSettings chosen = *dialog.outcome();
        run([this, chosen] { m_logic.ApplyStartSettings(chosen); });
    }
}

}  // namespace quentaro::ui
