#pragma once

#include "gfx/dib_section_region.h"
#include "mistakes/game_review.h"

#include <QColor>
#include <QDialog>
#include <vector>

class MistakesMap;
class PictureBox;
class QLabel;
class QPushButton;
class QScrollArea;

// The review of one game's mistakes, in the score windows' look: the board's map with each
// province answered right in its shade, the missed ones outlined and labelled with what was
// given instead (MistakesMap), and the short list of misses beside it. "Practise these now"
// closes it with the missed items asked for (practiseAsked); Close just closes it. It draws the
// review it is given and holds no rules.
class MistakesWindow : public QDialog
{
    Q_OBJECT
public:
    // shades: each item's colour in the game reviewed; the review's map outlives the window.
    MistakesWindow(const GameReview &review, const std::vector<QColor> &shades,
                   QWidget *owner = nullptr);
    ~MistakesWindow() override;

    // True once "Practise these now" closed the window.
    bool practiseAsked() const { return m_practiseAsked; }

    PictureBox *map = nullptr;
    std::vector<PictureBox *> shapes; // one per item
    MistakesMap *marks = nullptr;
    QLabel *listLabel = nullptr;
    QPushButton *practiseButton = nullptr;
    QPushButton *closeButton = nullptr;

private:
    void buildMap(const GameReview &review, const std::vector<QColor> &shades);

    RegionList m_shapeRegions;
    bool m_practiseAsked = false;
};
