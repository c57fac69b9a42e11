// The teacher's class view through its real widgets, on a known class of the test server: the
// grid's colours on a grab and a cell's record, the class map's shares, the confusions, each
// pupil's line, the CSV read back, the PDF's first page as pdftoppm renders it, erasing the
// class's lists behind Yes/No, and the one message a pupil's login gets.
#include "class/class_grid_view.h"
#include "class/class_window.h"
#include "class/teacher_question.h"
#include "platform/language.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "progress/class_progress_fixture.h"
#include "progress/progress_window.h"
#include "progress/score_chart.h"
#include "support/plain_text.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Every game the fixture uploads is played at or after this UTC time.
const QDateTime kStart(QDate(2026, 11, 2), QTime(9, 0), Qt::UTC);

// Item 0 (Alberta): ana knows it (three right), ben missed it last, cleo never met it. Ben's
// login holds markup, shown as written everywhere.
// Item 7 (Nunavut): ana and ben both clicked Northwest Territories (5) for it.
class ClassWindowTest : public ClassServer
{
protected:
    // The class every login of the fixture is made in.
    QString cls = shortName("c");
    QString ana, ben, cleo, teacher;

    void SetUp() override
    {
        ClassServer::SetUp();
        // When the server fixture's setup failed, nothing can be uploaded, so no logins are made.
        if (HasFatalFailure())
            return;
        // The windows load their maps and texts from the built program's folder; TearDown clears
        // it again.
        setProgramFolder(qEnvironmentVariable("MAPLORE_PROGRAM_DIR"));
        ana = makeLogin(false, {cls});
        // A school may choose any characters for a login: ben's holds markup.
        ben = makeLogin(false, {cls}, qPrintable(kMarkupRed + u'_'));
        cleo = makeLogin(false, {cls});
        // The teacher's login is made in the class too, but the grid must not list it among the
        // pupils.
        teacher = makeLogin(true, {cls});
        // Seconds after kStart, so the answers keep their order.
        const auto at = [](int s) {
            return kStart.addSecs(s);
        };
        // answer takes the item asked, the item clicked, the seconds and the time: ana's three
        // right answers at 1, 2 and 3 seconds make her known at Alberta with a typical time of 2.0
        // s, and her fourth answer confuses Nunavut with item 5; the game scores 880.
        ProgressServer(configFor(ana, cls))
            .send(upload(cls, kStart,
                         {answer(0, 0, 1.0, at(1)), answer(0, 0, 2.0, at(2)),
                          answer(0, 0, 3.0, at(3)), answer(7, 5, 4.0, at(4))},
                         880));
        ProgressServer asBen(configFor(ben, cls));
        // Ben's first game has Alberta right, then wrong with British Columbia (item 1) clicked,
        // so he missed it last; it scores 410.
        asBen.send(upload(cls, kStart, {answer(0, 0, 1.0, at(5)), answer(0, 1, 2.0, at(6))}, 410));
        // A second game on the next day repeats ana's Nunavut confusion and scores 520, ben's
        // best.
        asBen.send(upload(cls, kStart.addDays(1), {answer(7, 5, 4.0, kStart.addDays(1))}, 520));
    }
    void TearDown() override
    {
        setProgramFolder(QString());
        ClassServer::TearDown();
    }

    // Without an asker every question gets No, and without a saver every save gets an empty path,
    // so a test meets only the dialogs it hands in.
    std::unique_ptr<ClassWindow> openWindow(SavePathAsker saver = {}, YesNoAsker asker = {})
    {
        auto window = std::make_unique<ClassWindow>(
            canadaMap(), std::make_unique<TeacherServer>(configFor(teacher, cls)), nullptr,
            asker ? asker : [](QWidget *, const QString &) { return false; },
            saver ? saver : [](QWidget *, const QString &, const QString &) { return QString(); });
        window->show();
        // The grabs, clicks and keys below need the window laid out and painted.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // The grid row of a login, or -1 if the grid does not list it.
    int row(const ClassWindow &window, const QString &login) const
    {
        return static_cast<int>(window.grid().pupils.indexOf(login));
    }
};

} // namespace

TEST_F(ClassWindowTest, TheGridOnAGrabAndACellsRecord)
{
    const auto window = openWindow();
    // The window opens on the class the teacher's config names.
    EXPECT_EQ(window->classChooser->currentText(), cls);
    EXPECT_TRUE(window->statusLabel->text().isEmpty()) << qPrintable(window->statusLabel->text());
    ASSERT_EQ(window->grid().pupils.size(), 3) << "the teacher is no pupil";

    const QImage grab = window->gridView->grab().toImage();
    // The steps each cell must show: 4 for known, 1 for asked but missed last, 0 for never asked.
    const struct {
        QString login;
        int item;
        int step;
    } cells[] = {{ana, 0, 4}, {ben, 0, 1}, {cleo, 0, 0}, {ana, 7, 1}, {ana, 3, 0}};
    for (const auto &c : cells)
        EXPECT_EQ(grab.pixelColor(ClassGridView::cellRect(row(*window, c.login), c.item).center()),
                  masteryColor(c.step))
            << qPrintable(c.login) << " item " << c.item;

    // Ben's login holds red markup: painted as written, and nothing of the grid is red.
    int red = 0;
    // Counts strongly red pixels over the whole grab; ben's login would paint some if its markup
    // were taken as rich text.
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x) {
            const QColor c = grab.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    EXPECT_EQ(red, 0);
    // Clicking ben's Alberta cell shows his record, which must begin with his login as written.
    QTest::mouseClick(window->gridView, Qt::LeftButton, {},
                      ClassGridView::cellRect(row(*window, ben), 0).center());
    EXPECT_TRUE(window->recordLabel->text().startsWith(ben));
    expectShownLiterally(window->recordLabel, window->recordLabel->text());

    QTest::mouseClick(window->gridView, Qt::LeftButton, {},
                      ClassGridView::cellRect(row(*window, ana), 0).center());
    // Ana's Alberta record: three asks, a typical 2.0 s from her 1, 2 and 3 seconds, and the name
    // of step 4.
    const QString record = window->recordLabel->text();
    EXPECT_TRUE(record.startsWith(ana)) << qPrintable(record);
    EXPECT_TRUE(record.contains(QStringLiteral("Alberta"))) << qPrintable(record);
    EXPECT_TRUE(record.contains(QStringLiteral("Asked: 3"))) << qPrintable(record);
    EXPECT_TRUE(record.contains(QStringLiteral("Typical time: 2.0 s"))) << qPrintable(record);
    EXPECT_TRUE(record.contains(masteryName(4))) << qPrintable(record);

    // By keys: from the clicked cell, Down to the next pupil, Right to British Columbia, Return.
    window->gridView->setFocus();
    // When ana is the last of the three rows, Down stays on row 2.
    const int next = std::min(row(*window, ana) + 1, 2);
    QTest::keyClick(window->gridView, Qt::Key_Down);
    QTest::keyClick(window->gridView, Qt::Key_Right);
    // currentCell holds the item in x and the row in y; one to the right of Alberta is British
    // Columbia.
    EXPECT_EQ(window->gridView->currentCell(), QPoint(1, next));
    QTest::keyClick(window->gridView, Qt::Key_Return);
    const QString byKeys = window->recordLabel->text();
    EXPECT_TRUE(byKeys.startsWith(window->grid().pupils[next])) << qPrintable(byKeys);
    EXPECT_TRUE(byKeys.contains(QStringLiteral("British Columbia"))) << qPrintable(byKeys);
    // Screen readers hear the current cell as the pupil, then the item.
    EXPECT_EQ(window->gridView->accessibleDescription(),
              window->grid().pupils[next] + QStringLiteral(", British Columbia"));

    // Capitals are another grid: nobody has played them.
    window->capitalsSwitch->click();
    // The switch rebuilds the grid from capital answers, and the fixture sent none.
    for (const auto &records : window->grid().records)
        for (const ItemRecord &r : records)
            EXPECT_EQ(r.asked, 0);
}

TEST_F(ClassWindowTest, AChosenMapShowsItsOwnItemsAndAnswers)
{
    // A map the server knows, with one game of ana's on it.
    admin->exec(QStringLiteral("INSERT INTO maplore.maps VALUES ('united-states', 50) "
                               "ON CONFLICT DO NOTHING"));
    GameMap states = loadGameMap(programMapFolder(QStringLiteral("united-states")));
    ASSERT_EQ(states.itemCount(), 50);
    // One right answer to item 30, in a game whose map is then set to the states.
    ProgressUpload game =
        upload(cls, kStart.addDays(2), {answer(30, 30, 1.5, kStart.addDays(2).addSecs(3))}, 300);
    game.game.map = states.id;
    ASSERT_TRUE(ProgressServer(configFor(ana, cls)).send(game));

    const auto window = openWindow();
    // With only the window's own map there is nothing to choose.
    EXPECT_FALSE(window->mapChooser->isVisible()) << "no choice, no chooser";
    window->offerMaps({states});
    ASSERT_TRUE(window->mapChooser->isVisible());
    // Index 0 stays the window's own map and the offered maps follow.
    ASSERT_EQ(window->mapChooser->count(), 2);
    EXPECT_EQ(window->mapChooser->itemText(1), states.title.en);
    EXPECT_EQ(window->mapChooser->accessibleName(), QStringLiteral("Map"));

    // What names the items follows the map chosen: the charts, the headers and what screen
    // readers hear of the grid and the record; Canada's words come back with Canada.
    const auto mapWords = [&window] {
        QStringList words;
        for (int c = 0; c < 3; ++c)
            words << window->charts[c]->title() << window->charts[c]->accessibleName()
                  << window->pupilTable->horizontalHeaderItem(3 + c)->text();
        return words << window->gridView->accessibleName()
                     << window->recordLabel->accessibleDescription();
    };
    const QStringList canadaWords{"Pick Provinces",
                                  "Pick Provinces scores over time",
                                  "Pick Provinces",
                                  "Find All",
                                  "Find All scores over time",
                                  "Find All",
                                  "Pick Names",
                                  "Pick Names scores over time",
                                  "Pick Names",
                                  "Pupils by province",
                                  "Record of the chosen pupil and province"};
    EXPECT_EQ(mapWords(), canadaWords);

    // The grid, the class map and the records follow the map chosen.
    window->mapChooser->setCurrentIndex(1);
    EXPECT_EQ(mapWords(), (QStringList{"Pick States", "Pick States scores over time", "Pick States",
                                       "Find All", "Find All scores over time", "Find All",
                                       "Pick Names", "Pick Names scores over time", "Pick Names",
                                       "Pupils by state", "Record of the chosen pupil and state"}));
    EXPECT_TRUE(window->statusLabel->text().isEmpty()) << qPrintable(window->statusLabel->text());
    // shapes holds the class map's pictures, one per item.
    EXPECT_EQ(gridItems(window->grid()), 50);
    EXPECT_EQ(window->shapes.size(), 50u);
    const int anaRow = row(*window, ana);
    ASSERT_GE(anaRow, 0);
    EXPECT_EQ(window->grid().records[anaRow][30].right, 1);
    // Item 0 of the states grid is not Alberta, so answers sent on Canada must not show there.
    EXPECT_EQ(window->grid().records[anaRow][0].asked, 0) << "Canada's answers stay Canada's";

    // The CSV of the map chosen says which map, on every row.
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("states.csv"));
    ASSERT_TRUE(window->exportCsv(path));
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Skipping empty parts drops the piece after the final CRLF; each pupil has 50 rows.
    ASSERT_EQ(lines.size(), 1 + 50 * window->grid().pupils.size());
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",typical_seconds,map")));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral(",united-states$"))).size(),
              lines.size() - 1);
    // Exactly one row starts with ana's login and item 30's name, asked once, right once and once
    // in a row; the name is escaped because it goes into a regular expression.
    EXPECT_EQ(lines
                  .filter(QRegularExpression(
                      QStringLiteral("^%1,%2,1,1,1,")
                          .arg(ana, QRegularExpression::escape(states.items[30].name.en))))
                  .size(),
              1);

    // Back on Canada, the words, the grid and the shapes return to the provinces.
    window->mapChooser->setCurrentIndex(0);
    EXPECT_EQ(mapWords(), canadaWords);
    EXPECT_EQ(gridItems(window->grid()), canadaItems());
    EXPECT_EQ(window->shapes.size(), size_t(canadaItems()));
    EXPECT_EQ(window->grid().records[row(*window, ana)][0].right, 3);
}

TEST_F(ClassWindowTest, TheWatersAreChosenWithTheirRiversPaintedAsStrokes)
{
    // Offered as installed (the window is handed every installed map but its own).
    admin->exec(QStringLiteral("INSERT INTO maplore.maps VALUES ('canada-waters', 32) "
                               "ON CONFLICT DO NOTHING"));
    const GameMap waters = loadGameMap(programMapFolder(QStringLiteral("canada-waters")));
    const auto window = openWindow();
    window->offerMaps({waters});
    ASSERT_EQ(window->mapChooser->count(), 2);
    EXPECT_EQ(window->mapChooser->itemText(1), waters.title.en);
    window->mapChooser->setCurrentIndex(1);
    EXPECT_TRUE(window->statusLabel->text().isEmpty()) << qPrintable(window->statusLabel->text());
    EXPECT_EQ(gridItems(window->grid()), waters.itemCount());
    ASSERT_EQ(window->shapes.size(), size_t(waters.itemCount()));
    // Only line items are checked: each must have a painted region of its own.
    int rivers = 0;
    for (int i = 0; i < waters.itemCount(); ++i) {
        const PictureBox *shape = window->shapes[size_t(i)];
        if (waters.items[size_t(i)].kind != ItemKind::Line)
            continue;
        ++rivers;
        // Painted as its stroke, not as the band it takes clicks in on the board.
        EXPECT_FALSE(shape->lookRegion().isEmpty()) << waters.items[size_t(i)].key.toStdString();
    }
    EXPECT_EQ(rivers, 10);
}

TEST_F(ClassWindowTest, TheIslesWithoutCapitalsOfferNoSwitchAndShowTheirNamesAnswers)
{
    admin->exec(QStringLiteral("INSERT INTO maplore.maps VALUES ('three-isles', 3) "
                               "ON CONFLICT DO NOTHING"));
    // A map from another program's folder, made without capitals.
    GameMap isles = loadGameMap(QStringLiteral(MAPLORE_THREE_ISLES_PROGRAM "/maps/three-isles"));
    ASSERT_FALSE(isles.hasCapitals);
    ProgressUpload game =
        upload(cls, kStart.addDays(2), {answer(1, 1, 1.5, kStart.addDays(2).addSecs(3))}, 300);
    game.game.map = isles.id;
    ASSERT_TRUE(ProgressServer(configFor(ana, cls)).send(game));

    // The teacher looks at Canada's capitals, then chooses the isles: no switch, and the grid
    // holds the isles' answers by name.
    const auto window = openWindow();
    // The switch is checked first so the test can see that choosing the isles does not lose it.
    window->capitalsSwitch->click();
    ASSERT_TRUE(window->capitalsSwitch->isChecked());
    window->offerMaps({isles});
    window->mapChooser->setCurrentIndex(1);
    EXPECT_FALSE(window->capitalsSwitch->isVisible());
    EXPECT_TRUE(window->statusLabel->text().isEmpty()) << qPrintable(window->statusLabel->text());
    ASSERT_EQ(gridItems(window->grid()), 3);
    const int anaRow = row(*window, ana);
    ASSERT_GE(anaRow, 0);
    // Ana's answer lands on the isles' item 1, by the isles' own items rather than Canada's.
    EXPECT_EQ(window->grid().records[anaRow][1].right, 1);

    // Canada's capitals come back as the teacher left them.
    window->mapChooser->setCurrentIndex(0);
    EXPECT_TRUE(window->capitalsSwitch->isVisible());
    EXPECT_TRUE(window->capitalsSwitch->isChecked());
}

TEST_F(ClassWindowTest, TheMapConfusionsAndEachPupilsLine)
{
    const auto window = openWindow();
    // Only ana of three pupils knows Alberta, a share of 1/3 that falls in step 2 of the colours;
    // nobody knows Nunavut, so it takes step 0.
    EXPECT_NEAR(window->shares()[0], 1.0 / 3.0, 1e-9);
    EXPECT_EQ(window->shapes[0]->backColor(), masteryColor(2));
    EXPECT_EQ(window->shapes[7]->backColor(), masteryColor(0));
    // The share reads as a whole percentage, 1/3 as 33%.
    EXPECT_EQ(window->shapes[0]->accessibleName(), QStringLiteral("Alberta: 33% know it"));
    // The legend sits on the second tab.
    window->tabs->setCurrentIndex(1);
    EXPECT_EQ(window->legendNames[0]->text(), shareStepName(0));

    // Nunavut was confused once by ana and once by ben; ben's single wrong Alberta answer gives
    // the singular wording.
    const QString confusions = window->confusionsLabel->text();
    EXPECT_TRUE(confusions.contains(
        QStringLiteral("asked Nunavut, clicked Northwest Territories: 2 times by 2 pupils")))
        << qPrintable(confusions);
    EXPECT_TRUE(confusions.contains(
        QStringLiteral("asked Alberta, clicked British Columbia: 1 time by 1 pupil")))
        << qPrintable(confusions);

    // The pupil table uses the grid's row order.
    const int benRow = row(*window, ben);
    ASSERT_GE(benRow, 0);
    EXPECT_EQ(window->pupilTable->item(benRow, 0)->text(), ben);
    // Column 1 counts ben's two games and column 3 holds his best Pick Provinces score, 520 of 410
    // and 520.
    EXPECT_EQ(window->pupilTable->item(benRow, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(window->pupilTable->item(benRow, 3)->text(), QStringLiteral("520"));
    EXPECT_EQ(window->pupilTable->item(row(*window, cleo), 1)->text(), QStringLiteral("0"));
    // Choosing ben's row puts his two finished Pick Provinces games on the first chart, in the
    // order played.
    window->pupilTable->setCurrentCell(benRow, 0);
    EXPECT_EQ(window->charts[0]->points().size(), 2);
    EXPECT_EQ(window->charts[0]->points()[1].score, 520);

    // This week's period leaves out games of weeks ago.
    window->periodChooser->setCurrentIndex(0);
    for (const auto &records : window->grid().records)
        EXPECT_EQ(records[0].asked, 0);
}

TEST_F(ClassWindowTest, TheCsvAndThePdfReportOnBothPaperSizes)
{
    TempFolder folder;
    // The saver returns whatever next holds at the moment of the click, so each export lands at
    // the path set just before it.
    QString next;
    const auto window =
        openWindow([&](QWidget *, const QString &, const QString &) { return next; });

    next = folder.file(QStringLiteral("class.csv"));
    window->exportButton->click();
    QFile csv(next);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 3 * canadaItems());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("pupil,item,asked,right")));
    const QStringList anaAlberta =
        lines.filter(QRegularExpression(QStringLiteral("^%1,Alberta,").arg(ana)));
    ASSERT_EQ(anaAlberta.size(), 1);
    // Ana's login has no comma, so splitting on commas gives the nine columns: asked 3, right 3,
    // step 4, typical 2.00 and the map's id.
    const QStringList fields = anaAlberta[0].split(u',');
    ASSERT_EQ(fields.size(), 9);
    EXPECT_EQ(fields[2], QStringLiteral("3"));
    EXPECT_EQ(fields[3], QStringLiteral("3"));
    EXPECT_EQ(fields[5], QStringLiteral("4"));
    EXPECT_EQ(fields[7], QStringLiteral("2.00"));
    EXPECT_EQ(fields[8], QStringLiteral("canada-provinces"));
    // Cleo never answered, so her Québec row is zeros with empty time fields; the accent checks
    // that the file is read back as UTF-8.
    EXPECT_TRUE(lines.contains(QStringLiteral("%1,Québec,0,0,0,0,,,canada-provinces").arg(cleo)));

    // The first page at 40 dpi: A4 is 210 x 297 mm, Letter 8.5 x 11 in.
    const struct {
        int index;
        const char *name;
        QSize pixels;
    } papers[] = {{0, "a4", QSize(331, 468)}, {1, "letter", QSize(340, 440)}};
    for (const auto &paper : papers) {
        window->pageChooser->setCurrentIndex(paper.index);
        next = folder.file(QStringLiteral("%1.pdf").arg(QLatin1String(paper.name)));
        window->printButton->click();
        ASSERT_TRUE(QFile::exists(next)) << paper.name;
        const QString prefix = folder.file(QLatin1String(paper.name));
        // Renders page 1 alone at 40 dpi into one PNG named prefix.png, since -singlefile leaves
        // the page number out of the name.
        ASSERT_EQ(QProcess::execute(
                      QStringLiteral("pdftoppm"),
                      {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), QStringLiteral("-r"), QStringLiteral("40"),
                       QStringLiteral("-singlefile"), QStringLiteral("-png"), next, prefix}),
                  0)
            << "pdftoppm (poppler-utils) renders the report";
        const QImage page(prefix + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull()) << paper.name;
        EXPECT_NEAR(page.width(), paper.pixels.width(), 2) << paper.name;
        EXPECT_NEAR(page.height(), paper.pixels.height(), 2) << paper.name;
        int inked = 0;
        int known = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                inked += c != QColor(Qt::white) ? 1 : 0;
                // A pixel within 30 of step 4's colour on each channel counts toward ana's known
                // cell.
                known += std::abs(c.red() - masteryColor(4).red()) < 30 &&
                                 std::abs(c.green() - masteryColor(4).green()) < 30 &&
                                 std::abs(c.blue() - masteryColor(4).blue()) < 30
                             ? 1
                             : 0;
            }
        EXPECT_GT(inked, 2000) << paper.name << ": the grid and its texts are drawn";
        EXPECT_GT(known, 4) << paper.name << ": ana's known cell is on the first page";
    }
}

TEST_F(ClassWindowTest, ErasingTheClassListsAsksFirst)
{
    // One entry of the class in the Pick States list, the count the two clicks are checked
    // against.
    admin->exec(QStringLiteral("INSERT INTO maplore.pickstates (class, name, time, score) "
                               "VALUES (?, 'Ana', '00:01:10', 800)"),
                {cls});
    QStringList asked;
    bool answer = false;
    // The asker keeps each question and replies with answer, so the first click gets No and the
    // second Yes.
    const auto window = openWindow({}, [&](QWidget *, const QString &question) {
        asked << question;
        return answer;
    });
    window->eraseButton->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(cls));
    const QString count = QStringLiteral("SELECT count(*) FROM maplore.pickstates WHERE class = ?");
    EXPECT_EQ(admin->single(count, {cls}).toInt(), 1) << "No keeps the lists";
    answer = true;
    window->eraseButton->click();
    EXPECT_EQ(admin->single(count, {cls}).toInt(), 0);
    EXPECT_TRUE(window->statusLabel->text().contains(cls))
        << qPrintable(window->statusLabel->text());
}

// A teacher removes one pupil's entries from the class's lists by keys alone: the pupil chosen
// in the pupils' table, Tab to the button, Space, Yes. The classmate's entries stay.
TEST_F(ClassWindowTest, RemovingOnePupilsHighScoresByKeys)
{
    // Two lists times two logins: four entries, one of each.
    for (const QString &login : {ana, ben})
        for (const char *list : {"pickstates", "picknames"})
            admin->exec(QStringLiteral("INSERT INTO maplore.%1 (class, name, time, score, login) "
                                       "VALUES (?, 'x', '00:20:00', 800, ?)")
                            .arg(QLatin1String(list)),
                        {cls, login});
    QStringList asked;
    const auto window = openWindow({}, [&](QWidget *, const QString &question) {
        asked << question;
        return true;
    });
    EXPECT_FALSE(window->removeScoresButton->accessibleName().isEmpty());
    // The last tab shows the pupils' table, which must be visible to take the focus.
    window->tabs->setCurrentIndex(window->tabs->count() - 1);
    QTableWidget *table = window->pupilTable;
    table->setFocus();
    int anaRow = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == ana)
            anaRow = r;
    ASSERT_GE(anaRow, 0);
    // Home goes to the first row, then Down steps anaRow times.
    for (int r = 0; r <= anaRow; ++r)
        QTest::keyClick(table, r == 0 ? Qt::Key_Home : Qt::Key_Down);
    ASSERT_EQ(table->currentRow(), anaRow);
    ASSERT_TRUE(window->removeScoresButton->isEnabled());
    // Tab from the table must land on the button, so the tab order puts it right after the table.
    QTest::keyClick(table, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->removeScoresButton);
    QTest::keyClick(window->removeScoresButton, Qt::Key_Space);

    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(ana) && asked[0].contains(cls)) << qPrintable(asked[0]);
    const QString count =
        QStringLiteral("SELECT count(*) FROM maplore.pickstates WHERE class = ? AND login = ?");
    // Ana's entries go from both lists while ben's stay, one in each.
    EXPECT_EQ(admin->single(count, {cls, ana}).toInt(), 0);
    EXPECT_EQ(admin->single(count, {cls, ben}).toInt(), 1);
    EXPECT_EQ(admin
                  ->single(QStringLiteral("SELECT count(*) FROM maplore.picknames WHERE "
                                          "class = ?"),
                           {cls})
                  .toInt(),
              1);
    EXPECT_TRUE(window->statusLabel->text().contains(ana))
        << qPrintable(window->statusLabel->text());
}

TEST_F(ClassWindowTest, APupilsLoginGetsOneMessageAndNoWindow)
{
    QStringList told;
    // openClassView reports through the message callback; a pupil's login gets a single message
    // that the view is for teachers.
    openClassView(nullptr, canadaMap(), configFor(ana, cls),
                  [&](QWidget *, const QString &message) { told << message; });
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("for teachers"))) << qPrintable(told[0]);

    told.clear();
    // An empty config has no server to ask, so the single message is about the class's server.
    openClassView(nullptr, canadaMap(), LeaderboardConfig{},
                  [&](QWidget *, const QString &message) { told << message; });
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("class's server"))) << qPrintable(told[0]);
}

// The Progress window's question whether the login teaches: asked away from the window, its
// answer given to the window when it comes, and kept for the run.
TEST_F(ClassWindowTest, TheTeacherQuestionAnswersTheWindowLaterAndOnceARun)
{
    // Listens but accepts nothing and never replies.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    LeaderboardConfig silentServer = configFor(teacher, cls);
    // The teacher's login pointed at the silent port.
    silentServer.port = silent.serverPort();

    const struct {
        QString login;
        bool teaches;
    } cases[] = {{teacher, true}, {ana, false}};
    for (const auto &c : cases) {
        ProgressWindow progress(canadaMap(), nullptr);
        progress.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
        // A new question in each case, so each case asks the real server first.
        TeacherQuestion question;
        QList<bool> answers;
        // The callback adds the class button only when the login teaches.
        question.ask(configFor(c.login, cls), &progress, [&](bool teaches) {
            answers << teaches;
            if (teaches)
                progress.offerClassView([](QWidget *) {});
        });
        // The answer must come after ask returns, through the event loop that qWaitFor runs.
        EXPECT_TRUE(answers.isEmpty()) << "answered before the window could go on";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 15000));
        EXPECT_EQ(answers, QList<bool>{c.teaches});
        EXPECT_EQ(progress.classButton != nullptr, c.teaches);
        if (c.teaches) {
            EXPECT_TRUE(progress.classButton->isVisible());
            // QRect::right() is the last pixel column, so +9 leaves eight pixels between the two
            // buttons.
            EXPECT_EQ(progress.lastGameButton->geometry().right() + 9,
                      progress.classButton->geometry().left());
        }
        // Known now: the answer comes at once, and no server is asked (this one never answers).
        question.ask(silentServer, &progress, [&](bool teaches) { answers << teaches; });
        EXPECT_EQ(answers, (QList<bool>{c.teaches, c.teaches}));
        // No connection reached the silent server.
        EXPECT_FALSE(silent.waitForNewConnection(100));
    }
}

TEST_F(ClassWindowTest, InFrenchWithEveryControlNamed)
{
    setProgramLanguage(Language::French);
    {
        // The window lives in this scope so it is destroyed before English is set back.
        const auto window = openWindow();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Progrès de la classe"));
        EXPECT_EQ(window->exportButton->text(), QStringLiteral("Exporter en CSV"));
        EXPECT_EQ(window->removeScoresButton->text(),
                  QStringLiteral("Retirer les records de cet élève"));
        EXPECT_EQ(window->legendNames[4]->text(), QStringLiteral("Connue"));
        // The French text puts a no-break space before the colon.
        EXPECT_TRUE(window->confusionsLabel->text().contains(
            QStringLiteral("demandé Nunavut, cliqué Territoires du Nord-Ouest\u00a0: 2 fois par "
                           "2 élèves")))
            << qPrintable(window->confusionsLabel->text());
        // Every control a keyboard or a screen reader reaches must carry a name.
        for (QWidget *control : std::initializer_list<QWidget *>{
                 window->classChooser, window->periodChooser, window->capitalsSwitch, window->tabs,
                 window->gridView, window->map, window->pupilTable, window->exportButton,
                 window->pageChooser, window->printButton, window->eraseButton,
                 window->removeScoresButton, window->closeButton})
            EXPECT_FALSE(control->accessibleName().isEmpty()) << qPrintable(control->objectName());
        // The record and the confusions are read as they are (a label's name is its text), and
        // say what they are in their descriptions.
        for (QLabel *label : {window->recordLabel, window->confusionsLabel})
            EXPECT_FALSE(label->accessibleDescription().isEmpty())
                << qPrintable(label->objectName());
        // A label's accessible name is its text, so the confusions are read in full.
        QAccessibleInterface *confusions =
            QAccessible::queryAccessibleInterface(window->confusionsLabel);
        ASSERT_NE(confusions, nullptr);
        EXPECT_EQ(confusions->text(QAccessible::Name), window->confusionsLabel->text());
    }
    setProgramLanguage(Language::English);
}

TEST(ProgressWindowClassButton, ShownOnlyWithAWayToTheClassViewAndOpensIt)
{
    setProgramFolder(qEnvironmentVariable("MAPLORE_PROGRAM_DIR"));
    {
        // Without a way to open the class view, the window makes no class button.
        ProgressWindow pupils(canadaMap(), nullptr);
        EXPECT_EQ(pupils.classButton, nullptr);
    }
    QList<QWidget *> openedOver;
    // The last argument opens the class view; here it records the owner it is handed.
    ProgressWindow teachers(canadaMap(), nullptr, nullptr, askYesNo,
                            [&](QWidget *owner) { openedOver << owner; });
    teachers.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&teachers));
    ASSERT_NE(teachers.classButton, nullptr);
    EXPECT_TRUE(teachers.classButton->isVisible());
    EXPECT_EQ(teachers.classButton->accessibleName(), QStringLiteral("Your class's progress"));
    QTest::mouseClick(teachers.classButton, Qt::LeftButton);
    // The click passes the Progress window itself as the owner.
    EXPECT_EQ(openedOver, QList<QWidget *>{&teachers});
    setProgramFolder(QString());
}
