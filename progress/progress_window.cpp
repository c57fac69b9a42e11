/*
 * Builds and fills the Progress dialog. The constructor lays out a province map with one shape and
 * one hidden star per item, the capitals switch, a legend, the record label, the buttons and three
 * score charts, and then calls reload. reload reads the store's answers for both modes and the
 * games on this map, turns them into per-item records and chart points, and passes them to
 * colourMap. colourMap picks a mastery step per item for the mode the switch shows, and colours
 * and names each shape with it. Moving the pointer over a shape or star, or clicking it, calls
 * showRecord for that item.
 */
#include "progress/progress_window.h"

#include "atlas/map_texts.h"
#include "game/board_files.h"
#include "game/board_rules.h"
#include "game/game_modes.h"
#include "game/game_state.h"
#include "game/map_colors.h"
#include "game/province_map.h"
#include "game/window_look.h"
#include "platform/accessible_control.h"
#include "platform/keyboard_play.h"
#include "platform/picture_box.h"
#include "platform/window_font.h"
#include "progress/progress_message.h"
#include "progress/progress_store.h"
#include "progress/score_chart.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <algorithm>

namespace
{
// Fixed pixel layout in the dialog's own coordinates: the map column ends at x 631 (8 + 623), and
// the side column runs from 648 to 912 (648 + 264).
constexpr QSize kWindowSize(920, 740);
constexpr QRect kTitleRect(8, 6, 623, 28);
constexpr QRect kMapRect(8, 40, 623, 472);
constexpr QSize kStarSize(10, 9);
constexpr QRect kSwitchRect(648, 40, 264, 24);
constexpr QPoint kLegendTop(648, 80);
constexpr int kLegendPitch = 24;
constexpr QRect kRecordRect(648, 212, 264, 150);
constexpr QRect kLastGameRect(648, 376, 264, 32);
// A teacher's window shares the row between "Last game" and "Class".
constexpr QRect kLastGameBesideClassRect(648, 376, 128, 32);
// 784 is 648 + 128 + 8, so the two half-width buttons fill the 264-wide row with an 8-pixel gap,
// and the class button ends at 912 like the rest of the column.
constexpr QRect kClassRect(784, 376, 128, 32);
constexpr QRect kForgetRect(648, 420, 264, 32);
constexpr QRect kCloseRect(648, 470, 264, 32);
// Charts start below the map, which ends at y 512 (40 + 472).
constexpr int kChartTop = 526;
constexpr QSize kChartSize(296, 200);

// Pairs the game-type number as recorded with the mode whose shown name titles the chart. The
// order of kCharts is the order of the charts from left to right, and practice games have no
// chart.
struct ChartDesign {
    int gameType;
    const GameMode *mode;
};
const ChartDesign kCharts[3] = {
    {kProgressPickProvinces, gameMode(kPickProvinces)},
    {kProgressFindAll, gameMode(kFindAll)},
    {kProgressPickNames, gameMode(kPickNames)},
};

} // namespace

ProgressWindow::ProgressWindow(const GameMap &gameMap, ProgressStore *store, QWidget *owner,
                               YesNoAsker asker, ClassOpener openClass)
    : QDialog(owner), m_map(gameMap), m_store(store), m_asker(std::move(asker))
{
    // Every per-item vector is sized to itemCount before buildMap and reload so they can all be
    // indexed by item; the steps start at 0 until colourMap runs.
    const auto count = static_cast<std::size_t>(m_map.itemCount());
    shapes.assign(count, nullptr);
    stars.assign(count, nullptr);
    m_provinces.assign(count, ItemRecord());
    m_capitals.assign(count, ItemRecord());
    m_steps.assign(count, 0);
    setUpMapWindow(this, QStringLiteral("ProgressWindow"), tr("Your Progress"),
                   QStringLiteral("icon.png"), kWindowSize);

    const QFont textFont = designFont(QStringLiteral("MS Sans Serif"), 10);
    mapWindowTitle(this, kTitleRect, tr("What you know"));

    buildMap();

    // The switch must exist before reload, since colourMap reads it. Toggling it recolours the map
    // and clears the record, because a record on show belongs to the other mode.
    capitalsSwitch = new QCheckBox(tr("Capital cities"), this);
    capitalsSwitch->setObjectName(QStringLiteral("capitalsSwitch"));
    capitalsSwitch->setGeometry(kSwitchRect);
    capitalsSwitch->setFont(textFont);
    capitalsSwitch->setAccessibleName(tr("Show capital cities"));
    connect(capitalsSwitch, &QCheckBox::toggled, this, [this] {
        colourMap();
        recordLabel->clear();
    });
    // A map without capitals has no capitals to show.
    capitalsSwitch->setVisible(m_map.hasCapitals);

    // Row step shows mastery step kMasterySteps - 1 - step, so the top row is the highest step,
    // and the swatch of row 0 is stored at the last index of legendSwatches.
    for (int step = 0; step < kMasterySteps; ++step) {
        // Known first, as a legend is read top down.
        const int shown = kMasterySteps - 1 - step;
        const QPoint at = kLegendTop + QPoint(0, step * kLegendPitch);
        QLabel *swatch = legendSwatch(this, QStringLiteral("legendSwatch_%1").arg(shown),
                                      QRect(at, QSize(18, 18)), masteryColor(shown));
        legendSwatches[static_cast<std::size_t>(shown)] = swatch;
        QLabel *name = whiteLabel(this, QStringLiteral("legendName_%1").arg(shown),
                                  QRect(at + QPoint(26, 0), QSize(230, 20)), textFont);
        name->setText(masteryName(shown));
        describeControl(swatch, QAccessible::Graphic, masteryName(shown));
    }

    recordLabel = whiteLabel(this, QStringLiteral("recordLabel"), kRecordRect, textFont);
    recordLabel->setWordWrap(true);
    // Assistive tools read the record itself (a label's name is its text); this says what it is.
    recordLabel->setAccessibleDescription(
        wordOr(&m_map, MapWord::ItemRecord, tr("Record of the chosen province")));

    // Created before offerClassView, which narrows this button when it adds the class button
    // beside it.
    lastGameButton = new QPushButton(tr("Last game"), this);
    lastGameButton->setObjectName(QStringLiteral("lastGameButton"));
    lastGameButton->setGeometry(kLastGameRect);
    lastGameButton->setAccessibleName(tr("Mistakes of the last game"));
    connect(lastGameButton, &QPushButton::clicked, this, &ProgressWindow::lastGameAsked);

    // With an empty opener, no class button is added and "Last game" keeps the full row.
    offerClassView(openClass);

    forgetButton = new QPushButton(tr("Forget my progress"), this);
    forgetButton->setObjectName(QStringLiteral("forgetButton"));
    forgetButton->setGeometry(kForgetRect);
    forgetButton->setAccessibleName(tr("Forget my progress"));
    connect(forgetButton, &QPushButton::clicked, this, &ProgressWindow::forgetProgress);

    closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(kCloseRect);
    closeButton->setAccessibleName(tr("Close"));
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    // Chart c starts at x = 8 + c * 304, giving 8, 312 and 616, so the third one ends at 912,
    // level with the side column's right edge.
    for (int c = 0; c < 3; ++c) {
        const QString title = shownModeName(*kCharts[c].mode, &m_map);
        auto *chart = new ScoreChart(title, this);
        chart->setObjectName(QStringLiteral("scoreChart_%1").arg(kCharts[c].gameType));
        chart->setGeometry(QRect(QPoint(8 + c * (kChartSize.width() + 8), kChartTop), kChartSize));
        chart->setAccessibleName(tr("%1 scores over time").arg(title));
        charts[static_cast<std::size_t>(c)] = chart;
    }

    // Tab goes from the switch, where the window opens, to the buttons and round the map.
    QWidget *order[] = {capitalsSwitch, lastGameButton, forgetButton, closeButton};
    // Chains switch, last game, forget and close in that order. A class button is then spliced in
    // between last game and forget, and the shapes and then the stars follow close.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    if (classButton != nullptr)
        setTabOrder(lastGameButton, classButton), setTabOrder(classButton, forgetButton);
    QWidget *previous = closeButton;
    for (auto *controls : {&shapes, &stars})
        for (PictureBox *control : *controls) {
            setTabOrder(previous, control);
            previous = control;
        }

    // Runs only once every widget exists, because it fills the charts, enables lastGameButton and
    // colours the shapes.
    reload();
    // The window opens on the switch, or where there is none on the first button that works.
    for (QWidget *control : order)
        if (!control->isHidden() && control->isEnabled()) {
            control->setFocus();
            break;
        }
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::buildMap()
{
    // Fills m_shapeRegions and gives the map box and one shape per item, indexed by item.
    const ProvinceMap built =
        buildProvinceMap(this, m_map, kMapRect, QStringLiteral("progress"), m_shapeRegions);
    map = built.map;
    describeControl(map, QAccessible::Graphic, tr("Map of what you know"));

    const std::vector<QPoint> focusPoints = provinceFocusPoints(m_map);
    for (int i = 0; i < m_map.itemCount(); ++i) {
        PictureBox *shape = built.shapes[static_cast<std::size_t>(i)];
        // Named with its step by colourMap; pressing it shows its record.
        describeControl(shape, QAccessible::Button, itemName(m_map, i, false));
        makeKeyboardControl(shape);
        // The province's focus point is moved by (5, 4) and has the shape box's offset subtracted
        // from it.
        setFocusPoint(shape, focusPoints[static_cast<std::size_t>(i)] + QPoint(5, 4) -
                                 shapeBoxOffset(m_map, i));
        connect(shape, &PictureBox::mouseMoved, this, [this, i] { showRecord(i); });
        connect(shape, &PictureBox::clicked, this, [this, i] { showRecord(i); });
        shapes[static_cast<std::size_t>(i)] = shape;
    }
    // Every star loads the same outline file for its region; when loading fails, no region is
    // applied and the star keeps its plain box.
    m_starRegions = makeRegionList(m_map.itemCount());
    for (int i = 0; i < m_map.itemCount(); ++i) {
        auto *star = new PictureBox(map);
        star->setObjectName(QStringLiteral("progressStar_%1").arg(i));
        star->setGeometry(QRect(m_map.items[static_cast<std::size_t>(i)].labelPoint, kStarSize));
        star->setBackColor(Qt::black);
        describeControl(star, QAccessible::Button,
                        itemName(m_map, i, true, CapitalNaming::WithProvince));
        star->loadPictureFile(QStringLiteral(":/art/star.gif"));
        if (m_starRegions[static_cast<std::size_t>(i)].LoadFromFile(starOutlinePath(m_map)))
            m_starRegions[static_cast<std::size_t>(i)].setApplied(star, true);
        // Stars stay hidden until colourMap shows them in capital mode.
        star->hide();
        makeKeyboardControl(star);
        connect(star, &PictureBox::mouseMoved, this, [this, i] { showRecord(i); });
        connect(star, &PictureBox::clicked, this, [this, i] { showRecord(i); });
        stars[static_cast<std::size_t>(i)] = star;
    }
}

void ProgressWindow::reload()
{
    if (m_store != nullptr) {
        // Both modes are read at once so that toggling the switch needs no new read. Without a
        // store, every item gets an empty record.
        m_provinces = itemRecords(m_store->readAnswers(m_map.id, false), m_map.itemCount());
        m_capitals = itemRecords(m_store->readAnswers(m_map.id, true), m_map.itemCount());
    } else {
        m_provinces = m_capitals =
            std::vector<ItemRecord>(static_cast<std::size_t>(m_map.itemCount()));
    }
    const QList<ProgressGame> games =
        m_store != nullptr ? m_store->readGames(m_map.id) : QList<ProgressGame>();
    for (int c = 0; c < 3; ++c)
        charts[static_cast<std::size_t>(c)]->setPoints(scoreHistory(games, kCharts[c].gameType));
    // Enabled only when some game on this map is one of the three timed types; a history of
    // practice games alone leaves it disabled.
    lastGameButton->setEnabled(std::any_of(games.begin(), games.end(), [](const ProgressGame &g) {
        return g.gameType == kProgressPickProvinces || g.gameType == kProgressFindAll ||
               g.gameType == kProgressPickNames;
    }));
    colourMap();
    recordLabel->clear();
}

void ProgressWindow::colourMap()
{
    const bool capitals = capitalsSwitch->isChecked();
    const auto &records = capitals ? m_capitals : m_provinces;
    for (int i = 0; i < m_map.itemCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Kept per item for the mode on show, and read back through shownSteps.
        m_steps[at] = masteryStep(records[at]);
        shapes[at]->setBackColor(masteryColor(m_steps[at]));
        // The step goes into the accessible name, since assistive tools cannot read the colour.
        shapes[at]->setAccessibleName(
            tr("%1: %2", "a place: how well it is known")
                .arg(itemName(m_map, i, capitals, CapitalNaming::WithProvince),
                     masteryName(m_steps[at])));
        stars[at]->setVisible(capitals);
    }
}

void ProgressWindow::offerClassView(ClassOpener openClass)
{
    // Returns on an empty opener or when the button exists already, so repeated calls add at most
    // one button.
    if (!openClass || classButton != nullptr)
        return;
    lastGameButton->setGeometry(kLastGameBesideClassRect);
    classButton = new QPushButton(tr("Class"), this);
    classButton->setObjectName(QStringLiteral("classButton"));
    classButton->setGeometry(kClassRect);
    classButton->setAccessibleName(tr("Your class's progress"));
    connect(classButton, &QPushButton::clicked, this,
            [this, openClass = std::move(openClass)] { openClass(this); });
    // Right after "Last game" in the tab order, however late it comes.
    setTabOrder(lastGameButton, classButton);
    // Needed because the button may be created after the dialog is shown, and a child added to a
    // visible widget stays hidden until it is shown.
    classButton->show();
}

void ProgressWindow::showRecord(int item)
{
    // Guards the public entry point against items outside 0..count-1.
    if (item < 0 || item >= m_map.itemCount())
        return;
    const bool capitals = capitalsSwitch->isChecked();
    const ItemRecord &record =
        (capitals ? m_capitals : m_provinces)[static_cast<std::size_t>(item)];
    recordLabel->setText(recordText(m_map, item, capitals, record));
}

void ProgressWindow::forgetProgress()
{
    // When the player answers no, nothing is deleted or reloaded.
    if (!m_asker(this, tr("Forget all your progress? Your high scores are kept.")))
        return;
    if (m_store != nullptr)
        m_store->forgetAll();
    // Passes the store to showProgressMessage before reloading, so the window then shows the
    // emptied history.
    showProgressMessage(this, m_store);
    reload();
}
