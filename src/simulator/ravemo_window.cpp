// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/ravemo_window.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

#include <cmath>
#include <utility>

#include "simulator/long_time.hpp"

namespace ravemo {

namespace {

constexpr double kZeitenPoints = 8.25;

// Label and Picture both become a QLabel; a Picture gets its pixmap after the loop that builds the
// controls.
enum class Kind { Label, Picture, TextBox, Button };

// One control: name, kind, place in twips, caption, font size in points, bold, word wrap.
struct Control {
    const char* name;
    Kind kind;
    int left;
    int top;
    int width;
    int height;
    const char* text;
    double points;
    bool bold;
    bool wrap;
};

// The names become object names, and the constructor finds its controls by them: a name changed
// here must change in the findChild calls too, or they return null and the next use of the pointer
// crashes. The captions are only marked for translation here; Shown() looks them up. Nothing fills
// in %ON and %DB, so they appear as they stand.
constexpr Control kControls[] = {
    {"Bezeichnung2", Kind::Label, 315, 105, 2430, 960,
     QT_TRANSLATE_NOOP("Ravemo",
                       "Simulation eines Offline-Readers Auftrag Neu : %ON Ende %DB   Der Start erfolgt "
                       "autom. über Quentaro, Online-Ende : Klick COM Toggle"),
     8.25, false, true},
    {"ComStat", Kind::Label, 2940, 315, 1800, 540, QT_TRANSLATE_NOOP("Ravemo", "AUS"), 24, true, false},
    {"Zeiten", Kind::Label, 2940, 945, 1800, 225, "", kZeitenPoints, false, false},
    {"Sperrt", Kind::Picture, 4410, 0, 480, 480, "", 8.25, true, false},
    {"Bezeichnung1", Kind::Label, 210, 1260, 1170, 540, QT_TRANSLATE_NOOP("Ravemo", "COM-Port Nr. (1 - 4)"),
     8.25, true, true},
    {"ComNr", Kind::TextBox, 1575, 1260, 1215, 330, "", 8.25, true, false},
    {"ComAction", Kind::Button, 2880, 1200, 1695, 495, QT_TRANSLATE_NOOP("Ravemo", "COM Toggle"), 8.25, true,
     false},
};

// The area below the menu bar, in twips.
constexpr int kClientWidth = 4935;
// With the width above this gives 329 x 135 pixels at 96 dpi; the menu bar comes on top of it.
constexpr int kClientHeight = 2025;

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A text of the window in the interface's language.
QString Shown(const char* source) {
    // An empty caption stays empty without a look into the catalog.
    return *source == '\0' ? QString() : QCoreApplication::translate("Ravemo", source);
}

// ComStateText gives the German words, which the catalog knows under the window's context.
QString StateCaption(ComState state) {
    // translate() wants a null-terminated text, which a string_view does not promise; the
    // temporary string lives until the call is over.
    return QCoreApplication::translate("Ravemo", std::string(ComStateText(state)).c_str());
}

// "MS Sans Serif" is the desktop's sans-serif font; Liberation Sans comes first because its
// widths are closest to the ones this layout was made for.
QFont SansFont(double points, bool bold) {
    // Looked up once, at the first call, and kept for the rest of the run. If none of the three is
    // installed, the desktop's general font serves.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* f : {"Liberation Sans", "DejaVu Sans", "Noto Sans"}) {
            if (installed.contains(Q(f), Qt::CaseInsensitive)) {
                return Q(f);
            }
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A twip is 1/1440 inch. The result is rounded to the nearest pixel: 2025 twips are 135 pixels at
// 96 dpi and, from 168.75, 169 at 120 dpi.
int Pixels(int twips, int dpi) {
    return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / 1440.0));
}

// The size is in logical pixels, the pixmap holds size times ratio: 32 x 32 at a ratio of 2 gives
// 64 x 64 real pixels. With the ratio set on the pixmap, the painter still draws in logical
// coordinates, so the target rectangle needs no scaling.
QPixmap LockPicture(const QSize& size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content; what the drawing leaves free must show the window behind
    // it.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/ravemo/ravemo32-lock.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// Two twelve-hour times need more room than the label has: rather a smaller font than a cut text.
void FitToWidth(QLabel* label, double points) {
    // Starts from the full size each time, so that a short text regains it after a long one. From
    // 8.25 points it goes down in quarter points, nine steps at most, and stops at 6.0 even if the
    // text is still too wide.
    QFont font = label->font();
    font.setPointSizeF(points);
    while (font.pointSizeF() > 6.0 && QFontMetricsF(font).horizontalAdvance(label->text()) > label->width()) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    label->setFont(font);
}

// The grey window and black texts of the classic design in every colour group: the colours of a
// dark desktop theme would not read with the red and black of the port state.
QPalette ClassicPalette() {
    const QColor white(255, 255, 255);
    const QColor face(192, 192, 192);
    const QColor grey(128, 128, 128);
    QPalette p;
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only the disabled group gets grey text; the inactive one looks like the active one, so
        // the window keeps its colours when it loses the focus.
        const QColor text = g == QPalette::Disabled ? grey : kBlack;
        p.setColor(g, QPalette::Window, face);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, white);
        p.setColor(g, QPalette::AlternateBase, QColor(224, 224, 224));
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Button, face);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::BrightText, white);
        p.setColor(g, QPalette::Light, white);
        p.setColor(g, QPalette::Midlight, QColor(223, 223, 223));
        p.setColor(g, QPalette::Mid, QColor(160, 160, 160));
        p.setColor(g, QPalette::Dark, grey);
        p.setColor(g, QPalette::Shadow, kBlack);
        p.setColor(g, QPalette::Highlight, g == QPalette::Disabled ? grey : QColor(0, 0, 128));
        p.setColor(g, QPalette::HighlightedText, white);
        p.setColor(g, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(g, QPalette::ToolTipText, kBlack);
        p.setColor(g, QPalette::PlaceholderText, grey);
    }
    return p;
}

void SetTextColour(QWidget* w, const QColor& colour) {
    // Changes a copy of the widget's palette, so that every role but WindowText keeps its classic
    // colour.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

}  // namespace

// The lock folder and the two functions are moved out of options here, so the body must use the
// members instead; comNr is left in place and read further down. The window flags leave out the
// maximize button, as the layout has one fixed size.
Ravemo::Ravemo(RavemoOptions options, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_simulator(std::move(options.lockDir)),
      m_pause(std::move(options.pause)),
      m_now(std::move(options.now)),
      m_locale(options.locale) {
    setObjectName(QStringLiteral("Ravemo"));
    setWindowTitle(QCoreApplication::translate("Ravemo", "Offline-Reader Simulation 32bit"));
    setPalette(ClassicPalette());

    auto* client = new QWidget(this);
    // Each axis is scaled with its own resolution, which need not be the same.
    const int dpiX = client->logicalDpiX();
    const int dpiY = client->logicalDpiY();
    client->setFixedSize(Pixels(kClientWidth, dpiX), Pixels(kClientHeight, dpiY));
    client->setFont(SansFont(8.25, true));
    for (const Control& c : kControls) {
        QWidget* w = nullptr;
        switch (c.kind) {
            case Kind::Label:
            case Kind::Picture: {
                auto* label = new QLabel(Shown(c.text), client);
                label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
                label->setWordWrap(c.wrap);
                w = label;
                break;
            }
            case Kind::TextBox:
                w = new QLineEdit(client);
                break;
            case Kind::Button:
                w = new QPushButton(Shown(c.text), client);
                break;
        }
        // The findChild calls below depend on this name. The client widget owns the control as its
        // parent, so the pointers kept in the members are never deleted by hand.
        w->setObjectName(Q(c.name));
        w->setFont(SansFont(c.points, c.bold));
        w->setGeometry(Pixels(c.left, dpiX), Pixels(c.top, dpiY), Pixels(c.width, dpiX),
                       Pixels(c.height, dpiY));
    }
    m_comStat = client->findChild<QLabel*>(QStringLiteral("ComStat"));
    m_zeiten = client->findChild<QLabel*>(QStringLiteral("Zeiten"));
    m_sperrt = client->findChild<QLabel*>(QStringLiteral("Sperrt"));
    m_comNr = client->findChild<QLineEdit*>(QStringLiteral("ComNr"));
    // Replaces the top-left alignment that the loop gives every label.
    m_comStat->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The picture takes the label's size, so this must come after the loop has set the geometry.
    m_sperrt->setPixmap(LockPicture(m_sperrt->size(), devicePixelRatioF()));
    m_sperrt->hide();
    m_comNr->setText(options.comNr);
    // A device path longer than the field shows from its start, where it names the device.
    m_comNr->setCursorPosition(0);
    // No label is tied to the field as its buddy, so a screen reader gets its name from here.
    m_comNr->setAccessibleName(QCoreApplication::translate("Ravemo", "COM-Port Nr."));
    setCentralWidget(client);
    // Holds the window at its size hint, that of the fixed client area and the menu bar, so it
    // cannot be dragged larger or smaller.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowIcon(QIcon(LockPicture(QSize(64, 64), 1.0)));

    QMenu* datei = menuBar()->addMenu(QCoreApplication::translate("Ravemo", "&Datei"));
    datei->setObjectName(QStringLiteral("MDatei"));
    QAction* ende = datei->addAction(QCoreApplication::translate("Ravemo", "&Beenden"));
    ende->setObjectName(QStringLiteral("MEnde"));
    QMenu* online = menuBar()->addMenu(QCoreApplication::translate("Ravemo", "&Online"));
    online->setObjectName(QStringLiteral("MOnline"));
    QAction* neu = online->addAction(QCoreApplication::translate("Ravemo", "&NEU"));
    neu->setObjectName(QStringLiteral("MNeu"));

    // Goes through close() and so through closeEvent(), which lets the port go just as the title
    // bar's button does.
    connect(ende, &QAction::triggered, this, &QWidget::close);
    connect(neu, &QAction::triggered, this, &Ravemo::ComActionClick);
    connect(client->findChild<QPushButton*>(QStringLiteral("ComAction")), &QPushButton::clicked, this,
            &Ravemo::ComActionClick);

    // Runs all the time, also while the state is "AUS", when a tick does nothing. A toggle does
    // not restart it, so the first pause can follow a toggle at once or only after nearly the
    // whole interval.
    auto* sperre = new QTimer(this);
    sperre->setObjectName(QStringLiteral("Sperre"));
    sperre->setInterval(kSperreInterval);
    connect(sperre, &QTimer::timeout, this, &Ravemo::SperreTimer);
    sperre->start();

    ShowState();
}

void Ravemo::ComActionClick() {
    // The time is taken at the click, before the port is opened or let go. The field's text counts
    // only when a port is to be taken; on the way back to "AUS" Toggle() ignores it.
    m_simulator.Toggle(m_comNr->text().toStdString(), LongTimeText(m_now(), m_locale).toStdString());
    ShowState();
}

// Shows the lock picture for as long as the pause lasts. The pause runs in the interface's own
// thread, so with the default function the window neither repaints nor reacts meanwhile.
void Ravemo::SperreTimer() {
    const auto pause = m_simulator.SperreTick();
    if (!pause) {
        return;
    }
    m_sperrt->show();
    m_sperrt->repaint();
    // Once, so that the picture reaches the screen; input waits until the pause is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The picture must be on the screen by now, as no event is handled until this returns.
    m_pause(*pause);
    m_sperrt->hide();
}

// Brings both labels in line with the simulator; called once at the start and after each toggle.
// "AN" and "AN+" are both red, so only the caption tells a held port from a failed hold.
void Ravemo::ShowState() {
    const ComState state = m_simulator.state();
    m_comStat->setText(StateCaption(state));
    SetTextColour(m_comStat, state == ComState::Aus ? kBlack : kRed);
    m_zeiten->setText(QString::fromStdString(m_simulator.zeiten()));
    FitToWidth(m_zeiten, kZeitenPoints);
}

// The port is let go as the window closes, without waiting for the window object to be destroyed.
// The close is never refused.
void Ravemo::closeEvent(QCloseEvent* event) {
    m_simulator.End();
    event->accept();
}

// Centres the window on its screen after every change of size, also when the user had moved it
// elsewhere. A minimized, maximized or full-screen window is left where the desktop put it.
void Ravemo::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return;
    }
    if (const QScreen* s = screen()) {
        const QRect area = s->geometry();
        // The frame counts too, and the outer size is never taken as smaller than the window
        // itself. An outer width of 329 on a screen 1920 wide gives (1920 - 329) / 2 = 795; the
        // screen's own left and top are added, since a second screen need not start at 0.
        const QSize outer = frameGeometry().size().expandedTo(size());
        move(area.left() + (area.width() - outer.width()) / 2,
             area.top() + (area.height() - outer.height()) / 2);
    }
}

}  // namespace ravemo
