#pragma once

#include "gfx/dib_section_region.h"
#include "platform/yes_no_question.h"
#include "progress/progress_rules.h"

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

class PictureBox;
class ProgressStore;
class QCheckBox;
class QLabel;
class QPushButton;
class ScoreChart;

// Opens the class view over the given window (for a teacher's login).
using ClassOpener = std::function<void(QWidget *owner)>;

// The Progress window: the map coloured by how well this player knows each province (or its
// capital, with the switch), a legend, the record of the province under the pointer or last
// clicked, a chart of finished games' scores per game type, and "Forget my progress". It reads
// the store when it opens and after forgetting; it holds no rules of its own.
class ProgressWindow : public QDialog
{
    Q_OBJECT
public:
    // The history of the games on gameMap (which must outlive the window); a null store shows
    // an empty history. With openClass, a "Class" button opens the teacher's class view.
    ProgressWindow(const GameMap &gameMap, ProgressStore *store, QWidget *owner = nullptr,
                   YesNoAsker asker = askYesNo, ClassOpener openClass = {});
    ~ProgressWindow() override;

    // Shows the record of item i (0..count-1) in the record panel.
    void showRecord(int item);
    // Adds the "Class" button that opens the teacher's class view, also while the window is
    // open (the answer whether the login teaches comes from the server after it opened).
    void offerClassView(ClassOpener openClass);

    PictureBox *map = nullptr;
    std::vector<PictureBox *> shapes; // one per item
    std::vector<PictureBox *> stars;
    QCheckBox *capitalsSwitch = nullptr;
    std::array<QLabel *, kMasterySteps> legendSwatches{};
    QLabel *recordLabel = nullptr;
    std::array<ScoreChart *, 3> charts{};  // Pick Provinces, Find All, Pick Names
    QPushButton *lastGameButton = nullptr; // enabled while the file holds a timed game
    QPushButton *classButton = nullptr;    // only for a teacher's login
    QPushButton *forgetButton = nullptr;
    QPushButton *closeButton = nullptr;

    // The steps shown now, one per item.
    const std::vector<int> &shownSteps() const { return m_steps; }

Q_SIGNALS:
    // "Last game": the player asks for the review of the last timed game.
    void lastGameAsked();

private:
    void buildMap();
    void reload();
    void colourMap();
    void forgetProgress();

    const GameMap &m_map;
    ProgressStore *m_store;
    YesNoAsker m_asker;
    std::vector<ItemRecord> m_provinces;
    std::vector<ItemRecord> m_capitals;
    std::vector<int> m_steps;
    RegionList m_shapeRegions;
    RegionList m_starRegions;
};
