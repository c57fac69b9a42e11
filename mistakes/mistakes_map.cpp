/*
 * Draws the review marks in a transparent widget laid over the map. The constructor does the fixed
 * work once: it places the labels and loads the name buttons chosen in error. paintEvent then
 * draws in layers: outlines first, then the lines and arrows of the map games, then the labels
 * and, in name games, the stacked buttons with their numbered badges. The label rectangles in
 * m_labels are built from labelFont's metrics, so the drawing must use that same font for the text
 * to fit.
 */
#include "mistakes/mistakes_map.h"

#include "game/board_files.h"
#include "game/game_modes.h"
#include "game/map_colors.h"
#include "mistakes/label_place.h"
#include "platform/picture_file.h"
#include "platform/window_font.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace
{
const QColor kWrong = toQColor(kWrongColor);
constexpr int kOutlineWidth = 3;
// Added to an item's label point to give the anchor that every mark is drawn from.
constexpr QPoint kStarMiddle(5, 4); // the capital star is 10 x 9
constexpr int kLabelGap = 6;        // between a label and its anchor
constexpr int kButtonGap = 8;       // between the anchor and the first chosen button
constexpr int kBadgeMargin = 3;

// The numbers of the misses of `asked` answered with `clicked`: "1,3".
QString missNumbers(const GameReview &review, int asked, int clicked)
{
    // The numbers come in the order of review.misses; no matching miss gives an empty string.
    QStringList numbers;
    for (const Miss &miss : review.misses)
        if (miss.asked == asked && miss.clicked == clicked)
            numbers << QString::number(miss.number);
    return numbers.join(u',');
}

// A numbered badge: white, edged in the wrong colour, centred on `at`.
void drawBadge(QPainter &painter, const QPoint &at, const QString &numbers, const QRect &bounds)
{
    const QFontMetrics metrics(painter.font());
    const int height = metrics.height() + 2;
    // The width is never less than the height, so a single number makes a circle and longer lists
    // a pill.
    const int width = std::max(height, metrics.horizontalAdvance(numbers) + 2 * kBadgeMargin + 2);
    QRect badge(0, 0, width, height);
    badge.moveCenter(at);
    // Keeps the badge on the map even when its centre lies at the edge.
    badge = keptInside(badge, bounds);
    painter.setPen(QPen(kWrong, 1.5));
    painter.setBrush(Qt::white);
    // The half-pixel inset puts the pen's edges on whole pixels; a corner radius of half the
    // height rounds the ends fully.
    painter.drawRoundedRect(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5), height / 2.0,
                            height / 2.0);
    painter.setPen(Qt::black);
    painter.drawText(badge, Qt::AlignCenter, numbers);
}

QFont labelFont()
{
    return designFont(QStringLiteral("MS Sans Serif"), 9, true);
}
} // namespace

MistakesMap::MistakesMap(const GameReview &review, const std::vector<QPainterPath> &outlines,
                         QWidget *map)
    : QWidget(map), m_review(review), m_outlines(outlines),
      m_chosenButtons(static_cast<std::size_t>(review.map->itemCount()))
{
    setObjectName(QStringLiteral("mistakesMarks"));
    // Clicks pass through to the map beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Must come before placeLabels below, which uses rect() as its bounds.
    setGeometry(map->rect());
    // The labels kept apart: the small eastern provinces' anchors lie close together.
    const QFontMetrics metrics(labelFont());
    std::vector<LabelWish> wishes;
    for (const MissedItem &missed : m_review.missedItems) {
        const QString name = itemName(*m_review.map, missed.item, m_review.capitals);
        // The label's size is the text plus 8 pixels across and 2 down; drawLabelsAndButtons draws
        // into exactly this rectangle.
        wishes.push_back({anchorOf(missed.item),
                          QSize(metrics.horizontalAdvance(name) + 8, metrics.height() + 2)});
    }
    // In name games the buttons go under the anchor, so the places below it are left out.
    m_labels = placeLabels(wishes, rect(), answeredByName(m_review.gameType), kLabelGap);
    if (answeredByName(m_review.gameType))
        for (const MissedItem &missed : m_review.missedItems)
            for (const GivenInstead &given : missed.given)
                if (given.clicked >= 0 && m_chosenButtons[size_t(given.clicked)].isNull())
                    m_chosenButtons[size_t(given.clicked)] =
                        loadPicture(nameButtonPath(*m_review.map, ButtonMark::Wrong, given.clicked,
                                                   m_review.capitals),
                                    devicePixelRatioF());
}

QPoint MistakesMap::anchorOf(const GameMap &gameMap, int item)
{
    // The item index is not checked; it must be a valid index into the map's items.
    return gameMap.items[size_t(item)].labelPoint + kStarMiddle;
}

void MistakesMap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Outlines are drawn before antialiasing is turned on, so they stay on whole pixels.
    drawOutlines(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!answeredByName(m_review.gameType))
        drawLines(painter);
    drawLabelsAndButtons(painter);
}

void MistakesMap::drawOutlines(QPainter &painter)
{
    // Square corners and no smoothing: the outline follows the province's pixels, at 2x the
    // screen's own.
    painter.setPen(QPen(kWrong, kOutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // results and m_outlines are both indexed by item; an item with no outline entry is skipped.
    for (std::size_t i = 0; i < m_review.results.size(); ++i)
        if (m_review.results[i] == ItemResult::Missed && i < m_outlines.size())
            painter.drawPath(m_outlines[i]);
}

void MistakesMap::drawLines(QPainter &painter)
{
    painter.setFont(designFont(QStringLiteral("MS Sans Serif"), 8, true));
    // One line for each province clicked for each asked one; its badge lists every miss it
    // stands for.
    std::vector<std::pair<int, int>> drawn;
    for (const Miss &miss : m_review.misses) {
        // Misses with nothing clicked, or with the asked item itself clicked, have no line to
        // draw.
        if (miss.clicked < 0 || miss.clicked == miss.asked)
            continue;
        const std::pair<int, int> pair{miss.asked, miss.clicked};
        // Only one line is drawn for each asked and clicked pair; missNumbers gathers every miss
        // number for it onto one badge.
        if (std::find(drawn.begin(), drawn.end(), pair) != drawn.end())
            continue;
        drawn.push_back(pair);
        const QPointF from = anchorOf(miss.clicked);
        const QPointF to = anchorOf(miss.asked);
        // A 4-pixel white line under the 2-pixel coloured one leaves a white edge that keeps the
        // line visible over any shade.
        painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
        painter.setPen(QPen(kWrong, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
        // An arrow head at the right province.
        const QPointF along = to - from;
        const double length = std::hypot(along.x(), along.y());
        // A line shorter than a pixel has no usable direction, so it gets no arrow head and the
        // division is avoided.
        if (length > 1.0) {
            const QPointF unit = along / length;
            const QPointF side(-unit.y(), unit.x());
            // The tip is at the asked item's anchor; the base lies 9 pixels back along the line
            // and 5 pixels to each side.
            const QPolygonF head{to, to - unit * 9 + side * 5, to - unit * 9 - side * 5};
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(kWrong);
            painter.drawPolygon(head);
        }
        // The badge sits 30% of the way from the clicked item. Example: from (100,100) to
        // (200,100) it is centred on (130,100).
        drawBadge(painter, (from + along * 0.3).toPoint(),
                  missNumbers(m_review, miss.asked, miss.clicked), rect());
    }
}

void MistakesMap::drawLabelsAndButtons(QPainter &painter)
{
    const QFont badgeFont = designFont(QStringLiteral("MS Sans Serif"), 8, true);
    for (size_t at = 0; at < m_review.missedItems.size(); ++at) {
        const MissedItem &missed = m_review.missedItems[at];
        const QPoint anchor = anchorOf(missed.item);
        painter.setFont(labelFont());
        const QString name = itemName(*m_review.map, missed.item, m_review.capitals);
        // m_labels runs parallel to missedItems, as placeLabels returned it.
        const QRect label = m_labels[at];
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(kWrong);
        // The half-pixel inset keeps the 1-pixel white border on whole pixels.
        painter.drawRect(QRectF(label).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.drawText(label, Qt::AlignCenter, name);

        if (!answeredByName(m_review.gameType))
            continue;
        // The name buttons chosen for it, one under the other, each with its misses' numbers.
        int top = anchor.y() + kButtonGap;
        painter.setFont(badgeFont);
        for (const GivenInstead &given : missed.given) {
            if (given.clicked < 0)
                continue;
            const QImage &button = m_chosenButtons[size_t(given.clicked)];
            // The logical size, so a high-density picture is drawn at the same size on screen as a
            // plain one.
            const QSize size = button.deviceIndependentSize().toSize();
            QRect place(0, top, size.width(), size.height());
            place.moveLeft(anchor.x() - size.width() / 2);
            place = keptInside(place, rect());
            painter.drawImage(place.topLeft(), button);
            // The numbers left of the button, or right of it where the map's edge is near.
            const int badgeX = place.left() >= 20 ? place.left() - 10 : place.right() + 11;
            drawBadge(painter, QPoint(badgeX, place.center().y()),
                      missNumbers(m_review, missed.item, given.clicked), rect());
            // Taken from the clamped place, so the next button stacks 3 pixels below this one even
            // after keptInside moved it.
            top = place.bottom() + 3;
        }
    }
}
