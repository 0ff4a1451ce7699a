// SPDX-License-Identifier: GPL-3.0-or-later
// The coloured label: its faint colour read by an outline where the text is large, by a darker
// shade of the colour where it is small; and text recognition reads the budget's percentage.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ui/kit/classic_palette.hpp"
#include "ui/kit/colour_label.hpp"
#include "ui/kit/window_kit.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

// The budget's percentage beside its bar: red, 8.25 pt bold, on the grey of the window.
void LikeTheBudgetPercentage(ColourLabel& label, const QString& text) {
    SetBackground(&label, colors::kLightGray);
    SetTextColor(&label, colors::kRed);
    label.setFont(SansFont(8.25, true));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setGeometry(TwipsRect(0, 0, 540, 225));
    label.setText(text);
}

QImage Rendered(ColourLabel& label, double ratio) {
    QPixmap pixmap(label.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    label.render(&pixmap);
    return pixmap.toImage();
}

TEST(ColourLabelTest, SmallFaintTextGetsADarkerShadeAndLargeTextTheOutline) {
    test::TestApp();
    ColourLabel label;
    LikeTheBudgetPercentage(label, QStringLiteral("464%"));
    const QColor red = ToQColor(colors::kRed);
    const QColor grey = ToQColor(colors::kLightGray);
    ASSERT_TRUE(label.faint());
    EXPECT_FALSE(label.outlined(1.0));
    EXPECT_FALSE(label.outlined(2.0));
    EXPECT_TRUE(label.outlined(3.0));
    const QColor shade = label.textColour(1.0);
    EXPECT_GE(ContrastRatio(shade, grey), kLegibleContrast);
    EXPECT_EQ(shade.hslHue(), red.hslHue()) << "still red";
    EXPECT_EQ(label.textColour(3.0), red);
    label.setFont(SansFont(18, true));
    EXPECT_TRUE(label.outlined(1.0));
    // A colour that reads on its own is drawn as it is.
    SetTextColor(&label, colors::kBlack);
    EXPECT_FALSE(label.faint());
    EXPECT_EQ(label.textColour(1.0), ToQColor(colors::kBlack));
    // The small text is drawn in the shade: its darkest pixels read on the grey and are red.
    LikeTheBudgetPercentage(label, QStringLiteral("464%"));
    const QImage image = Rendered(label, 1.0);
    QColor darkest = grey;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() < darkest.lightness()) {
                darkest = image.pixelColor(x, y);
            }
        }
    }
    EXPECT_GE(ContrastRatio(darkest, grey), kLegibleContrast);
    EXPECT_GT(darkest.red(), darkest.green() + 50) << "red, not black";
}

TEST(ColourLabelTest, TextRecognitionReadsTheBudgetPercentageAtOneAndTwiceTheScale) {
    test::TestApp();
    const QString tesseract = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    if (tesseract.isEmpty()) {
        GTEST_SKIP() << "tesseract is not installed";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = QStringLiteral("464%");
    {
        for (const double ratio : {1.0, 2.0}) {
            ColourLabel label;
            LikeTheBudgetPercentage(label, text);
            // Recognition wants glyphs a few dozen pixels high; the enlargement keeps their shapes.
            const QImage image = Rendered(label, ratio);
            const QString file = dir.filePath(QStringLiteral("percent.png"));
            const QImage large =
                image.scaled(image.size() * (4.0 / ratio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // With a margin of the background around it, as on a page.
            QImage page(large.size() + QSize(80, 80), QImage::Format_RGB32);
            page.fill(ToQColor(colors::kLightGray));
            QPainter(&page).drawImage(40, 40, large);
            ASSERT_TRUE(page.save(file));
            QProcess ocr;
            ocr.start(tesseract, {file, QStringLiteral("stdout"), QStringLiteral("--psm"), QStringLiteral("7"),
                                  QStringLiteral("-c"), QStringLiteral("tessedit_char_whitelist=0123456789%")});
            ASSERT_TRUE(ocr.waitForFinished(20000));
            EXPECT_EQ(QString::fromUtf8(ocr.readAllStandardOutput()).trimmed(), text) << "at " << ratio << "x";
        }
    }
}

}  // namespace
}  // namespace quentaro::ui
