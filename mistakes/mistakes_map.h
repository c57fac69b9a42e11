#pragma once

#include "mistakes/game_review.h"

#include <QImage>
#include <QPainterPath>
#include <QWidget>
#include <vector>

// The marks the review draws over the map, above the province shapes: every missed province
// outlined in the game's wrong colour and labelled with its name; for every miss what was given
// instead: in the map games a line from the province clicked to the right one, numbered in the
// order of the misses; in Pick Names the name button chosen, under the label. It takes no
// clicks and holds no rules: it draws the review it is given.
class MistakesMap : public QWidget
{
    Q_OBJECT
public:
    // outlines: each province's outline in the map's coordinates (empty when it has none); at
    // 2x the one traced from its coverage picture.
    MistakesMap(const GameReview &review, const std::vector<QPainterPath> &outlines, QWidget *map);

    // Where the marks of item i of a map are anchored: the middle of its capital's star.
    static QPoint anchorOf(const GameMap &gameMap, int item);
    // Where each missed item's label lies, in the order of the review's missed items.
    const std::vector<QRect> &labelPlaces() const { return m_labels; }
    // The outline drawn around item i when it is missed, in the map's coordinates.
    const QPainterPath &outlineOf(int item) const { return m_outlines[size_t(item)]; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawOutlines(QPainter &painter);
    void drawLines(QPainter &painter);
    void drawLabelsAndButtons(QPainter &painter);

    GameReview m_review;
    QPoint anchorOf(int item) const { return anchorOf(*m_review.map, item); }

    std::vector<QPainterPath> m_outlines;
    std::vector<QRect> m_labels;
    std::vector<QImage> m_chosenButtons; // Pick Names: the wrong-marked buttons
};
