/*
 * Shows a teacher one class's progress on one map, and keeps every view in step with what the
 * server returns. The constructor builds the widgets, fills the class chooser from the server and
 * calls reload. reload asks the TeacherServer for the pupils, the grid records, the confusions and
 * the games. It then repaints the grid view, the class map's shapes, the confusions label and the
 * pupil table. Changing the class, period, capitals switch or map all end in reload, and chooseMap
 * first rebuilds the class map for the new map. Export, print, erase and remove act on the data of
 * the last reload and the chosen class.
 */
#include "class/class_window.h"

#include "class/class_grid_view.h"
#include "class/class_server.h"
#include "game/board_files.h"
#include "game/board_rules.h"
#include "game/game_state.h"
#include "game/map_colors.h"
#include "game/province_map.h"
#include "game/window_look.h"
#include "platform/accessible_control.h"
#include "platform/error.h"
#include "platform/picture_box.h"
#include "platform/window_font.h"
#include "progress/score_chart.h"
#include "server/connect_options.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace
{
// The layout in window pixels: tabs and status fill the left 648 pixels, and the side panel starts
// at x 660 and is 252 wide.
constexpr QSize kWindowSize(920, 740);
constexpr QRect kTitleRect(8, 6, 640, 28);
constexpr QRect kMapChooserRect(448, 6, 200, 26); // right of the title, in the title's row
constexpr QRect kClassRect(8, 40, 200, 26);
constexpr QRect kPeriodRect(216, 40, 170, 26);
constexpr QRect kSwitchRect(396, 40, 250, 26);
constexpr QRect kTabsRect(8, 74, 640, 540);
constexpr QRect kMapRect(0, 0, 623, 472);
constexpr QRect kStatusRect(8, 620, 640, 112);
constexpr int kSideLeft = 660;
constexpr int kSideWidth = 252;
// Legend rows go down from y 40, one every 24 pixels, above the record box at y 166.
constexpr QPoint kLegendTop(kSideLeft, 40);
constexpr int kLegendPitch = 24;
constexpr QRect kRecordRect(kSideLeft, 166, kSideWidth, 120);
constexpr QRect kConfusionsRect(kSideLeft, 292, kSideWidth, 220);
constexpr QRect kExportRect(kSideLeft, 520, kSideWidth, 30);
constexpr QRect kPageRect(kSideLeft, 558, 90, 30);
// Starts 98 to the right of the side panel's edge, past the 90-wide page chooser and an 8-pixel
// gap, and ends at the panel's right edge.
constexpr QRect kPrintRect(kSideLeft + 98, 558, kSideWidth - 98, 30);
constexpr QRect kEraseRect(kSideLeft, 610, kSideWidth, 30);
constexpr QRect kCloseRect(kSideLeft, 660, kSideWidth, 30);
// The top count passed to the server's confusions read.
constexpr int kConfusionsShown = 8;
// The server's pupil list is cut to its first 500 names before the grid is built.
constexpr int kMaxPupilsShown = 500;

// Only marked for translation here; gameTitle translates them with tr under the ClassWindow
// context. Index c is chart c and pupil-table column 3 + c.
const char *const kChartTitles[3] = {QT_TRANSLATE_NOOP("ClassWindow", "Pick Provinces"),
                                     QT_TRANSLATE_NOOP("ClassWindow", "Find All"),
                                     QT_TRANSLATE_NOOP("ClassWindow", "Pick Names")};

// Every button made here gets its visible text as its accessible name, and a caller-given object
// name.
QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &at)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->setAccessibleName(text);
    return b;
}

} // namespace

// The default SavePathAsker: the dialog has no caption and returns an empty string when cancelled,
// which the callers treat as "do nothing".
QString askSavePath(QWidget *owner, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(owner, QString(), suggested, filter);
}

// m_map and m_firstMap both start at gameMap; chooseMap later moves only m_map.
ClassWindow::ClassWindow(const GameMap &gameMap, std::unique_ptr<TeacherServer> server,
                         QWidget *owner, YesNoAsker asker, SavePathAsker saver)
    : QDialog(owner), m_map(&gameMap), m_firstMap(&gameMap), m_server(std::move(server)),
      m_asker(std::move(asker)), m_saver(std::move(saver))
{
    // An empty grid for the map, built from no pupils and no records, so m_grid is valid before
    // any server read.
    m_grid = classGrid(*m_map, {}, {});
    setUpMapWindow(this, QStringLiteral("ClassWindow"), tr("Class Progress"),
                   QStringLiteral("class_icon.png"), kWindowSize);
    const QFont textFont = designFont(QStringLiteral("MS Sans Serif"), 10);

    mapWindowTitle(this, kTitleRect, tr("What your class knows"));

    classChooser = new QComboBox(this);
    classChooser->setObjectName(QStringLiteral("classChooser"));
    classChooser->setGeometry(kClassRect);
    classChooser->setAccessibleName(tr("Class"));
    // Index 0 is always the opening map; offerMaps appends the others after it, and chooseMap maps
    // index n to m_otherMaps[n - 1].
    mapChooser = new QComboBox(this);
    mapChooser->setObjectName(QStringLiteral("mapChooser"));
    mapChooser->setGeometry(kMapChooserRect);
    mapChooser->setAccessibleName(tr("Map"));
    mapChooser->addItem(m_map->title.shown());
    mapChooser->hide();
    periodChooser = new QComboBox(this);
    periodChooser->setObjectName(QStringLiteral("periodChooser"));
    periodChooser->setGeometry(kPeriodRect);
    periodChooser->setAccessibleName(tr("Period"));
    // Each period keeps its ClassPeriod as int data; reload casts currentData back to pick the
    // start time. Index 2, "All", is the default.
    periodChooser->addItem(tr("This week"), int(ClassPeriod::ThisWeek));
    periodChooser->addItem(tr("This month"), int(ClassPeriod::ThisMonth));
    periodChooser->addItem(tr("All"), int(ClassPeriod::All));
    periodChooser->setCurrentIndex(2);
    capitalsSwitch = new QCheckBox(tr("Capital cities"), this);
    capitalsSwitch->setObjectName(QStringLiteral("capitalsSwitch"));
    capitalsSwitch->setGeometry(kSwitchRect);
    capitalsSwitch->setFont(textFont);
    capitalsSwitch->setAccessibleName(tr("Show capital cities"));
    // A map without capitals has no capitals to show.
    capitalsSwitch->setVisible(m_map->hasCapitals);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("classTabs"));
    tabs->setGeometry(kTabsRect);
    tabs->setAccessibleName(tr("Class views"));
    // The tabs' names in the buttons' own colours, not the window's white.
    // (each role set, so that the window's white is not handed down for it).
    QPalette tabText = tabs->tabBar()->palette();
    // The application's default palette for a tab bar, which the window's own palette does not
    // change; its Active colours are copied role by role.
    const QPalette standard = QApplication::palette(tabs->tabBar());
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        tabText.setColor(role, standard.color(QPalette::Active, role));
    tabs->tabBar()->setPalette(tabText);
    // No parent yet: addTab reparents the scroll area into the tab widget.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("gridScroll"));
    giveBlueLook(scroll);
    giveBlueLook(scroll->viewport());
    gridView = new ClassGridView;
    gridView->setObjectName(QStringLiteral("classGrid"));
    scroll->setWidget(gridView);
    tabs->addTab(scroll, tr("Pupils"));
    auto *mapPage = new QWidget;
    mapPage->setObjectName(QStringLiteral("mapPage"));
    giveBlueLook(mapPage);
    // Kept so chooseMap can build the new map's picture in the same page.
    m_mapPage = mapPage;
    buildMap(mapPage);
    tabs->addTab(mapPage, tr("Class map"));
    auto *pupilsPage = new QWidget;
    pupilsPage->setObjectName(QStringLiteral("linesPage"));
    giveBlueLook(pupilsPage);
    makeTextWhite(pupilsPage);
    buildPupilsPage(pupilsPage);
    tabs->addTab(pupilsPage, tr("Each pupil"));

    // showMapWords uses pupilTable and the charts from buildPupilsPage and recordLabel from
    // buildSidePanel, so it must run after both.
    buildSidePanel();
    showMapWords();

    // Made before the server read below, because fault writes into it.
    statusLabel = whiteLabel(this, QStringLiteral("statusLabel"), kStatusRect, textFont);
    statusLabel->setWordWrap(true);
    statusLabel->setAccessibleName(tr("Messages"));

    // Each change of capitals, period or class re-reads everything from the server; the bool and
    // index arguments are dropped by the connection.
    connect(gridView, &ClassGridView::cellClicked, this, &ClassWindow::showRecord);
    connect(tabs, &QTabWidget::currentChanged, this, &ClassWindow::showLegend);
    connect(capitalsSwitch, &QCheckBox::toggled, this, &ClassWindow::reload);
    connect(periodChooser, &QComboBox::currentIndexChanged, this, &ClassWindow::reload);
    connect(classChooser, &QComboBox::currentIndexChanged, this, &ClassWindow::reload);
    connect(mapChooser, &QComboBox::currentIndexChanged, this, &ClassWindow::chooseMap);

    try {
        // Without the blocker, the first addItem moves the current index from -1 to 0 and fires
        // reload once per fill. The explicit reload below runs it once instead.
        const QSignalBlocker quiet(classChooser);
        for (const QString &name : m_server->taughtClasses())
            classChooser->addItem(name);
    } catch (const MapError &error) {
        fault(error.description);
    }
    reload();
    // Tab 0 is current, so the legend starts with the mastery names.
    showLegend();
}

ClassWindow::~ClassWindow() = default;

// Replaces the offered maps and rebuilds the chooser's entries after index 0. The blocker keeps
// chooseMap from running while the entries change.
void ClassWindow::offerMaps(std::vector<GameMap> others)
{
    m_otherMaps = std::move(others);
    const QSignalBlocker quiet(mapChooser);
    while (mapChooser->count() > 1)
        mapChooser->removeItem(1);
    for (const GameMap &other : m_otherMaps)
        mapChooser->addItem(other.title.shown());
    // With no other map the chooser stays hidden, and the window stays on the opening map.
    mapChooser->setVisible(!m_otherMaps.empty());
    // After the class, before the period, in the order Tab takes.
    setTabOrder(classChooser, mapChooser);
    setTabOrder(mapChooser, periodChooser);
}

// chart must be 0 to 2, since it indexes kChartTitles. Chart 1 always keeps its translated title.
QString ClassWindow::gameTitle(int chart) const
{
    // The first and third games name the items: in another map's words there.
    const QString title = tr(kChartTitles[chart]);
    return chart == 0   ? wordOr(m_map, MapWord::PickItems, title)
           : chart == 2 ? wordOr(m_map, MapWord::PickNames, title)
                        : title;
}

void ClassWindow::showMapWords()
{
    // Six labels for the table's six columns, in the same order as the cells reload writes.
    pupilTable->setHorizontalHeaderLabels(
        {tr("Pupil"), tr("Games"), tr("Last played"), gameTitle(0), gameTitle(1), gameTitle(2)});
    for (int c = 0; c < 3; ++c) {
        ScoreChart *chart = charts[static_cast<std::size_t>(c)];
        chart->setTitle(gameTitle(c));
        chart->setAccessibleName(tr("%1 scores over time").arg(gameTitle(c)));
    }
    recordLabel->setAccessibleDescription(
        wordOr(m_map, MapWord::PupilItemRecord, tr("Record of the chosen pupil and province")));
}

// Index 2 picks m_otherMaps[1]. Index 0, a negative index or one past the list all fall back to
// the opening map; the index <= 0 test comes first, so the wrapped unsigned value of a negative
// index is never used.
void ClassWindow::chooseMap(int index)
{
    const std::size_t other = static_cast<std::size_t>(index - 1);
    m_map = index <= 0 || other >= m_otherMaps.size() ? m_firstMap : &m_otherMaps[other];
    // The class map is built again for the map's own items and shapes.
    delete map;
    map = nullptr;
    shapes.clear();
    buildMap(m_mapPage);
    // A widget created inside an already visible page stays hidden until shown.
    map->show();
    m_grid = classGrid(*m_map, {}, {});
    recordLabel->clear();
    showMapWords();
    // The switch keeps the teacher's choice for the maps that have capitals.
    capitalsSwitch->setVisible(m_map->hasCapitals);
    reload();
}

// Fills map and shapes from buildProvinceMap. reload indexes shapes from 0 to itemCount - 1, so
// this must run before any reload for the current map.
void ClassWindow::buildMap(QWidget *page)
{
    const ProvinceMap built =
        buildProvinceMap(page, *m_map, kMapRect, QStringLiteral("class"), m_shapeRegions);
    map = built.map;
    shapes = built.shapes;
    describeControl(map, QAccessible::Graphic, tr("Map of what the class knows"));
    for (int i = 0; i < m_map->itemCount(); ++i)
        describeControl(shapes[static_cast<std::size_t>(i)], QAccessible::Graphic,
                        itemName(*m_map, i, false));
}

void ClassWindow::buildPupilsPage(QWidget *page)
{
    // Six columns: login, game count, last played and the three best scores.
    pupilTable = new QTableWidget(0, 6, page);
    pupilTable->setObjectName(QStringLiteral("pupilTable"));
    pupilTable->setGeometry(4, 4, 624, 256);
    pupilTable->setAccessibleName(tr("Each pupil's games"));
    pupilTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pupilTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pupilTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrows move between pupils; Tab goes on to the button that acts on the chosen one.
    pupilTable->setTabKeyNavigation(false);
    pupilTable->verticalHeader()->hide();
    pupilTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The login column takes the spare width; the others fit their contents.
    pupilTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Only the new current row is passed on; showPupil treats -1 or any row past m_lines as no
    // pupil.
    connect(pupilTable, &QTableWidget::currentCellChanged, this,
            [this](int row) { showPupil(row); });
    // A pupil who games the lists loses their entries, not the class.
    removeScoresButton = button(page, QStringLiteral("removeScoresButton"),
                                tr("Remove this pupil's high scores"), QRect(4, 264, 400, 30));
    // Stays disabled until showPupil is given a valid row.
    removeScoresButton->setEnabled(false);
    connect(removeScoresButton, &QPushButton::clicked, this, &ClassWindow::removePupilScores);
    for (int c = 0; c < 3; ++c) {
        auto *chart = new ScoreChart(gameTitle(c), page);
        chart->setObjectName(QStringLiteral("pupilChart_%1").arg(kTimedGames[c]));
        // Charts 200 wide at a 208 pitch sit at x 4, 212 and 420; the last ends at 620, inside the
        // table's 624.
        chart->setGeometry(4 + c * 208, 300, 200, 204);
        charts[static_cast<std::size_t>(c)] = chart;
    }
}

void ClassWindow::buildSidePanel()
{
    const QFont textFont = designFont(QStringLiteral("MS Sans Serif"), 10);
    // Row 0 at y 40 holds level kMasterySteps - 1, and each lower level sits 24 pixels further
    // down. The arrays are indexed by level, not by row, so showLegend's index matches each
    // swatch's colour.
    for (int step = 0; step < kMasterySteps; ++step) {
        const int shown = kMasterySteps - 1 - step; // known first
        const QPoint at = kLegendTop + QPoint(0, step * kLegendPitch);
        QLabel *swatch = legendSwatch(this, QStringLiteral("legendSwatch_%1").arg(shown),
                                      QRect(at, QSize(18, 18)), masteryColor(shown));
        legendSwatches[static_cast<std::size_t>(shown)] = swatch;
        legendNames[static_cast<std::size_t>(shown)] =
            whiteLabel(this, QStringLiteral("legendName_%1").arg(shown),
                       QRect(at + QPoint(26, 0), QSize(kSideWidth - 26, 20)), textFont);
    }
    // Assistive tools read the record and the confusions themselves (a label's name is its
    // text); the descriptions say what they are.
    recordLabel = whiteLabel(this, QStringLiteral("recordLabel"), kRecordRect, textFont);
    recordLabel->setWordWrap(true);
    // Long names (in French above all) wrap, so the list scrolls rather than running out of its
    // place.
    auto *confusionsScroll = new QScrollArea(this);
    confusionsScroll->setObjectName(QStringLiteral("confusionsScroll"));
    confusionsScroll->setGeometry(kConfusionsRect);
    confusionsScroll->setFrameShape(QFrame::NoFrame);
    confusionsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    confusionsScroll->setWidgetResizable(true);
    giveBlueLook(confusionsScroll);
    giveBlueLook(confusionsScroll->viewport());
    // No parent and no geometry: setWidget hands it to the scroll area, which sizes it because
    // widgetResizable is set.
    confusionsLabel = whiteLabel(nullptr, QStringLiteral("confusionsLabel"), QRect(),
                                 designFont(QStringLiteral("MS Sans Serif"), 9));
    confusionsLabel->setWordWrap(true);
    confusionsLabel->setAccessibleDescription(tr("Most frequent confusions"));
    confusionsScroll->setWidget(confusionsLabel);

    exportButton = button(this, QStringLiteral("exportButton"), tr("Export CSV"), kExportRect);
    // The suggested name is "class-" plus the chosen class, which is just "class-.csv" when no
    // class is chosen. An empty answer writes nothing.
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString path =
            m_saver(this, tr("class-%1.csv").arg(chosenClass()), tr("CSV files (*.csv)"));
        if (!path.isEmpty())
            exportCsv(path);
    });
    pageChooser = new QComboBox(this);
    pageChooser->setObjectName(QStringLiteral("pageChooser"));
    pageChooser->setGeometry(kPageRect);
    pageChooser->setAccessibleName(tr("Paper size"));
    // The int data is cast back to a QPageSize::PageSizeId when printing.
    pageChooser->addItem(tr("A4"), int(QPageSize::A4));
    pageChooser->addItem(tr("Letter"), int(QPageSize::Letter));
    // Locales using US measures start on Letter; all others start on A4.
    if (QLocale().measurementSystem() == QLocale::ImperialUSSystem)
        pageChooser->setCurrentIndex(1);
    printButton = button(this, QStringLiteral("printButton"), tr("Print to PDF"), kPrintRect);
    connect(printButton, &QPushButton::clicked, this, [this] {
        const QString path =
            m_saver(this, tr("class-%1.pdf").arg(chosenClass()), tr("PDF files (*.pdf)"));
        if (!path.isEmpty())
            printReport(path, QPageSize::PageSizeId(pageChooser->currentData().toInt()));
    });
    eraseButton = button(this, QStringLiteral("eraseButton"), tr("Erase the class's high scores"),
                         kEraseRect);
    connect(eraseButton, &QPushButton::clicked, this, &ClassWindow::eraseLists);
    closeButton = button(this, QStringLiteral("closeButton"), tr("Close"), kCloseRect);
    // Enter closes the window when no other button takes it.
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString ClassWindow::chosenClass() const
{
    // Empty when the login teaches no class or the class list could not be read.
    return classChooser->currentText();
}

bool ClassWindow::capitals() const
{
    // Every server read and every item text goes through this, so the checked state alone does not
    // decide it.
    return playsCapitals(*m_map, capitalsSwitch->isChecked());
}

void ClassWindow::fault(const QString &message)
{
    // At most the first 600 characters of a message are shown.
    statusLabel->setText(message.left(600));
}

void ClassWindow::reload()
{
    // Everything is reset first, so that with no class, or after a server error, the views show
    // empty data rather than the previous class's.
    m_grid = classGrid(*m_map, {}, {});
    m_confusions.clear();
    m_lines.clear();
    statusLabel->clear();
    recordLabel->clear();
    const QString className = chosenClass();
    if (className.isEmpty()) {
        statusLabel->setText(tr("Your login teaches no class on this server. The server's "
                                "administrator lists your classes."));
    } else {
        // The period's start is worked out from the current local time.
        const QDateTime since = periodStart(ClassPeriod(periodChooser->currentData().toInt()),
                                            QDateTime::currentDateTime());
        try {
            const QStringList pupils = m_server->pupils(className).mid(0, kMaxPupilsShown);
            // The grid is read before the lines, because pupilLines takes the grid's pupils. If a
            // later read throws, the reads already assigned stay, so a grid may show with no
            // confusions or lines.
            m_grid =
                classGrid(*m_map, pupils, m_server->grid(*m_map, className, capitals(), since));
            m_confusions =
                m_server->confusions(*m_map, className, capitals(), since, kConfusionsShown);
            m_lines = pupilLines(m_grid.pupils, m_server->games(*m_map, className, since));
        } catch (const MapError &error) {
            fault(error.description);
        }
    }
    // Runs whether the reads succeeded or not, so every view matches m_grid.
    gridView->setGrid(m_grid);
    m_shares = knownShares(m_grid);
    for (int i = 0; i < m_map->itemCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // An item with no share counts as 0. A share of 0.754 gives the step for that share and
        // the name "75% know it" after qRound(75.4).
        const int step = shareStep(at < m_shares.size() ? m_shares[at] : 0.0);
        shapes[at]->setBackColor(masteryColor(step));
        shapes[at]->setAccessibleName(QStringLiteral("%1: %2").arg(
            itemName(*m_map, i, capitals(), CapitalNaming::WithProvince),
            tr("%1% know it").arg(qRound((at < m_shares.size() ? m_shares[at] : 0.0) * 100.0))));
    }
    // The heading is always the first line, and "None yet" follows it when the server gave no
    // confusions.
    QStringList confusions{tr("Most frequent confusions")};
    for (const Confusion &c : m_confusions)
        confusions << confusionText(*m_map, c, capitals());
    if (m_confusions.isEmpty())
        confusions << tr("None yet");
    confusionsLabel->setText(confusions.join(u'\n'));

    const QLocale locale;
    // The table takes ownership of each new QTableWidgetItem. A negative best score leaves its
    // cell empty, and an invalid last-played time shows "never".
    pupilTable->setRowCount(static_cast<int>(m_lines.size()));
    for (int r = 0; r < m_lines.size(); ++r) {
        const PupilLine &line = m_lines[r];
        const QStringList cells = {
            line.login,
            QString::number(line.games),
            line.lastPlayed.isValid()
                ? locale.toString(line.lastPlayed.toLocalTime(), QLocale::ShortFormat)
                : tr("never"),
            line.best[0] >= 0 ? QString::number(line.best[0]) : QString(),
            line.best[1] >= 0 ? QString::number(line.best[1]) : QString(),
            line.best[2] >= 0 ? QString::number(line.best[2]) : QString()};
        for (int c = 0; c < cells.size(); ++c)
            pupilTable->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Shows the first line's charts, or clears them when there are no lines.
    showPupil(m_lines.isEmpty() ? -1 : 0);
}

void ClassWindow::showLegend()
{
    // Tab 1 is the class map, whose colours stand for shares of pupils; the other tabs use mastery
    // names for the same swatches.
    const bool shares = tabs->currentIndex() == 1;
    for (int step = 0; step < kMasterySteps; ++step) {
        const QString name = shares ? shareStepName(step) : masteryName(step);
        legendNames[static_cast<std::size_t>(step)]->setText(name);
        describeControl(legendSwatches[static_cast<std::size_t>(step)], QAccessible::Graphic, name);
    }
}

void ClassWindow::showPupil(int row)
{
    // A row outside m_lines disables the button and gives all three charts empty point lists.
    removeScoresButton->setEnabled(row >= 0 && row < m_lines.size());
    for (int c = 0; c < 3; ++c)
        charts[static_cast<std::size_t>(c)]->setPoints(
            row >= 0 && row < m_lines.size() ? m_lines[row].history[static_cast<std::size_t>(c)]
                                             : QList<ScorePoint>());
}

void ClassWindow::showRecord(int pupil, int item)
{
    // Clicks outside the grid's pupils or items are ignored. Records are indexed [pupil][item].
    if (pupil < 0 || pupil >= m_grid.pupils.size() || item < 0 || item >= gridItems(m_grid))
        return;
    const ItemRecord &record = m_grid.records[pupil][static_cast<std::size_t>(item)];
    // The pupil first: the teacher reads many pupils' records in turn.
    recordLabel->setText(m_grid.pupils[pupil] + u'\n' +
                         recordText(*m_map, item, capitals(), record));
}

bool ClassWindow::exportCsv(const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(classCsv(m_grid, capitals())) < 0 ||
        !file.commit()) {
        fault(tr("The file %1 could not be written: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool ClassWindow::printReport(const QString &path, QPageSize::PageSizeId pageSize)
{
    // A PDF writer rather than a printer: the program then needs no print support library.
    QPdfWriter printer(path);
    // At 1200 dots per inch the scale below is 1200 / 96 = 12.5. A4 with 15 mm margins leaves 180
    // mm, about 8504 dots, which is 680 window units of width.
    printer.setResolution(1200);
    printer.setPageSize(QPageSize(pageSize));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setTitle(tr("Class %1").arg(chosenClass()));
    QPainter painter;
    if (!painter.begin(&printer)) {
        fault(tr("The report %1 could not be written.").arg(path));
        return false;
    }
    // Drawn in the window's units (96 per inch), scaled to the printer's resolution.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = printer.resolution() / 96.0;
    painter.scale(scale, scale);
    const int width = static_cast<int>(page.width() / scale);
    const int height = static_cast<int>(page.height() / scale);
    painter.setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    const QLocale locale;
    painter.drawText(QRect(0, 0, width, 30), Qt::AlignLeft | Qt::TextSingleLine,
                     tr("Class %1: %2").arg(chosenClass(), periodChooser->currentText()));
    painter.setFont(designFont(QStringLiteral("MS Sans Serif"), 9));
    painter.drawText(
        QRect(0, 30, width, 20), Qt::AlignLeft | Qt::TextSingleLine,
        tr("Printed %1").arg(locale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
    // The grid, shrunk to the page's width when it is wider; its rows go on as long as the
    // page holds them, then on the following pages.
    const QSize gridSize =
        ClassGridView::gridSize(static_cast<int>(m_grid.pupils.size()), gridItems(m_grid));
    // Never enlarges: a grid 1360 units wide on a 680-wide page gets fit 0.5.
    const double fit = std::min(1.0, double(width) / gridSize.width());
    int top = 60;
    // Takes 30 units for the header and 20 per row. With height 1009, top 60 and fit 0.5, that is
    // (949 / 0.5 - 30) / 20 = 93 rows. The same count is used on later pages, whose top is 0.
    const int rowsPerPage = std::max(1, int((height - top) / fit - 30) / 20);
    // The from == 0 test makes one pass even with no pupils, so the items' header still prints;
    // the break below ends that single pass.
    for (qsizetype from = 0; from < m_grid.pupils.size() || from == 0; from += rowsPerPage) {
        ClassGrid part;
        part.map = m_grid.map;
        part.pupils = m_grid.pupils.mid(from, rowsPerPage);
        part.records = m_grid.records.mid(from, rowsPerPage);
        // Every slice after the first starts a new page at its top.
        if (from > 0) {
            printer.newPage();
            top = 0;
        }
        // save and restore keep the fit scale from reaching the legend and later text.
        painter.save();
        painter.translate(0, top);
        painter.scale(fit, fit);
        ClassGridView::paintGrid(painter, part, Qt::black);
        painter.restore();
        // The next drawing starts 16 units below the slice's scaled height.
        top +=
            int(ClassGridView::gridSize(int(part.pupils.size()), gridItems(part)).height() * fit) +
            16;
        if (m_grid.pupils.isEmpty())
            break;
    }
    // A legend of the five colours, the top step first; returns the height below it.
    painter.setFont(designFont(QStringLiteral("MS Sans Serif"), 9));
    // Draws the levels from the top one down, 18 units apart, and returns the y just below the
    // last row.
    auto drawLegend = [&painter, width](int y, QString (*name)(int)) {
        for (int step = kMasterySteps - 1; step >= 0; --step) {
            painter.fillRect(QRect(0, y, 14, 14), masteryColor(step));
            painter.drawRect(QRect(0, y, 14, 14));
            painter.drawText(QRect(22, y - 2, width - 22, 18), Qt::AlignLeft, name(step));
            y += 18;
        }
        return y;
    };
    // The grid's legend under its last rows.
    if (top + kMasterySteps * 18 > height) {
        printer.newPage();
        top = 0;
    }
    drawLegend(top, masteryName);
    // The class map and the confusions on a page of their own.
    printer.newPage();
    painter.setFont(designFont(QStringLiteral("MS Sans Serif"), 11, true));
    painter.drawText(QRect(0, 0, width, 24), Qt::AlignLeft, tr("Class map"));
    // grab renders the map as reload last coloured it, so the page shows the current shares.
    const QPixmap picture = map->grab();
    // Fits inside the full width and half the height: 623 by 472 in 680 by 504 becomes about 665
    // by 504.
    const QSize mapSize = picture.size().scaled(QSize(width, height / 2), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(QPoint(0, 28), mapSize), picture);
    painter.setFont(designFont(QStringLiteral("MS Sans Serif"), 9));
    // The share legend starts 8 units under the map, and the confusions text starts 12 units under
    // the legend.
    int y = drawLegend(28 + mapSize.height() + 8, shareStepName) + 12;
    painter.drawText(QRect(0, y, width, height - y), Qt::AlignLeft | Qt::TextWordWrap,
                     confusionsLabel->text());
    painter.end();
    return true;
}

// Nothing happens with no class chosen or when the teacher answers no. Success only changes the
// status text; no reload follows.
void ClassWindow::eraseLists()
{
    const QString className = chosenClass();
    if (className.isEmpty())
        return;
    if (!m_asker(
            this,
            tr("Erase the high-score lists of class %1? This cannot be undone.").arg(className)))
        return;
    try {
        m_server->eraseLists(className);
        statusLabel->setText(tr("The high-score lists of class %1 are erased.").arg(className));
    } catch (const MapError &error) {
        fault(error.description);
    }
}

// Table rows are written in m_lines order, so the current row picks the pupil's login. Nothing
// happens with no class, no current row or when the teacher answers no.
void ClassWindow::removePupilScores()
{
    const QString className = chosenClass();
    const int row = pupilTable->currentRow();
    if (className.isEmpty() || row < 0 || row >= m_lines.size())
        return;
    const QString pupil = m_lines[row].login;
    if (!m_asker(this, tr("Remove the high-score entries of %1 from the lists of class %2? This "
                          "cannot be undone.")
                           .arg(pupil, className)))
        return;
    try {
        m_server->removePupilScores(className, pupil);
        statusLabel->setText(tr("The high-score entries of %1 are removed from the lists of "
                                "class %2.")
                                 .arg(pupil, className));
    } catch (const MapError &error) {
        fault(error.description);
    }
}

// Checks in this order: a shared server is set up, the connection can be made, and the login is a
// teacher's. The last check is skipped when knownToTeach is true, and each failure is told through
// tell, with no window opened.
void openClassView(QWidget *owner, const GameMap &gameMap, const LeaderboardConfig &config,
                   const MessageTeller &tell, bool knownToTeach)
{
    if (!config.isShared()) {
        tell(owner, QCoreApplication::translate(
                        "ClassWindow", "The class view needs the class's server, and none is set "
                                       "up: the administrator sets the leaderboard's host."));
        return;
    }
    std::unique_ptr<TeacherServer> server;
    try {
        server = std::make_unique<TeacherServer>(config);
        if (!knownToTeach && !server->isTeacher()) {
            tell(owner, QCoreApplication::translate(
                            "ClassWindow", "The class view is for teachers. The login %1 is a "
                                           "pupil's: your own progress is in the Progress window.")
                            .arg(config.user.left(kServerTextLimit)));
            return;
        }
    } catch (const MapError &error) {
        tell(owner, error.description);
        return;
    }
    // Runs modally on the stack with the default asker and save dialog; the server connection
    // moves into the window.
    ClassWindow window(gameMap, std::move(server), owner);
    // A map whose pictures are not all installed is not offered: its class map cannot be drawn.
    std::vector<GameMap> others = installedMapsBut(gameMap.id);
    std::erase_if(others, [](const GameMap &map) { return !missingMapPicture(map).isEmpty(); });
    // Offered after construction, so the first reload uses the opening map.
    window.offerMaps(std::move(others));
    window.exec();
}
