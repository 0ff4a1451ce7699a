// SPDX-License-Identifier: GPL-3.0-or-later
// The list of equal lines: it asks its model only for the lines in sight, and behaves as a list
// box under keys, mouse, wheel, appended lines and the accessibility interface.
#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QAccessible>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "ui/kit/line_list_view.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

// Lines "Zeile <n>", counting how often a line's text was asked for.
class CountingLines final : public QAbstractListModel {
  public:
    explicit CountingLines(int rows) : m_rows(rows) {}
    // A valid parent has no rows, which makes the model a flat list and not a tree.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Other roles, such as font or colour, return before the counter, so asked counts requests
        // for text alone.
        if (role != Qt::DisplayRole) {
            return {};
        }
        ++asked;
        return index.row() == 1 && !secondLine.isEmpty() ? secondLine : QStringLiteral("Zeile %1").arg(index.row());
    }
    // Needs n of at least 1, since the range given to beginInsertRows includes its last row: 10
    // lines and n = 25 announce rows 10 to 34. The count changes between the two calls, and
    // endInsertRows then tells the view.
    void appendRows(int n) {
        beginInsertRows({}, m_rows, m_rows + n - 1);
        m_rows += n;
        endInsertRows();
    }
    // Mutable because data() is const and still has to count.
    mutable int asked = 0;
    QString secondLine;  // the text of line 1 when not empty

  private:
    int m_rows;
};

// Line height in pixels; the tests derive their click positions and expected rectangles from it.
constexpr int kLine = 13;

class LineListViewTest : public ::testing::Test {
  protected:
    // Each test calls this first with its own number of lines. The application object has to exist
    // before the view is built.
    void Open(int rows) {
        test::TestApp();
        model = std::make_unique<CountingLines>(rows);
        view = std::make_unique<LineListView>();
        view->setModel(model.get());
        view->setLineHeight(kLine);
        // Twenty whole lines and a part of one more.
        view->resize(300, 20 * kLine + 6 + 2 * view->frameWidth());
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // Gives -1 while no line is current.
    int Current() const { return view->currentIndex().row(); }
    void Key(Qt::Key key) { QTest::keyClick(view.get(), key); }

    // The view is declared after the model and so is destroyed first, while the model it points to
    // still exists.
    std::unique_ptr<CountingLines> model;
    std::unique_ptr<LineListView> view;
};

TEST_F(LineListViewTest, OpeningAndScrollingAskOnlyForTheLinesInSight) {
    Open(200000);
    view->scrollToBottom();
    // Reset after the scrolling, so the count covers only the change of the current line and the
    // repaint, which paints at once instead of waiting for the event loop.
    model->asked = 0;
    view->setCurrentIndex(model->index(199999));
    view->repaint();
    EXPECT_GT(model->asked, 0);
    EXPECT_LE(model->asked, 3 * 21) << "a paint of the lines in sight, not of the model";
    EXPECT_EQ(view->topRow(), 200000 - 20);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 200000 - 20);
    EXPECT_EQ(view->indexAt(QPoint(5, 19 * kLine + 2)).row(), 199999);
    EXPECT_FALSE(view->indexAt(QPoint(5, 21 * kLine)).isValid()) << "below the last line";
}

TEST_F(LineListViewTest, KeysMoveTheCurrentLineAndKeepItInSight) {
    Open(100);
    view->setFocus();
    view->setCurrentIndex(model->index(0));
    const struct {
        Qt::Key key;
        int current;
        int top;
    } steps[] = {
        {Qt::Key_Down, 1, 0},  {Qt::Key_PageDown, 20, 1},  // a page is one line less than the view shows
        {Qt::Key_End, 99, 80}, {Qt::Key_PageUp, 80, 80},   {Qt::Key_Up, 79, 79},
        {Qt::Key_Home, 0, 0},  {Qt::Key_Up, 0, 0},  // stays on the first line
    };
    // Twenty whole lines are in sight, so a page moves 19. PageDown goes from 1 to 20 and scrolls
    // by one, End shows 80 to 99, and PageUp reaches 80, already the top line, without scrolling.
    // The selection must follow the current line at every step.
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Current(), s.current) << QTest::toString(s.key);
        EXPECT_EQ(view->topRow(), s.top) << QTest::toString(s.key);
        EXPECT_EQ(view->selectionModel()->selectedIndexes(), QModelIndexList{view->currentIndex()});
    }
}

TEST_F(LineListViewTest, ClickAndWheelWorkOnTheLinesShown) {
    Open(100);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, 3 * kLine + 4));
    EXPECT_EQ(Current(), 3);
    view->verticalScrollBar()->setValue(50);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, 2 * kLine + 1));
    EXPECT_EQ(Current(), 52);
    EXPECT_EQ(view->visualRect(model->index(52)), QRect(0, 2 * kLine, view->viewport()->width(), kLine));
    // The parent of a top-level index is the invalid index, which has no rectangle.
    EXPECT_FALSE(view->visualRect(model->index(52, 0).parent()).isValid());

    const QPoint at(40, 40);
    // An angle of -120 is one notch of a usual wheel towards the user, which scrolls down by the
    // number of lines set in the application.
    QWheelEvent down(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &down);
    EXPECT_EQ(view->topRow(), 50 + QApplication::wheelScrollLines());
    EXPECT_EQ(Current(), 52) << "the wheel scrolls, it does not select";
}

TEST_F(LineListViewTest, AppendedLinesExtendTheScrollRange) {
    Open(10);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << "ten lines fit";
    model->appendRows(25);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 35 - 20);
    view->setCurrentIndex(model->index(34));
    EXPECT_EQ(view->topRow(), 15) << "the new last line is brought into sight";
    // The view's 266 pixels hold ten whole lines of 26. The 260 pixels added below make room for
    // ten more.
    view->setLineHeight(2 * kLine);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 35 - 10) << "a new line height takes new room";
    view->resize(view->width(), view->height() + 10 * 2 * kLine);
    QApplication::processEvents();
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 35 - 20) << "a higher view shows more lines";
}

TEST_F(LineListViewTest, ALineLongerThanTheViewEndsInAnEllipsisWithinIt) {
    Open(3);
    model->secondLine = QString(200, QLatin1Char('W'));
    // Setting secondLine sends no dataChanged signal, so the view has to be told to paint again.
    view->viewport()->update();
    const QImage shown = view->viewport()->grab().toImage();
    const QColor base = view->palette().color(QPalette::Base);
    int inked = -1;  // the rightmost column of the second line with anything drawn
    for (int x = 0; x < shown.width(); ++x) {
        for (int y = kLine; y < 2 * kLine; ++y) {
            if (shown.pixelColor(x, y) != base) {
                inked = x;
            }
        }
    }
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view.get()) + 1;
    EXPECT_GT(inked, shown.width() / 2) << "the line is drawn";
    EXPECT_LT(inked, shown.width() - margin) << "and ends inside the text area";
}

TEST_F(LineListViewTest, ForgetsADeletedModelAlsoWhenItWasSetTwice) {
    Open(30);
    // Setting the same model again must not leave the view with a pointer to it once the model is
    // deleted, while the view lives on.
    view->setModel(model.get());
    model.reset();
    view->repaint();
    EXPECT_EQ(view->model(), nullptr);
    EXPECT_FALSE(view->indexAt(QPoint(5, 5)).isValid());
}

TEST_F(LineListViewTest, IsAListToAssistiveTechnology) {
    Open(30);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_NE(list->tableInterface(), nullptr);
    EXPECT_EQ(list->tableInterface()->rowCount(), 30);
    QAccessibleInterface* line = list->tableInterface()->cellAt(4, 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Name), QStringLiteral("Zeile 4"));
    const QRect shown = view->visualRect(model->index(4));
    // Accessibility rectangles are in screen coordinates, visualRect in those of the viewport,
    // hence the mapping.
    EXPECT_EQ(line->rect(), QRect(view->viewport()->mapToGlobal(shown.topLeft()), shown.size()))
        << "the line is where the view draws it";
}

}  // namespace
}  // namespace quentaro::ui
