/*
 * Draws one line chart of scores over time. setPoints keeps the points, writes an accessible
 * summary of the first and last dates and the lowest and highest scores from chartScale, and
 * schedules a repaint. paintEvent draws the title, the axes, date and score labels, and a line
 * through each point's chartPosition with a dot on each point. Both methods call chartScale on the
 * same points, so the description and the picture agree, and an empty list gives "No finished
 * games yet" in both.
 */
#include "progress/score_chart.h"

#include "platform/accessible_control.h"
#include "platform/window_font.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr int kTitleHeight = 20;
constexpr int kLeftMargin = 46; // room for the score labels
constexpr int kRightMargin = 12;
constexpr int kBottomMargin = 20; // room for the dates
const QColor kPointColor(0xfd, 0xe7, 0x25);
} // namespace

ScoreChart::ScoreChart(const QString &title, QWidget *parent) : QWidget(parent), m_title(title)
{
    describeControl(this, QAccessible::Chart, title);
}

void ScoreChart::setTitle(const QString &title)
{
    m_title = title;
    describeControl(this, QAccessible::Chart, title);
    update();
}

void ScoreChart::setPoints(const QList<ScorePoint> &points)
{
    m_points = points;
    // Dates are shown as local days in the locale's short format, while the points hold UTC times.
    const QLocale locale;
    if (m_points.isEmpty()) {
        setAccessibleDescription(tr("No finished games yet"));
    } else {
        const ChartScale scale = chartScale(m_points);
        setAccessibleDescription(
            tr("%n finished games from %1 to %2, scores from %3 to %4", nullptr,
               static_cast<int>(m_points.size()))
                .arg(locale.toString(scale.first.toLocalTime().date(), QLocale::ShortFormat),
                     locale.toString(scale.last.toLocalTime().date(), QLocale::ShortFormat))
                .arg(scale.low)
                .arg(scale.high));
    }
    update();
}

QRectF ScoreChart::plotArea() const
{
    // For a 296 x 200 chart, this gives x 46, y 26, width 238 (296 - 46 - 12) and height 154 (200
    // - 20 - 6 - 20).
    return QRectF(kLeftMargin, kTitleHeight + 6, width() - kLeftMargin - kRightMargin,
                  height() - kTitleHeight - 6 - kBottomMargin);
}

void ScoreChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    painter.setFont(designFont(QStringLiteral("MS Sans Serif"), 10, true));
    painter.drawText(QRect(0, 0, width(), kTitleHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                     m_title);

    const QRectF area = plotArea();
    painter.setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    if (m_points.isEmpty()) {
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, tr("No finished games yet"));
        return;
    }

    const ChartScale scale = chartScale(m_points);
    const QLocale locale;
    const QRectF dates(area.left(), area.bottom() + 2, area.width(), kBottomMargin - 2);
    painter.drawText(dates, Qt::AlignLeft | Qt::AlignTop,
                     locale.toString(scale.first.toLocalTime().date(), QLocale::ShortFormat));
    // The second date is drawn only when the first and last games fall on different local days, so
    // a single day is not labelled twice.
    if (scale.last.toLocalTime().date() != scale.first.toLocalTime().date())
        painter.drawText(dates, Qt::AlignRight | Qt::AlignTop,
                         locale.toString(scale.last.toLocalTime().date(), QLocale::ShortFormat));
    // The label column reaches 6 pixels above and below the plot, so the top and bottom labels sit
    // level with the plot's top and bottom edges.
    const QRectF scores(0, area.top() - 6, kLeftMargin - 4, area.height() + 12);
    painter.drawText(scores, Qt::AlignRight | Qt::AlignTop, QString::number(scale.high));
    // When every score is equal, only one label is drawn.
    if (scale.low != scale.high)
        painter.drawText(scores, Qt::AlignRight | Qt::AlignBottom, QString::number(scale.low));

    // The line joins the points in list order; the first point only moves the pen.
    QPainterPath line;
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        const QPointF at = chartPosition(scale, m_points[i], area);
        if (i == 0)
            line.moveTo(at);
        else
            line.lineTo(at);
    }
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawPath(line);
    // The dots are drawn after the line and without a pen, so they sit on top of it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPointColor);
    for (const ScorePoint &point : m_points)
        painter.drawEllipse(chartPosition(scale, point, area), 3.0, 3.0);
}
