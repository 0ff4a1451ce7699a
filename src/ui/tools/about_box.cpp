// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/about_box.hpp"

#include <QLabel>
#include <QPushButton>

#include "tools/about_info.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

// Fills the dialog once, in its constructor, with the given icon and the texts of
// ProgramAboutInfo. Afterwards it only centres itself when shown and closes by its button or the
// keyboard.
constexpr int kWidth = 4995;
constexpr int kHeight = 2910;
constexpr int kContentBottom = 2160 + 495;  // "OK"

}  // namespace

ZetAbout::ZetAbout(const QIcon& icon, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ZetAbout"));
    MakeFixedDialog(this, kWidth, kHeight, kContentBottom);
    setFont(SansFont(8.25));
    // The table is local, as the controls are looked up by name only while the box is being built.
    ControlTable controls(this, {
                                    {"imgLogo", ControlKind::Label, 480, 240, 735, 735},
                                    {"lblTitel", ControlKind::Label, 1320, 360, 2655, 375},
                                    {"lblSubTitel", ControlKind::Label, 480, 840, 4215, 255},
                                    {"lblVersion", ControlKind::Label, 1200, 1200, 2775, 255},
                                    {"lblSprache", ControlKind::Label, 1200, 1440, 2775, 255},
                                    {"cmdEnde", ControlKind::Button, 3480, 2160, 1215, 495, QT_TR_NOOP("OK")},
                                });
    const AboutInfo& info = ProgramAboutInfo();

    setWindowIcon(icon);
    setWindowTitle(Q(info.ProductName));
    auto* logo = controls.get<QLabel>("imgLogo");
    // QIcon may return a smaller pixmap than the size asked for, so the label centres whatever it
    // gets.
    logo->setPixmap(icon.pixmap(logo->size()));
    logo->setAlignment(Qt::AlignCenter);

    auto* title = controls.get<QLabel>("lblTitel");
    title->setFont(ArialFont(15.75, true));
    title->setText(Q(info.ProductName));
    auto* subTitle = controls.get<QLabel>("lblSubTitel");
    subTitle->setFont(ArialFont(9.75));
    subTitle->setText(Q(info.FileDescription));
    controls.get<QLabel>("lblVersion")->setText(Q(AboutVersionText(info)));
    controls.get<QLabel>("lblSprache")->setText(Q(AboutBuildText(info)));
    for (const char* name : {"lblTitel", "lblSubTitel", "lblVersion", "lblSprache"}) {
        controls.get<QLabel>(name)->setAlignment(Qt::AlignCenter);
    }

    // OK is the default and the cancel button: Enter and Esc both close the box.
    auto* ok = controls.get<QPushButton>("cmdEnde");
    ok->setDefault(true);
    // The button ends exec() with Accepted, whereas Esc goes through QDialog's reject and ends it
    // with Rejected; an opener that looked at the result would see the difference.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// QDialog's own handler may place the box by its parent, so the centring has to come after it.
void ZetAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

}  // namespace quentaro::ui
