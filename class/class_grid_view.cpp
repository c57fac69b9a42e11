/*
 * Draws and drives the class grid widget: setGrid stores a ClassGrid, sizes the widget to fit it
 * and names it for assistive tools, and paintEvent draws it through the static paintGrid, which
 * the printed report shares. Fixed pixel constants put the name column on the left and the heading
 * row on top, so cellRect, gridSize and the mouse hit test agree on where each cell lies. Arrow
 * keys and clicks both end in setCurrent, which moves the current cell and repaints; Space,
 * Return, Enter and clicks emit cellClicked.
 */
#include "class/class_grid_view.h"

#include "atlas/map_texts.h"
#include "game/game_state.h"
#include "platform/accessible_control.h"
#include "platform/window_font.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace
{
// Pixel layout shared by drawing and hit testing: each cell is 34 by 20, after a 150 wide name
// column and below a 22 high heading row.
constexpr int kNameWidth = 150;
constexpr int kCellWidth = 34;
constexpr int kCellHeight = 20;
constexpr int kHeaderHeight = 22;
} // namespace

ClassGridView::ClassGridView(QWidget *parent) : QWidget(parent)
{
    describeControl(this, QAccessible::Table, tr("Pupils by province"));
    setFont(designFont(QStringLiteral("MS Sans Serif"), 9));
    setFocusPolicy(Qt::StrongFocus);
}

void ClassGridView::setGrid(const ClassGrid &grid)
{
    m_grid = grid;
    // The grid's items are its map's: named in its words.
    describeControl(this, QAccessible::Table,
                    wordOr(grid.map, MapWord::PupilsByItem, tr("Pupils by province")));
    // The current row is pulled back inside the new grid, or to 0 when it has no pupils, so the
    // ring and the key moves start from a real row.
    m_pupil = std::clamp(m_pupil, 0, std::max(0, static_cast<int>(grid.pupils.size()) - 1));
    // The widget takes exactly the drawing's size, the same size sizeHint reports.
    setFixedSize(gridSize(static_cast<int>(grid.pupils.size()), gridItems(grid)));
    setAccessibleDescription(tr("%n pupils", nullptr, static_cast<int>(grid.pupils.size())));
    update();
}

QRect ClassGridView::cellRect(int pupil, int item)
{
    // Example: pupil 1, item 2 gives x 150 + 68 = 218 and y 22 + 20 = 42, with a size of 34 by 20.
    return {kNameWidth + item * kCellWidth, kHeaderHeight + pupil * kCellHeight, kCellWidth,
            kCellHeight};
}

QSize ClassGridView::gridSize(int pupils, int items)
{
    // The extra pixel keeps the right and bottom border of the last cell inside the size, since a
    // 1 pixel pen draws it at the far edge; 3 pupils by 13 items give 593 by 83.
    return {kNameWidth + items * kCellWidth + 1, kHeaderHeight + pupils * kCellHeight + 1};
}

QSize ClassGridView::sizeHint() const
{
    return gridSize(static_cast<int>(m_grid.pupils.size()), gridItems(m_grid));
}

void ClassGridView::paintGrid(QPainter &painter, const ClassGrid &grid, const QColor &textColor)
{
    // Saving and restoring leaves the caller's pen and brush as they were, which matters when the
    // report's painter goes on drawing after the grid.
    painter.save();
    painter.setPen(textColor);
    for (int i = 0; i < gridItems(grid); ++i)
        painter.drawText(QRect(kNameWidth + i * kCellWidth, 0, kCellWidth, kHeaderHeight),
                         Qt::AlignCenter, itemAbbreviation(*grid.map, i));
    const QFontMetrics metrics(painter.font());
    for (qsizetype p = 0; p < grid.pupils.size(); ++p) {
        const int row = static_cast<int>(p);
        // The pen is set again on each row because the cell borders below leave it black.
        painter.setPen(textColor);
        // Names start 2 pixels in and are cut with an ellipsis 6 pixels short of the first cell.
        const QRect nameRect(2, kHeaderHeight + row * kCellHeight, kNameWidth - 6, kCellHeight);
        painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(grid.pupils[p], Qt::ElideRight, nameRect.width()));
        for (int i = 0; i < gridItems(grid); ++i) {
            const QRect cell = cellRect(row, i);
            // records needs one row per pupil, each with one record per item, which is how
            // classGrid builds them.
            painter.fillRect(
                cell, masteryColor(masteryStep(grid.records[p][static_cast<std::size_t>(i)])));
            painter.setPen(Qt::black);
            painter.drawRect(cell);
        }
    }
    painter.restore();
}

void ClassGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    paintGrid(painter, m_grid, Qt::white);
    // The ring is drawn only while the widget has focus and the grid has at least one pupil, since
    // an empty grid has no current cell.
    if (!hasFocus() || m_grid.pupils.isEmpty())
        return;
    // The focus ring's two bands inside the current cell, clear of its colour in the middle.
    const QRect cell = cellRect(m_pupil, m_item);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 2));
    // A white band is drawn on the outside and a board blue band on the inside, each 2 pixels
    // wide.
    painter.drawRect(cell.adjusted(2, 2, -1, -1));
    painter.setPen(QPen(toQColor(kBoardBlue), 2));
    painter.drawRect(cell.adjusted(4, 4, -3, -3));
}

void ClassGridView::setCurrent(int pupil, int item)
{
    m_pupil = pupil;
    m_item = item;
    // Assistive tools hear which cell the keys reached.
    if (pupil < m_grid.pupils.size() && m_grid.map != nullptr)
        setAccessibleDescription(
            QStringLiteral("%1, %2").arg(m_grid.pupils[pupil], itemName(*m_grid.map, item, false)));
    update();
}

void ClassGridView::keyPressEvent(QKeyEvent *event)
{
    const int pupils = static_cast<int>(m_grid.pupils.size());
    int pupil = m_pupil;
    int item = m_item;
    switch (event->key()) {
    case Qt::Key_Left:
        item = std::max(0, item - 1);
        break;
    case Qt::Key_Right:
        item = std::min(gridItems(m_grid) - 1, item + 1);
        break;
    case Qt::Key_Up:
        pupil = std::max(0, pupil - 1);
        break;
    case Qt::Key_Down:
        pupil = std::min(pupils - 1, pupil + 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Space, Return and Enter name the current cell without moving it; nothing is emitted for
        // an empty grid.
        if (pupils > 0)
            Q_EMIT cellClicked(m_pupil, m_item);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The moves above are already clamped to the grid; an empty grid leaves the current cell
    // untouched.
    if (pupils > 0)
        setCurrent(pupil, item);
}

void ClassGridView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repainting on each focus change makes the ring appear or go away.
    update();
}

void ClassGridView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ClassGridView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Integer division truncates toward zero, so a point just left of the first cell or just above
    // the first row would also give 0; the checks below on the raw coordinates leave such points
    // out.
    const int item = (at.x() - kNameWidth) / kCellWidth;
    const int pupil = (at.y() - kHeaderHeight) / kCellHeight;
    if (at.x() < kNameWidth || at.y() < kHeaderHeight || item >= gridItems(m_grid) ||
        pupil >= m_grid.pupils.size())
        return;
    setCurrent(pupil, item);
    Q_EMIT cellClicked(pupil, item);
}
