// SPDX-License-Identifier: GPL-3.0-or-later
// The shared pieces of every window: twips, fonts, colours, control tables, dialog placement.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <string>

#include "core/rgb.hpp"

namespace quentaro::ui {

// UTF-8 std::string <-> QString.
inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
inline QString Q(const char* s) {
    return QString::fromUtf8(s);
}
inline std::string S(const QString& s) {
    return s.toStdString();
}

// Twips to pixels at the logical DPI of the screen: 15 twips a pixel at 96 DPI, times the
// layout scale.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
QRect TwipsRect(int left, int top, int width, int height);

// The largest outer window of the program in twips (the tariff window's width, the first-start
// assistant's height with its caption): the layout is scaled so that it fits the screen.
inline constexpr QSize kLargestWindowTwips{7875, 6420};
// The factor by which a layout of `largest` pixels shrinks to fit `available`: 1 where it fits,
// never below one half, so that the texts stay legible.
double FitScale(QSize available, QSize largest);
// The scale of every twips layout and its fonts on the primary screen: below 1 only where its
// available area (a small screen at a large scale factor) cannot hold the largest window.
double LayoutScale();

// "MS Sans Serif" is the desktop's sans-serif font at the given point size; "Arial" is Arial or
// a metric-compatible font.
QFont SansFont(double pointSize, bool bold = false);
QFont ArialFont(double pointSize, bool bold = false);

QColor ToQColor(Rgb c);
// Sets the background colour of a widget (auto-filled), together with the classic palette's text
// colours, and/or its text colour.
void SetBackground(QWidget* w, Rgb c);
void SetTextColor(QWidget* w, Rgb c);

enum class ControlKind {
    Label,        // QLabel, transparent
    BorderLabel,  // QLabel with a single border
    ColourLabel,  // ColourLabel: a QLabel whose faint text colours get an outline
    TextBox,      // QLineEdit
    Button,       // QPushButton
    Frame,        // QGroupBox: a frame with a caption; its children are placed inside it
    CheckBox,     // QCheckBox
    Option,       // QRadioButton
    ComboBox,     // QComboBox without an edit field
    ListBox,      // LineListView: equal lines (models are set by the window)
    Panel,        // QWidget without border: a container
};

// One control of a window: its name, kind, place in twips (relative to its parent), caption and
// the name of the frame or panel it lies in (empty: the window itself). A caption to translate
// is marked QT_TRANSLATE_NOOP("quentaro::ui::<window class>", "..."), the context tr() has in
// the window's own code; one that is no word (a number, a placeholder) stays unmarked.
struct ControlSpec {
    const char* name;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    const char* text = "";
    const char* parent = "";
};

// Builds a window's controls from its table, their captions in the interface's language (the
// window's class, as its metaObject names it, is the translation context), and finds them again
// by name. Each time the window is shown, a one-line caption (label, button, check box, option)
// that its place cannot hold grows to the right, up to its frame's edge or its neighbour, and
// takes a font up to a quarter smaller where that is not enough.
class ControlTable {
  public:
    ControlTable(QWidget* window, std::initializer_list<ControlSpec> controls);

    QWidget* widget(const char* name) const;
    template <typename T>
    T* get(const char* name) const {
        return static_cast<T*>(widget(name));
    }

  private:
    QHash<QString, QWidget*> m_widgets;
};

// The client size of a window whose outer size (frame and caption included) is given in twips.
QSize ClientSizeForOuterTwips(int outerWidthTwips, int outerHeightTwips);
// The outer size in twips of a window, from its frame geometry (or its client size and the
// nominal frame when it is not shown yet).
QSize OuterSizeTwips(const QWidget* w);

// A dialog window: fixed size, dialog border, no minimise or maximise button, not in the task
// bar (a dialog transient for its parent, or a tool window when it has none).
void MakeDialogWindow(QWidget* w, int outerWidthTwips, int outerHeightTwips, bool closeButton = false);
// A saved window place that no screen shows any more (a monitor unplugged, another resolution)
// moves to the top left of the first screen's free area; a place a screen still shows enough of
// to grab the window stays as it is.
QPoint VisiblePlace(const QPoint& saved, const QSize& size, const QList<QRect>& screenAreas);
QPoint VisiblePlace(const QPoint& saved, const QSize& size);

// The top left of a window of outer size `frame` at `wanted`, moved as little as needed to lie
// within `area`; a window larger than the area starts at its top left.
QPoint KeptInside(const QPoint& wanted, const QSize& frame, const QRect& area);
// The available area of the window's screen (or of the primary screen).
QRect AvailableArea(const QWidget* w);
// The largest part of the client size `wanted` that the available area holds with the frame.
QSize FitToScreen(const QWidget* w, const QSize& wanted);

// Moves a top-level window to the centre of its screen's available area (or of the primary
// screen's), with room for `extraHeightPx` below it where there is room, never off the area.
void CentreOnScreen(QWidget* w, int extraHeightPx = 0);

}  // namespace quentaro::ui
