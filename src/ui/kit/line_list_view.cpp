// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/line_list_view.hpp"

#include <QAccessible>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace quentaro::ui {

namespace {

// The whole-line row under the pixel `y` of the viewport, from the top line `top`: rounded down,
// also above the viewport.
int RowAt(int top, int y, int lineHeight) {
    return top + (y >= 0 ? y / lineHeight : -((-y + lineHeight - 1) / lineHeight));
}

}  // namespace

LineListView::LineListView(QWidget* parent) : QListView(parent) {
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
}

void LineListView::setModel(QAbstractItemModel* model) {
    if (model == this->model()) {
        return;  // the item view keeps its connections to it
    }
    if (this->model() != nullptr) {
        disconnect(this->model(), nullptr, this, nullptr);
    }
    QListView::setModel(model);
    if (model == nullptr) {
        return;
    }
    // The scroll range follows every change of the number of lines at once, not at the next
    // layout, so that a line appended and made current is scrolled to within the new range.
    const auto relayout = [this] {
        updateGeometries();
        viewport()->update();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, relayout);
    connect(model, &QAbstractItemModel::rowsRemoved, this, relayout);
    connect(model, &QAbstractItemModel::modelReset, this, relayout);
    connect(model, &QAbstractItemModel::layoutChanged, this, relayout);
}

void LineListView::setLineHeight(int pixels) {
    m_lineHeight = std::max(1, pixels);
    updateGeometries();
    viewport()->update();
}

void LineListView::doItemsLayout() {
    // There is nothing to place: the scroll range is all a new set of lines changes.
    QAbstractItemView::doItemsLayout();
}

int LineListView::rows() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int LineListView::wholeLines() const {
    return std::max(1, viewport()->height() / m_lineHeight);
}

int LineListView::topRow() const {
    return verticalScrollBar()->value();
}

int LineListView::verticalOffset() const {
    return topRow() * m_lineHeight;
}

QRect LineListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0) {
        return {};
    }
    return {0, (index.row() - topRow()) * m_lineHeight, viewport()->width(), m_lineHeight};
}

QModelIndex LineListView::indexAt(const QPoint& point) const {
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width()) {
        return {};
    }
    const int row = RowAt(topRow(), point.y(), m_lineHeight);
    return row < rows() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

void LineListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.parent() != rootIndex()) {
        return;
    }
    const int row = index.row();
    const int lines = wholeLines();
    int top = topRow();
    switch (hint) {
        case EnsureVisible:
            if (row < top) {
                top = row;
            } else if (row >= top + lines) {
                top = row - lines + 1;
            }
            break;
        case PositionAtTop:
            top = row;
            break;
        case PositionAtBottom:
            top = row - lines + 1;
            break;
        case PositionAtCenter:
            top = row - lines / 2;
            break;
    }
    verticalScrollBar()->setValue(top);  // the scroll bar keeps it within its range
}

QModelIndex LineListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = rows();
    if (count == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return model()->index(action == MoveEnd ? count - 1 : 0, 0, rootIndex());
    }
    int row = current.row();
    switch (action) {
        case MoveUp:
        case MovePrevious:
            --row;
            break;
        case MoveDown:
        case MoveNext:
            ++row;
            break;
        // A page keeps one line of the last page in sight, as list boxes do.
        case MovePageUp:
            row -= std::max(1, wholeLines() - 1);
            break;
        case MovePageDown:
            row += std::max(1, wholeLines() - 1);
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = count - 1;
            break;
        case MoveLeft:
        case MoveRight:
            break;
    }
    return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

void LineListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    const QRect r = rect.normalized();
    const int count = rows();
    const int first = std::max(0, RowAt(topRow(), r.top(), m_lineHeight));
    const int last = std::min(count - 1, RowAt(topRow(), r.bottom(), m_lineHeight));
    if (first > last) {
        selectionModel()->select(QItemSelection(), flags);
        return;
    }
    selectionModel()->select(
        QItemSelection(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex())), flags);
}

QRegion LineListView::visualRegionForSelection(const QItemSelection& selection) const {
    const int top = topRow();
    const int bottom = top + wholeLines();  // a partly shown last line included
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > 0) {
            continue;
        }
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last) {
            region += QRect(0, (first - top) * m_lineHeight, viewport()->width(), (last - first + 1) * m_lineHeight);
        }
    }
    return region;
}

void LineListView::updateGeometries() {
    const int lines = wholeLines();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(lines);
    bar->setRange(0, std::max(0, rows() - lines));
    QAbstractItemView::updateGeometries();
}

// The list tells assistive technology of a line by its row, the line's place among the list's
// children.
void LineListView::tellAssistiveTechnology(QAccessible::Event what, const QModelIndex& line) {
    if (QAccessible::isActive() && line.isValid()) {
        QAccessibleEvent event(this, what);
        event.setChild(line.row());
        QAccessible::updateAccessibility(&event);
    }
}

void LineListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    tellAssistiveTechnology(QAccessible::Focus, current);
    QAbstractItemView::currentChanged(current, previous);
}

void LineListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (QAccessible::isActive()) {
        tellAssistiveTechnology(QAccessible::SelectionAdd, selected.indexes().value(0));
        tellAssistiveTechnology(QAccessible::SelectionRemove, deselected.indexes().value(0));
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void LineListView::resizeEvent(QResizeEvent* event) {
    // No wrapped texts to place anew: the new height is a new scroll range, at once.
    QAbstractItemView::resizeEvent(event);
}

void LineListView::scrollContentsBy(int, int) {
    // A few dozen lines repaint faster than a scrolled picture's edges are mended.
    viewport()->update();
}

void LineListView::paintEvent(QPaintEvent* event) {
    const int count = rows();
    if (count == 0) {
        return;
    }
    // The lines are plain texts drawn as the style's item view draws a text line (the selection's
    // colour, the text margin, the focus frame), but straight: the style's item painting lays
    // each text out three times, and painting a view of lines through it cost half as much again.
    QPainter painter(viewport());
    const QPalette::ColorGroup group =
        !isEnabled() ? QPalette::Disabled : (isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    const QPalette& colours = palette();
    const QFontMetrics metrics(font());
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QItemSelectionModel* selections = selectionModel();
    const int top = topRow();
    const int first = std::max(0, RowAt(top, event->rect().top(), m_lineHeight));
    const int last = std::min(count - 1, RowAt(top, event->rect().bottom(), m_lineHeight));
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        const QRect line = visualRect(index);
        const bool selected = selections != nullptr && selections->isSelected(index);
        if (selected) {
            painter.fillRect(line, colours.brush(group, QPalette::Highlight));
        }
        const QRect textArea = line.adjusted(margin, 0, -margin, 0);
        painter.setPen(colours.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(model()->data(index, Qt::DisplayRole).toString(), textElideMode(),
                                            textArea.width()));
        if (focus && index == current) {
            QStyleOptionFocusRect frame;
            frame.initFrom(this);
            frame.rect = line;
            frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            frame.backgroundColor = colours.color(group, selected ? QPalette::Highlight : QPalette::Window);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, viewport());
        }
    }
}

}  // namespace quentaro::ui
