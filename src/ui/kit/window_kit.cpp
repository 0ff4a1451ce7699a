// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/window_kit.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "ui/kit/classic_palette.hpp"
#include "ui/kit/colour_label.hpp"
#include "ui/kit/line_list_view.hpp"

namespace quentaro::ui {

namespace {

// The nominal frame of a window with a fixed border and a caption, in pixels at 96 DPI: the
// sizes of the windows are given as outer sizes, the controls in client coordinates.
constexpr int kFramePx = 6;
constexpr int kCaptionPx = 25;
// The least space a grown control leaves to its neighbour and to its frame's edge.
constexpr int kFitGapPx = 2;

// Read afresh at each call, so later conversions follow a changed DPI. A missing screen or a value
// outside 48 to 480 counts as 96, which also keeps the divisor in PixelsToTwips away from zero.
double LogicalDpi() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInch();
        if (dpi >= 48.0 && dpi <= 480.0) {
            return dpi;
        }
    }
    return 96.0;
}

int ScaledFramePx(int px) {
    return static_cast<int>(std::lround(px * LogicalDpi() / 96.0));
}

// The order of the list is the order of preference, and case is ignored. If none is installed,
// Qt's default family for the style hint is used.
QString FirstInstalled(std::initializer_list<const char*> families, QFont::StyleHint hint) {
    const QStringList installed = QFontDatabase::families();
    for (const char* f : families) {
        if (installed.contains(QString::fromLatin1(f), Qt::CaseInsensitive)) {
            return QString::fromLatin1(f);
        }
    }
    QFont probe;
    probe.setStyleHint(hint);
    return probe.defaultFamily();
}

// One style object serves all frames, because QWidget::setStyle does not take ownership. It may be
// null when Qt has no such style, hence the test at the call.
QStyle* ClassicFrameStyle() {
    static QStyle* const style = QStyleFactory::create(QStringLiteral("Windows"));
    return style;
}

// A label just before a text box or list in the table, in the same frame, on the same line and
// to its left, is its caption: the name a screen reader gives the field.
bool NamesField(const ControlSpec& label, const ControlSpec& field) {
    // A ColourLabel names nothing. The tolerances are in twips: at 96 DPI the tops may differ by
    // 10 pixels and the label may reach 4 pixels into the field. A label at 120 with width 900
    // ends at 1020, so it still names a field starting at 960.
    const bool isLabel = label.kind == ControlKind::Label || label.kind == ControlKind::BorderLabel;
    const bool isField = field.kind == ControlKind::TextBox || field.kind == ControlKind::ComboBox;
    return isLabel && isField && label.text[0] != '\0' && std::strcmp(label.parent, field.parent) == 0 &&
           std::abs(label.top - field.top) <= 150 && label.left + label.width <= field.left + 60;
}

// The width a control's text needs on one line, in its current font: the room its style gives
// the text (indicator, margins, frame) around the text itself.
int NeededWidth(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->sizeHint().width();
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        // The style's own minimum width of a push button is no need of its text.
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return button->fontMetrics().horizontalAdvance(text) + margin + 2 * frame + 2;
    }
    return w->sizeHint().width();
}

// Whether the kit fits the control's text: a caption on one line, neither a picture nor a text
// that wraps, in a control whose text is its whole content.
bool HasOneLineCaption(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return !label->wordWrap() && !label->text().isEmpty() && label->pixmap().isNull() &&
               !Qt::mightBeRichText(label->text());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        return !button->text().isEmpty();
    }
    return false;
}

// The right edge up to which a control may grow: its parent's inner edge, or the first control
// beside it to the right on the same line (one that lies over it, as a button shown in place of
// a list, is no neighbour).
int RightLimit(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    int limit = parent->contentsRect().right() + 1 - kFitGapPx;
    const QRect me = w->geometry();
    for (const QObject* o : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(o);
        if (sibling == nullptr || sibling == w || sibling->isWindow()) {
            continue;
        }
        const QRect other = sibling->geometry();
        const bool sameLine = other.top() <= me.bottom() && other.bottom() >= me.top();
        if (sameLine && other.left() >= me.right() - 1) {
            limit = std::min(limit, other.left() - kFitGapPx);
        }
    }
    return limit;
}

// Makes the text of a control fit: wider within its limit, and where that is not enough, in a
// font up to a quarter smaller. Translated captions are longer or shorter than the German ones
// the places were made for; this is what gives them room in every window.
void FitCaption(QWidget* w) {
    if (!HasOneLineCaption(w) || NeededWidth(w) <= w->width()) {
        return;
    }
    const int room = std::max(w->width(), RightLimit(w) - w->x());
    w->resize(std::min(NeededWidth(w), room), w->height());
    if (NeededWidth(w) <= w->width()) {
        return;
    }
    const double full = w->font().pointSizeF();
    for (double size = full - 0.25; size >= full * 0.75; size -= 0.25) {
        QFont smaller = w->font();
        smaller.setPointSizeF(size);
        w->setFont(smaller);
        if (NeededWidth(w) <= w->width()) {
            return;
        }
    }
}

// Fits the captions of a window's table each time the window is shown: by then the window has
// set its fonts and filled in the texts it shows.
class CaptionFitter final : public QObject {
  public:
    CaptionFitter(QWidget* window, QList<QPointer<QWidget>> controls)
        : QObject(window), m_controls(std::move(controls)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            for (const QPointer<QWidget>& w : m_controls) {
                if (w != nullptr) {
                    FitCaption(w);
                }
            }
        }
        return false;
    }

  private:
    QList<QPointer<QWidget>> m_controls;
};

}  // namespace

double FitScale(QSize available, QSize largest) {
    if (available.isEmpty() || largest.isEmpty()) {
        return 1.0;
    }
    const double fit = std::min(static_cast<double>(available.width()) / largest.width(),
                                static_cast<double>(available.height()) / largest.height());
    return std::clamp(fit, 0.5, 1.0);
}

double LayoutScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 1.0;
    }
    const double perTwip = LogicalDpi() / 1440.0;
    return FitScale(screen->availableGeometry().size(),
                    QSize(static_cast<int>(std::lround(kLargestWindowTwips.width() * perTwip)),
                          static_cast<int>(std::lround(kLargestWindowTwips.height() * perTwip))));
}

int TwipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips * LogicalDpi() * LayoutScale() / 1440.0));
}

int PixelsToTwips(int pixels) {
    return static_cast<int>(std::lround(pixels * 1440.0 / (LogicalDpi() * LayoutScale())));
}

// Position and size are rounded separately, so the right edge can be a pixel off the converted
// sum: at 96 DPI left 100 and width 100 give 7 + 7 = 14, while 200 twips alone give 13.
QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

QFont SansFont(double pointSize, bool bold) {
    static const QString family =
        FirstInstalled({"Liberation Sans", "DejaVu Sans", "Noto Sans", "Arial"}, QFont::SansSerif);
    QFont f(family);
    f.setPointSizeF(pointSize * LayoutScale());
    f.setBold(bold);
    return f;
}

QFont ArialFont(double pointSize, bool bold) {
    static const QString family = FirstInstalled({"Arial", "Liberation Sans", "Arimo"}, QFont::SansSerif);
    QFont f(family);
    f.setPointSizeF(pointSize * LayoutScale());
    f.setBold(bold);
    return f;
}

QColor ToQColor(Rgb c) {
    return {c.r, c.g, c.b};
}

// Replaces the whole palette, so a colour from SetTextColor must be set after this call or it is
// lost.
void SetBackground(QWidget* w, Rgb c) {
    // A background comes with the text colours of the classic design: the dark text colours of a
    // dark theme would not read on it.
    QPalette p = ClassicPalette();
    p.setColor(QPalette::Window, ToQColor(c));
    p.setColor(QPalette::Base, ToQColor(c));
    p.setColor(QPalette::Button, ToQColor(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetTextColor(QWidget* w, Rgb c) {
    // Starting from the widget's current palette keeps a background set earlier.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ToQColor(c));
    p.setColor(QPalette::Text, ToQColor(c));
    p.setColor(QPalette::ButtonText, ToQColor(c));
    w->setPalette(p);
}

ControlTable::ControlTable(QWidget* window, std::initializer_list<ControlSpec> controls) {
    const ControlSpec* previous = nullptr;
    const char* context = window->metaObject()->className();
    QList<QPointer<QWidget>> captions;
    for (const ControlSpec& s : controls) {
        QWidget* parent = window;
        if (s.parent != nullptr && s.parent[0] != '\0') {
            parent = widget(s.parent);
        }
        const QString text = s.text[0] == '\0' ? QString() : QCoreApplication::translate(context, s.text);
        QWidget* w = nullptr;
        switch (s.kind) {
            case ControlKind::Label:
            case ControlKind::BorderLabel: {
                auto* l = new QLabel(text, parent);
                if (s.kind == ControlKind::BorderLabel) {
                    l->setFrameShape(QFrame::Box);
                    l->setLineWidth(1);
                }
                w = l;
                break;
            }
            case ControlKind::ColourLabel:
                w = new ColourLabel(text, parent);
                break;
            case ControlKind::TextBox: {
                auto* e = new QLineEdit(text, parent);
                e->setFont(ArialFont(8.25));
                // A text box is white whatever background its window has.
                QPalette p = e->palette();
                p.setColor(QPalette::Base, ToQColor(colors::kWhite));
                e->setPalette(p);
                e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                w = e;
                break;
            }
            case ControlKind::Button:
                w = new QPushButton(text, parent);
                static_cast<QPushButton*>(w)->setAutoDefault(false);
                break;
            case ControlKind::Frame: {
                auto* box = new QGroupBox(text, parent);
                // The classic style runs the frame's line through the middle of its caption, so
                // the controls placed just below the caption stay clear of it. It applies to the
                // frame alone; the controls inside keep the desktop's style.
                if (QStyle* classic = ClassicFrameStyle()) {
                    box->setStyle(classic);
                }
                w = box;
                break;
            }
            case ControlKind::CheckBox:
                w = new QCheckBox(text, parent);
                break;
            case ControlKind::Option:
                w = new QRadioButton(text, parent);
                break;
            case ControlKind::ComboBox:
                w = new QComboBox(parent);
                break;
            case ControlKind::ListBox:
                w = new LineListView(parent);
                break;
            case ControlKind::Panel:
                w = new QWidget(parent);
                break;
        }
        w->setObjectName(QString::fromUtf8(s.name));
        w->setGeometry(TwipsRect(s.left, s.top, s.width, s.height));
        m_widgets.insert(w->objectName(), w);
        // The captions; a bordered or coloured label shows a value, which keeps its box.
        if (s.kind == ControlKind::Label || s.kind == ControlKind::Button ||
            s.kind == ControlKind::CheckBox || s.kind == ControlKind::Option) {
            captions.push_back(w);
        }
        if (previous != nullptr && NamesField(*previous, s)) {
            auto* label = static_cast<QLabel*>(widget(previous->name));
            label->setBuddy(w);
            w->setAccessibleName(label->text());
        }
        previous = &s;
    }
    new CaptionFitter(window, std::move(captions));
}

// Gives null for an unknown name. get() casts this result without a check, so its type must match
// the kind in the table.
QWidget* ControlTable::widget(const char* name) const {
    return m_widgets.value(QString::fromUtf8(name), nullptr);
}

QSize ClientSizeForOuterTwips(int outerWidthTwips, int outerHeightTwips) {
    // At 96 DPI an outer size of 6000 by 4500 twips is 400 by 300 pixels, which leaves 394 by 275
    // for the client.
    return {TwipsToPixels(outerWidthTwips) - ScaledFramePx(kFramePx),
            TwipsToPixels(outerHeightTwips) - ScaledFramePx(kCaptionPx)};
}

QSize OuterSizeTwips(const QWidget* w) {
    // Frame geometry equal to the client size means no frame is known, so the nominal one is added
    // even for a visible window.
    if (w->isVisible() && w->frameGeometry().size() != w->size()) {
        return {PixelsToTwips(w->frameGeometry().width()), PixelsToTwips(w->frameGeometry().height())};
    }
    return {PixelsToTwips(w->width() + ScaledFramePx(kFramePx)),
            PixelsToTwips(w->height() + ScaledFramePx(kCaptionPx))};
}

void MakeDialogWindow(QWidget* w, int outerWidthTwips, int outerHeightTwips, bool closeButton) {
    Qt::WindowFlags flags = (w->parentWidget() != nullptr ? Qt::Dialog : Qt::Tool) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (closeButton) {
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    }
    // Changing the flags hides a widget that is already shown, so this belongs before show().
    w->setWindowFlags(flags);
    // The grey of the classic design with its own text colours, whatever the desktop's theme.
    if (!w->testAttribute(Qt::WA_SetPalette)) {
        // A palette set beforehand, for instance by SetBackground, is kept.
        w->setPalette(ClassicPalette());
    }
    w->setFixedSize(ClientSizeForOuterTwips(outerWidthTwips, outerHeightTwips));
}

QPoint VisiblePlace(const QPoint& saved, const QSize& size, const QList<QRect>& screenAreas) {
    if (screenAreas.isEmpty()) {
        return saved;
    }
    // Enough of the window to grab it with the mouse: its upper band, up to 40 by 20 pixels.
    const QRect grip(saved, QSize(std::min(size.width(), 40), std::min(size.height(), 20)));
    for (const QRect& area : screenAreas) {
        const QRect seen = area.intersected(grip);
        // Half the grip must lie on a single screen. For a 300 by 200 window that is 20 by 10
        // pixels: on a screen 1920 wide, x = 1900 stays and x = 1901 moves.
        if (seen.width() >= grip.width() / 2 && seen.height() >= grip.height() / 2) {
            return saved;
        }
    }
    return screenAreas.front().topLeft();
}

QPoint VisiblePlace(const QPoint& saved, const QSize& size) {
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        // The primary screen goes first because the fallback position is taken from the first
        // area.
        areas.push_back(primary->availableGeometry());
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) {
            areas.push_back(screen->availableGeometry());
        }
    }
    return VisiblePlace(saved, size, areas);
}

QPoint KeptInside(const QPoint& wanted, const QSize& frame, const QRect& area) {
    const int x = std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - frame.height()));
    return {x, y};
}

QRect AvailableArea(const QWidget* w) {
    const QScreen* screen = w->screen() != nullptr ? w->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QSize FitToScreen(const QWidget* w, const QSize& wanted) {
    const QRect area = AvailableArea(w);
    if (area.isEmpty()) {
        return wanted;
    }
    const QSize frame(ScaledFramePx(kFramePx), ScaledFramePx(kCaptionPx));
    return wanted.boundedTo(area.size() - frame);
}

void CentreOnScreen(QWidget* w, int extraHeightPx) {
    const QRect area = AvailableArea(w);
    if (area.isEmpty()) {
        return;
    }
    const QSize outer = w->frameGeometry().size().expandedTo(w->size());
    const QPoint centre(area.left() + (area.width() - outer.width()) / 2,
                        area.top() + (area.height() - outer.height() - extraHeightPx) / 2);
    w->move(KeptInside(centre, outer, area));
}

}  // namespace quentaro::ui
