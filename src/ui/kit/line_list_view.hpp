// SPDX-License-Identifier: GPL-3.0-or-later
// LineListView: a list box of equal lines that lays out only the lines it shows.
#pragma once

#include <QAccessible>
#include <QListView>

namespace quentaro::ui {

// A single-column list whose lines all have one height, as a list box's lines do. QListView
// places every line of its model at each layout, even with uniform item sizes, which was most of
// the time a full log of 32,765 lines took to open; this view computes a line's place from its
// row, so opening, scrolling and appending cost the same for 30 lines as for 30,000. It scrolls by
// whole lines; a line spans the view's width, and a longer one is cut off with an ellipsis.
// It stays a QListView for what is not placing lines (selection, keys, mouse, wheel, and the
// list that assistive technology is shown): every member that would consult QListView's own
// placing is replaced here. The lines are the model's display texts, drawn as the style draws
// an item view's text line.
class LineListView final : public QListView {
    Q_OBJECT
  public:
    explicit LineListView(QWidget* parent = nullptr);

    // The height of every line in pixels (at least 1).
    void setLineHeight(int pixels);
    // The first line shown at the top.
    int topRow() const;

    void setModel(QAbstractItemModel* model) override;
    void doItemsLayout() override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

  private:
    void tellAssistiveTechnology(QAccessible::Event what, const QModelIndex& line);
    int rows() const;
    // Lines that fit whole into the viewport (at least 1).
    int wholeLines() const;

    int m_lineHeight = 13;
};

}  // namespace quentaro::ui
