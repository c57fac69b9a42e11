// The review of a game's mistakes through the real windows, on the board's stand-in assets:
// the summary's link opens it and the chain goes on unchanged, the grab shows the outlined
// misses and what was given instead, a game without misses has no link, "Practise these now"
// starts Practice on the missed items once the chain has ended, and the Progress window's
// "Last game" reviews the last timed game of the progress file.
#include "game/form1.h"
#include "game/map_colors.h"
#include "menu/form3.h"
#include "menu/hyperlink_label.h"
#include "menu/menu_board_fixture.h"
#include "mistakes/mistakes_map.h"
#include "mistakes/mistakes_window.h"
#include "platform/language.h"
#include "platform/picture_box.h"
#include "progress/progress_store.h"
#include "progress/progress_window.h"
#include "support/accessible_tree.h"
#include "support/test_maps.h"
#include "support/window_driver.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace
{
// Item indices into canadaMap().items, which are also the values state.targetIndex takes when the
// board asks for a province.
constexpr int kNunavut = 7, kOntario = 8, kYukon = 12;
// The wrong colour unpacked into a QColor, so it can be compared exactly with what
// QImage::pixelColor returns from an RGB32 grab.
const QColor kWrong(redOf(kWrongColor), greenOf(kWrongColor), blueOf(kWrongColor));

// The summary's controls where they always stood.
const QRect kSummaryControls[7] = {{96, 0, 169, 24},  {16, 32, 318, 24},  {16, 64, 318, 23},
                                   {16, 96, 318, 23}, {16, 128, 318, 23}, {16, 160, 318, 23},
                                   {152, 192, 49, 30}};

// The helpers play whole games through the menu, and each window's watcher appends a word to
// `seen`, so a test can compare the order in which the windows opened against the chain it
// expects.
class MistakesReview : public MenuOnBoard
{
protected:
    // The windows after the summary, each noted as it opens and closed at once.
    void closeTheRestOfTheChain()
    {
        // Registered after the board has opened, so that once the summary is dismissed the name
        // entry and then the high scores close at once and the chain can end without a human.
        whenModalOpens(&watches, QStringLiteral("Form2b"), [this](QWidget *dialog) {
            seen << QStringLiteral("name entry");
            dialog->close();
        });
        whenModalOpens(&watches, QStringLiteral("HighScores"), [this](QWidget *window) {
            seen << QStringLiteral("high scores");
            window->close();
        });
    }

    // A Pick Provinces game on the menu's button: the provinces listed are missed by clicking
    // the next province, the rest answered right. Answers the provinces missed, in order.
    std::vector<int> playPickProvinces(std::vector<int> toMiss,
                                       std::function<void(QWidget *)> onSummary)
    {
        std::vector<int> missed;
        // `missed` and the other locals are captured by reference, so the handler has to run
        // before clickBox below returns, while the board is open. `toMiss` is copied in because it
        // belongs to the caller.
        whenModalOpens(&watches, QStringLiteral("Form1"), [&, toMiss](QWidget *w) {
            seen << QStringLiteral("board");
            // Armed only from inside the board's handler, so the summary watcher cannot match a
            // window from an earlier game; `onSummary` is copied so it stays valid inside this
            // nested handler.
            whenModalOpens(&watches, QStringLiteral("Form2"), [&, onSummary](QWidget *summary) {
                seen << QStringLiteral("summary");
                onSummary(summary);
            });
            // Armed before any answer, because the last click ends the game and the summary, name
            // entry and high scores follow from inside that click.
            closeTheRestOfTheChain();
            // One click per item, reading the province the board is asking for before each click,
            // since the order in which provinces are asked is not fixed here.
            for (int turn = 0; turn < canadaItems(); ++turn) {
                const int asked = state.targetIndex;
                const bool miss = std::find(toMiss.begin(), toMiss.end(), asked) != toMiss.end();
                if (miss)
                    missed.push_back(asked);
                // A miss clicks the next province, wrapping at the end. For example, asked 7
                // clicks 8, and the last index clicks 0.
                QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                                  provincePoint(miss ? (asked + 1) % canadaItems() : asked));
            }
        });
        // The whole chain of windows runs inside this click, so `missed` is complete by the time
        // it is returned.
        clickBox(menu->Picture2[0]);
        return missed;
    }

    // Command2 is the summary's OK button; clicking it lets the chain go on to the name entry.
    static void okOn(QWidget *summary)
    {
        QTest::mouseClick(summary->findChild<QPushButton *>(QStringLiteral("Command2")),
                          Qt::LeftButton);
    }

    // The middles of the four sides of province i's stand-in outline (an 8 x 8 square 12 pixels
    // below its star), in the map's pixels: how many show the wrong colour.
    static int wrongSides(const QImage &map, int i)
    {
        // The outline's top-left corner lies 12 pixels below the label point. For a label point of
        // (100, 50) the corner is (100, 62), and the sides probed are (99, 66), (108, 66), (104,
        // 61) and (104, 70), each one pixel outside the 8-pixel square.
        const QPoint corner(canadaMap().items[size_t(i)].labelPoint.x(),
                            canadaMap().items[size_t(i)].labelPoint.y() + 12);
        const QPoint sides[4] = {corner + QPoint(-1, 4), corner + QPoint(8, 4),
                                 corner + QPoint(4, -1), corner + QPoint(4, 8)};
        // A missed province has to show at least 3 of the 4 sides, so one side may be covered by a
        // label or a line; a province answered right has to show none.
        int wrong = 0;
        for (const QPoint &p : sides)
            if (map.pixelColor(p) == kWrong)
                ++wrong;
        return wrong;
    }

    // True when the wrong colour is within a pixel of the point a share t along the line from
    // the star of `from` to the star of `to`.
    static bool lineShown(const QImage &map, int from, int to, double t)
    {
        // anchorOf gives each item's star position on the map, which is where the review's lines
        // start and end.
        const QPointF a = MistakesMap::anchorOf(canadaMap(), from),
                      b = MistakesMap::anchorOf(canadaMap(), to);
        // With a at (0, 0), b at (100, 50) and t of 0.6, the probe is (60, 30), and its 3 × 3
        // neighbourhood is searched so that rounding or a one-pixel shift of the line still
        // counts.
        const QPoint at = (a + (b - a) * t).toPoint();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (map.pixelColor(at + QPoint(dx, dy)) == kWrong)
                    return true;
        return false;
    }

    // Counts pixels of exactly this colour over the whole image. An anti-aliased edge does not
    // match, so only solid fill is counted.
    static int pixelsOf(const QImage &image, const QColor &color)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == color)
                    ++count;
        return count;
    }

    // The order in which the watched windows opened in this test.
    QStringList seen;
};
} // namespace

// Everything is collected inside the summary's handler and checked once the chain is over. An
// ASSERT inside a handler only leaves that lambda, and the checks below then fail on the values
// left behind.
TEST_F(MistakesReview, TheSummaryLinkShowsTheOutlinedMissesAndTheChainGoesOnUnchanged)
{
    openMenu();
    QRect linkPlace;
    bool linkOverlaps = true;
    QSize summarySize;
    std::vector<QRect> controls;
    QImage grab;
    QStringList list;
    QString listDescription, mapName;
    bool practiseShown = false;
    bool summaryBackOnTop = false;
    std::vector<int> missed = playPickProvinces({kYukon, kNunavut}, [&](QWidget *summary) {
        auto *link = summary->findChild<HyperlinkLabel *>(QStringLiteral("mistakesLink"));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->isVisible());
        EXPECT_EQ(link->text(), QStringLiteral("Show my mistakes"));
        EXPECT_EQ(link->accessibleName(), QStringLiteral("Show my mistakes"));
        linkPlace = link->geometry();
        // Starts out true, so if the summary handler never runs, the overlap check below still
        // fails.
        linkOverlaps = false;
        // The link has to stay clear of every control the summary had, including the OK button.
        for (const QRect &r : kSummaryControls)
            linkOverlaps = linkOverlaps || r.intersects(linkPlace);
        // The rendered text has to fit the link's width, or it would be clipped.
        EXPECT_LE(link->fontMetrics().horizontalAdvance(link->text()), linkPlace.width());
        summarySize = summary->size();
        // Label2_0 to Label2_5 and then Command2, in the same order as kSummaryControls, so the
        // comparison below shows the link was added without moving any of them.
        for (int i = 0; i < 6; ++i)
            controls.push_back(
                summary->findChild<QLabel *>(QStringLiteral("Label2_%1").arg(i))->geometry());
        controls.push_back(
            summary->findChild<QPushButton *>(QStringLiteral("Command2"))->geometry());

        // Armed before the link is clicked, because the review opens from inside that click.
        whenModalOpens(&watches, QStringLiteral("MistakesWindow"), [&](QWidget *w) {
            seen << QStringLiteral("review");
            auto *review = qobject_cast<MistakesWindow *>(w);
            // Waiting until the window is exposed ensures the grab holds painted content.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
            // Converting to RGB32 gives an exact colour comparison against kWrong.
            grab = review->map->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The list shows one entry per miss, with a blank line between entries.
            list = review->listLabel->text().split(QStringLiteral("\n\n"));
            listDescription =
                QAccessible::queryAccessibleInterface(review->listLabel)->text(QAccessible::Name);
            mapName = review->map->accessibleName();
            practiseShown = review->practiseButton->isVisible();
            // Closing the review returns control to the summary, whose OK is clicked next.
            QTest::mouseClick(review->closeButton, Qt::LeftButton);
        });
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        // Read after the link's click has returned, which shows the review ran modally on top of
        // the summary and handed the summary back.
        summaryBackOnTop = QApplication::activeModalWidget() == summary && summary->isVisible();
        okOn(summary);
    });

    // The review sits between the summary and the name entry, and the rest of the chain is
    // unchanged.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("board"), QStringLiteral("summary"),
                                 QStringLiteral("review"), QStringLiteral("name entry"),
                                 QStringLiteral("high scores")}));
    EXPECT_TRUE(summaryBackOnTop);
    EXPECT_FALSE(linkOverlaps) << "link at " << linkPlace.x() << "," << linkPlace.y();
    EXPECT_TRUE(QRect(0, 0, 353, 231).contains(linkPlace));
    EXPECT_EQ(summarySize, QSize(353, 231));
    EXPECT_EQ(controls,
              std::vector<QRect>(std::begin(kSummaryControls), std::end(kSummaryControls)));

    // Far apart, so that no label or line of one covers another's outline.
    ASSERT_EQ(missed.size(), 2u);
    ASSERT_FALSE(grab.isNull());
    // Every province is checked: the missed ones have to be outlined, and all the others have to
    // be free of the wrong colour.
    for (int i = 0; i < canadaItems(); ++i) {
        const bool miss = std::find(missed.begin(), missed.end(), i) != missed.end();
        if (miss)
            EXPECT_GE(wrongSides(grab, i), 3) << "missed province " << i << " outlined";
        else
            EXPECT_EQ(wrongSides(grab, i), 0) << "province " << i << " answered right";
    }
    // The line runs from the star of the province clicked to the star of the one asked for, and is
    // sampled 60 % of the way along.
    for (int asked : missed)
        EXPECT_TRUE(lineShown(grab, (asked + 1) % canadaItems(), asked, 0.6))
            << "line from the province clicked to " << asked;

    // Entries are listed in the order the misses were made. Each names the province asked for and
    // the next one, which was clicked instead.
    QStringList expected, names;
    for (int asked : missed) {
        expected << QStringLiteral("%1 – you clicked %2")
                        .arg(canadaMap().items[size_t(asked)].name.en,
                             canadaMap().items[size_t((asked + 1) % canadaItems())].name.en);
        names << canadaMap().items[size_t(asked)].name.en;
    }
    EXPECT_EQ(list, expected);
    // For assistive tools, the entries are joined with "; " rather than blank lines.
    EXPECT_EQ(listDescription,
              QStringLiteral("Your mistakes: %1").arg(expected.join(QStringLiteral("; "))));
    // The map's accessible name lists only the names of the missed provinces.
    EXPECT_EQ(mapName,
              QStringLiteral("Map of your mistakes: %1").arg(names.join(QStringLiteral(", "))));
    EXPECT_TRUE(practiseShown);
    // Close ends the review without starting Practice, so the game type left by the finished game
    // remains.
    EXPECT_EQ(state.gameType, kPickProvinces) << "no Practice after Close";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// With no misses, the link has to be absent from the summary, not just hidden, and no review
// opens.
TEST_F(MistakesReview, AGameWithoutMissesHasNoLink)
{
    openMenu();
    bool hasLink = true;
    playPickProvinces({}, [&](QWidget *summary) {
        hasLink = summary->findChild<HyperlinkLabel *>(QStringLiteral("mistakesLink")) != nullptr;
        okOn(summary);
    });
    EXPECT_FALSE(hasLink);
    // No "review" entry appears; the chain is otherwise the same as with misses.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("board"), QStringLiteral("summary"),
                                 QStringLiteral("name entry"), QStringLiteral("high scores")}));
}

// Watchers are set up by hand here because Pick Names is answered by clicking the board's name
// buttons, not provinces.
TEST_F(MistakesReview, PractiseTheseNowStartsPracticeOnTheChosenNamesMissesAfterTheChain)
{
    openMenu();
    std::vector<int> missed;
    int chosenPixels = 0;
    QStringList list;
    std::vector<int> practised;
    bool practiceCapitals = true;
    // The first Form1 to open is the game's board; the practice board is matched by a watcher
    // armed later.
    whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *w) {
        seen << QStringLiteral("board");
        whenModalOpens(&watches, QStringLiteral("Form2"), [&](QWidget *summary) {
            seen << QStringLiteral("summary");
            whenModalOpens(&watches, QStringLiteral("MistakesWindow"), [&](QWidget *window) {
                seen << QStringLiteral("review");
                auto *review = qobject_cast<MistakesWindow *>(window);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
                const QImage grab =
                    review->map->grab().toImage().convertToFormat(QImage::Format_RGB32);
                // The stand-in wrong button of the name chosen for the first miss.
                const int chosen = (missed[0] + 3) % canadaItems();
                // For a chosen index of 4 the colour counted is (120, 60, 100); more than 100 such
                // pixels are required below.
                chosenPixels = pixelsOf(grab, QColor(120, 15 * chosen, 100));
                list = review->listLabel->text().split(QStringLiteral("\n\n"));
                // Practice, once the high scores have closed: every item answered right.
                whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *practice) {
                    seen << QStringLiteral("practice");
                    auto *board = qobject_cast<Form1 *>(practice);
                    practised = board->practiceSession().items;
                    practiceCapitals = state.optPlayCapitals;
                    whenModalOpens(&watches, QStringLiteral("PracticeSummary"),
                                   [&](QWidget *summary) {
                                       seen << QStringLiteral("practice summary");
                                       summary->close();
                                   });
                    // Clicks the asked province until Practice ends. The loop stops if the index
                    // runs past the items, the game type leaves Practice, or the board hides, so
                    // it cannot spin forever.
                    while (state.targetIndex < canadaItems() && state.gameType == kPractice &&
                           practice->isVisible())
                        QTest::mouseClick(practice->windowHandle(), Qt::LeftButton, {},
                                          provincePoint(state.targetIndex));
                });
                // Practice is only requested here. It is shown to start after the chain by the
                // check that follows the link click and by the order in `seen`.
                QTest::mouseClick(review->practiseButton, Qt::LeftButton);
            });
            auto *link = summary->findChild<HyperlinkLabel *>(QStringLiteral("mistakesLink"));
            ASSERT_NE(link, nullptr);
            QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
            // The review has closed by now, yet the game type is still Pick Names.
            EXPECT_EQ(state.gameType, kPickNames) << "Practice waits for the chain's end";
            okOn(summary);
        });
        closeTheRestOfTheChain();
        // Turns 1 and 2 missed by choosing the name three further on, the rest right.
        auto *board = qobject_cast<Form1 *>(w);
        for (int turn = 0; turn < canadaItems(); ++turn) {
            const int asked = state.targetIndex;
            // The second and third questions are missed, so the misses do not start with the first
            // item asked.
            const bool miss = turn == 1 || turn == 2;
            if (miss)
                missed.push_back(asked);
            // A miss chooses the name three further on, wrapping: asked 2 chooses 5.
            const int chosen = miss ? (asked + 3) % canadaItems() : asked;
            // The click lands at the centre of the name button's geometry, in the board window's
            // coordinates.
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                              board->Picture3[chosen]->geometry().center());
        }
    });
    // Picture3[0] starts a Pick Names game, and the whole chain, including Practice, runs inside
    // this click.
    clickBox(menu->Picture3[0]);

    EXPECT_EQ(seen, (QStringList{QStringLiteral("board"), QStringLiteral("summary"),
                                 QStringLiteral("review"), QStringLiteral("name entry"),
                                 QStringLiteral("high scores"), QStringLiteral("practice"),
                                 QStringLiteral("practice summary")}));
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_GT(chosenPixels, 100) << "the chosen name button shown";
    ASSERT_EQ(list.size(), 2);
    // Pick Names entries say "you chose", not "you clicked".
    EXPECT_EQ(list[0],
              QStringLiteral("%1 – you chose %2")
                  .arg(canadaMap().items[size_t(missed[0])].name.en,
                       canadaMap().items[size_t((missed[0] + 3) % canadaItems())].name.en));
    // Practice has to hold exactly the missed items, in the order they were missed.
    EXPECT_EQ(practised, missed);
    EXPECT_FALSE(practiceCapitals);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The progress store is filled directly, with one abandoned timed game and a later Practice
// session, so the "Last game" button has to skip the Practice session.
TEST_F(MistakesReview, TheProgressWindowsLastGameReviewsTheLastTimedGame)
{
    // A capitals game of Pick Provinces with Nunavut's capital missed twice, abandoned; then a
    // Practice session, which is no timed game.
    const std::int64_t game =
        store.startGame({canadaMap().id, kProgressFindAll, true, true, true, {}});
    // Item 7 answered with item 5 and marked wrong. Recording it twice is what makes the review
    // add "twice" to a single entry.
    store.recordAnswer(game, 7, 5, false, 2.0);
    store.recordAnswer(game, 3, 3, true, 2.0);
    store.recordAnswer(game, 7, 5, false, 2.0);
    store.endGame(game, 0, false);
    // Started and ended after the timed game, so it is the newest record in the store, yet it must
    // not be chosen for "Last game".
    const std::int64_t practice =
        store.startGame({canadaMap().id, kProgressPractice, false, true, true, {}});
    store.recordAnswer(practice, 1, 2, false, 2.0);
    store.endGame(practice, 0, true);
    openMenu();

    QString title;
    QStringList list;
    bool enabled = false;
    std::vector<int> practised;
    bool capitalsDuringPractice = false;
    whenModalOpens(&watches, QStringLiteral("ProgressWindow"), [&](QWidget *w) {
        seen << QStringLiteral("progress");
        auto *progress = qobject_cast<ProgressWindow *>(w);
        enabled = progress->lastGameButton->isEnabled();
        EXPECT_EQ(progress->lastGameButton->text(), QStringLiteral("Last game"));
        whenModalOpens(&watches, QStringLiteral("MistakesWindow"), [&](QWidget *window) {
            seen << QStringLiteral("review");
            auto *review = qobject_cast<MistakesWindow *>(window);
            title = review->findChild<QLabel *>(QStringLiteral("titleLabel"))->text();
            list = review->listLabel->text().split(QStringLiteral("\n\n"));
            QTest::mouseClick(review->practiseButton, Qt::LeftButton);
        });
        // Armed when the progress window opens; the only Form1 expected in this test is the
        // Practice started from the review.
        whenModalOpens(&watches, QStringLiteral("Form1"), [&](QWidget *board) {
            seen << QStringLiteral("practice");
            practised = qobject_cast<Form1 *>(board)->practiceSession().items;
            capitalsDuringPractice = state.optPlayCapitals;
            whenModalOpens(&watches, QStringLiteral("PracticeSummary"),
                           [](QWidget *summary) { summary->close(); });
            // Escape leaves Practice; if a practice summary appears, it is closed.
            QTest::keyClick(board->windowHandle(), Qt::Key_Escape);
        });
        QTest::mouseClick(progress->lastGameButton, Qt::LeftButton);
    });
    clickBox(menu->ProgressButton[0]);

    EXPECT_TRUE(enabled);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("progress"), QStringLiteral("review"),
                                 QStringLiteral("practice")}));
    EXPECT_EQ(title, QStringLiteral("What you missed before leaving the game"));
    // Both misses of item 7 are merged into one entry, named as capitals because the stored game
    // was a capitals game.
    EXPECT_EQ(list, QStringList{QStringLiteral("Iqualuit – you clicked Yellowknife, twice")});
    // Only the item that was missed is practised; item 3 was answered right.
    EXPECT_EQ(practised, std::vector<int>{7});
    EXPECT_TRUE(capitalsDuringPractice) << "the capitals game's items are capitals";
    // The capitals option is switched on only while Practice runs and is restored afterwards.
    EXPECT_FALSE(state.optPlayCapitals) << "the player's option comes back";

    // Forgetting everything leaves no last game.
    store.forgetAll();
    whenModalOpens(&watches, QStringLiteral("ProgressWindow"), [&](QWidget *w) {
        enabled = qobject_cast<ProgressWindow *>(w)->lastGameButton->isEnabled();
        w->close();
    });
    clickBox(menu->ProgressButton[0]);
    EXPECT_FALSE(enabled);
}

// Plays one miss in French and checks the review's wording and that the link still fits.
TEST_F(MistakesReview, SpeaksFrench)
{
    setProgramLanguage(Language::French);
    openMenu();
    QString linkText, title, practise;
    QStringList list;
    bool fits = false;
    std::vector<int> missed = playPickProvinces({kOntario}, [&](QWidget *summary) {
        auto *link = summary->findChild<HyperlinkLabel *>(QStringLiteral("mistakesLink"));
        ASSERT_NE(link, nullptr);
        linkText = link->text();
        // The French text is longer, so the width check is repeated here.
        fits = link->fontMetrics().horizontalAdvance(link->text()) <= link->width();
        whenModalOpens(&watches, QStringLiteral("MistakesWindow"), [&](QWidget *window) {
            auto *review = qobject_cast<MistakesWindow *>(window);
            title = review->windowTitle();
            practise = review->practiseButton->text();
            list = review->listLabel->text().split(QStringLiteral("\n\n"));
            review->close();
        });
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        okOn(summary);
    });
    // Switched back before the checks, so the early return of a failing ASSERT below cannot leave
    // French for later tests.
    setProgramLanguage(Language::English);
    EXPECT_EQ(linkText, QStringLiteral("Voir mes erreurs"));
    EXPECT_TRUE(fits);
    EXPECT_EQ(title, QStringLiteral("Tes erreurs"));
    EXPECT_EQ(practise, QStringLiteral("Les réviser maintenant"));
    ASSERT_EQ(missed.size(), 1u);
    ASSERT_EQ(list.size(), 1);
    // Only the wording between the two names is checked, not the names themselves.
    EXPECT_TRUE(list[0].contains(QStringLiteral(" – tu as cliqué sur "))) << list[0].toStdString();
}
