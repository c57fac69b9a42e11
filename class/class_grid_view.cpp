#include "class/class_grid_view.h"

#include "platform/accessible_control.h"
#include "platform/window_font.h"

#include <QMouseEvent>
#include <QPainter>

namespace
{
constexpr int kNameWidth = 150;
constexpr int kCellWidth = 34;
constexpr int kCellHeight = 20;
constexpr int kHeaderHeight = 22;
} // namespace

ClassGridView::ClassGridView(QWidget *parent) : QWidget(parent)
{
    describeControl(this, QAccessible::Table, tr("Pupils by province"));
    setFont(designFont(QStringLiteral("MS Sans Serif"), 9));
}

void ClassGridView::setGrid(const ClassGrid &grid)
{
    m_grid = grid;
    setFixedSize(gridSize(static_cast<int>(grid.pupils.size())));
    setAccessibleDescription(tr("%n pupils", nullptr, static_cast<int>(grid.pupils.size())));
    update();
}

QRect ClassGridView::cellRect(int pupil, int item)
{
    return {kNameWidth + item * kCellWidth, kHeaderHeight + pupil * kCellHeight, kCellWidth,
            kCellHeight};
}

QSize ClassGridView::gridSize(int pupils)
{
    return {kNameWidth + kProvinceCount * kCellWidth + 1, kHeaderHeight + pupils * kCellHeight + 1};
}

QSize ClassGridView::sizeHint() const
{
    return gridSize(static_cast<int>(m_grid.pupils.size()));
}

void ClassGridView::paintGrid(QPainter &painter, const ClassGrid &grid, const QColor &textColor)
{
    painter.save();
    painter.setPen(textColor);
    for (int i = 0; i < kProvinceCount; ++i)
        painter.drawText(QRect(kNameWidth + i * kCellWidth, 0, kCellWidth, kHeaderHeight),
                         Qt::AlignCenter, itemAbbreviation(i));
    const QFontMetrics metrics(painter.font());
    for (qsizetype p = 0; p < grid.pupils.size(); ++p) {
        const int row = static_cast<int>(p);
        painter.setPen(textColor);
        const QRect nameRect(2, kHeaderHeight + row * kCellHeight, kNameWidth - 6, kCellHeight);
        painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(grid.pupils[p], Qt::ElideRight, nameRect.width()));
        for (int i = 0; i < kProvinceCount; ++i) {
            const QRect cell = cellRect(row, i);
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
}

void ClassGridView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int item = (at.x() - kNameWidth) / kCellWidth;
    const int pupil = (at.y() - kHeaderHeight) / kCellHeight;
    if (at.x() < kNameWidth || at.y() < kHeaderHeight || item >= kProvinceCount ||
        pupil >= m_grid.pupils.size())
        return;
    Q_EMIT cellClicked(pupil, item);
}
