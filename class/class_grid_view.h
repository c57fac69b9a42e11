#pragma once

#include "class/class_rules.h"

#include <QWidget>

class QPainter;

// The class's pupils (rows) by items (columns), each cell filled with the Progress window's
// colour of the pupil's mastery step; a click on a cell names it (cellClicked). From the
// keyboard the arrows move a current cell, ringed while the grid has the focus, and Space or
// Return names it. The same drawing goes to the printed report (paintGrid).
class ClassGridView : public QWidget
{
    Q_OBJECT
public:
    explicit ClassGridView(QWidget *parent = nullptr);

    void setGrid(const ClassGrid &grid);
    const ClassGrid &grid() const { return m_grid; }

    // Where a cell lies, in the widget's (and paintGrid's) coordinates.
    static QRect cellRect(int pupil, int item);
    // The size the drawing of a grid of pupils by items takes.
    static QSize gridSize(int pupils, int items);
    // Draws the grid with its top left corner at the painter's origin, text in textColor.
    static void paintGrid(QPainter &painter, const ClassGrid &grid, const QColor &textColor);

    QSize sizeHint() const override;

    // The cell the keys move, {pupil, item}.
    QPoint currentCell() const { return {m_item, m_pupil}; }

Q_SIGNALS:
    void cellClicked(int pupil, int item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setCurrent(int pupil, int item);

    ClassGrid m_grid;
    int m_pupil = 0;
    int m_item = 0;
};
