#pragma once

#include "mistakes/game_review.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <array>

// The marks the review draws over the map, above the province shapes: every missed province
// outlined in the game's wrong colour and labelled with its name; for every miss what was given
// instead: in the map games a line from the province clicked to the right one, numbered in the
// order of the misses; in Pick Names the name button chosen, under the label. It takes no
// clicks and holds no rules: it draws the review it is given.
class MistakesMap : public QWidget
{
    Q_OBJECT
public:
    // outlines: each province's outline in the map's coordinates (empty when it has none).
    MistakesMap(const GameReview &review, const std::array<QRegion, kProvinceCount> &outlines,
                QWidget *map);

    // Where the marks of item i are anchored: the middle of its capital's star.
    static QPoint anchorOf(int item);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawOutlines(QPainter &painter);
    void drawLines(QPainter &painter);
    void drawLabelsAndButtons(QPainter &painter);

    GameReview m_review;
    std::array<QRegion, kProvinceCount> m_outlines;
    std::array<QImage, kProvinceCount> m_chosenButtons; // Pick Names: the wrong-marked buttons
};
