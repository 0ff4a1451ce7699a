// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the meter's start-up and footprint: the smallest Qt Widgets window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("minimal"));
    label.setWindowTitle(QStringLiteral("minimal-reference"));
    label.resize(168, 69);
    label.show();
    return QApplication::exec();
}
