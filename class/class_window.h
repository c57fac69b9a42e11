#pragma once

#include "class/class_rules.h"
#include "gfx/dib_section_region.h"
#include "platform/yes_no_question.h"
#include "server/leaderboard_config.h"

#include <QDialog>
#include <QPageSize>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class ClassGridView;
class PictureBox;
class TeacherServer;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class ScoreChart;

// Asks where to save a file: the suggested name and the filter; an empty answer cancels.
using SavePathAsker =
    std::function<QString(QWidget *owner, const QString &suggested, const QString &filter)>;
QString askSavePath(QWidget *owner, const QString &suggested, const QString &filter);

// The teacher's class view, in the Progress window's look: one of the teacher's classes and a
// period; the grid of pupils by items coloured by mastery with the record of a clicked cell; the
// class map coloured by the share of pupils who know each item; the most frequent confusions;
// each pupil's games, last game, best scores and chart; CSV export, a printed PDF report and
// erasing the class's high-score lists. Everything it shows comes from the server's teacher
// functions, which refuse any class the login does not teach.
class ClassWindow : public QDialog
{
    Q_OBJECT
public:
    // The class's answers and games on gameMap, which must outlive the window.
    ClassWindow(const GameMap &gameMap, std::unique_ptr<TeacherServer> server,
                QWidget *owner = nullptr, YesNoAsker asker = askYesNo,
                SavePathAsker saver = askSavePath);
    ~ClassWindow() override;

    // What the buttons do once a path is chosen; false (and a message in statusLabel) on a fault.
    bool exportCsv(const QString &path);
    bool printReport(const QString &path, QPageSize::PageSizeId pageSize);

    // Shows pupil p's record of item i.
    void showRecord(int pupil, int item);
    // Other maps the class may have played: a chooser of maps shows once there is a choice, and
    // the grid, the class map and the lines follow the map chosen.
    void offerMaps(std::vector<GameMap> others);

    const ClassGrid &grid() const { return m_grid; }
    const QList<Confusion> &confusionList() const { return m_confusions; }
    const QList<PupilLine> &lines() const { return m_lines; }
    const std::vector<double> &shares() const { return m_shares; }

    QComboBox *classChooser = nullptr;
    QComboBox *mapChooser = nullptr; // shown only with more than one map
    QComboBox *periodChooser = nullptr;
    QCheckBox *capitalsSwitch = nullptr;
    QTabWidget *tabs = nullptr;
    ClassGridView *gridView = nullptr;
    PictureBox *map = nullptr;
    std::vector<PictureBox *> shapes; // one per item
    QTableWidget *pupilTable = nullptr;
    QPushButton *removeScoresButton = nullptr; // the chosen pupil's high-score entries
    std::array<ScoreChart *, 3> charts{};
    std::array<QLabel *, kMasterySteps> legendSwatches{};
    std::array<QLabel *, kMasterySteps> legendNames{};
    QLabel *recordLabel = nullptr;
    QLabel *confusionsLabel = nullptr;
    QLabel *statusLabel = nullptr;
    QPushButton *exportButton = nullptr;
    QComboBox *pageChooser = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *eraseButton = nullptr;
    QPushButton *closeButton = nullptr;

private:
    void buildMap(QWidget *page);
    void buildPupilsPage(QWidget *page);
    void buildSidePanel();
    void reload();
    void showLegend();
    void showPupil(int row);
    void eraseLists();
    void removePupilScores();
    void fault(const QString &message);
    QString chosenClass() const;
    bool capitals() const;

    void chooseMap(int index);
    // The timed games' names (0 to 2), in the map's words where they name its items.
    QString gameTitle(int chart) const;
    // The texts naming the map's items: the pupils' headers, the charts, the record's description.
    void showMapWords();

    const GameMap *m_map;      // the map shown now
    const GameMap *m_firstMap; // the one the window opened with
    std::vector<GameMap> m_otherMaps;
    QWidget *m_mapPage = nullptr;
    std::unique_ptr<TeacherServer> m_server;
    YesNoAsker m_asker;
    SavePathAsker m_saver;
    ClassGrid m_grid;
    QList<Confusion> m_confusions;
    QList<PupilLine> m_lines;
    std::vector<double> m_shares;
    RegionList m_shapeRegions;
};

// Opens the class view for the configured login: a message instead when there is no class
// server, the server cannot be reached, or the login is not a teacher's. knownToTeach: the run
// has had the server's answer already (class/teacher_question.h), so it is not asked again.
using MessageTeller = std::function<void(QWidget *owner, const QString &message)>;
void openClassView(QWidget *owner, const GameMap &gameMap, const LeaderboardConfig &config,
                   const MessageTeller &tell = tellPlayer, bool knownToTeach = false);
