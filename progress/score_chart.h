#pragma once

#include "progress/progress_rules.h"

#include <QWidget>

// One game type's finished games: score over time, drawn with QPainter in white on the
// window's blue. The horizontal axis carries the first and last game's dates, the vertical one
// the lowest and highest score.
class ScoreChart : public QWidget
{
    Q_OBJECT
public:
    ScoreChart(const QString &title, QWidget *parent = nullptr);

    // A new title, also its accessible name (the class view's map chooser names the games anew).
    void setTitle(const QString &title);
    const QString &title() const { return m_title; }

    void setPoints(const QList<ScorePoint> &points);
    const QList<ScorePoint> &points() const { return m_points; }

    // Where the plot itself lies inside the widget, for tests that look at the drawing.
    QRectF plotArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QList<ScorePoint> m_points;
};
