// The review of a game's mistakes as a plain function of its answers, and the Progress window's
// last game read back from the progress file's rows.
#include "mistakes/game_review.h"
#include "mistakes/last_game.h"
#include "platform/language.h"
#include "support/accessible_tree.h" // prints QString
#include "support/test_maps.h"

#include <gtest/gtest.h>

namespace
{
// Item indices in the Canada catalogue used below; indices 3, 4, 6 and 9 are not named.
constexpr int kAlberta = 0, kBritishColumbia = 1, kManitoba = 2, kNorthwestTerritories = 5,
              kNunavut = 7, kOntario = 8, kQuebec = 10, kSaskatchewan = 11, kYukon = 12;

// A right answer clicks the asked item and takes 1.5 seconds; a wrong one takes 2.0.
GivenAnswer right(int item)
{
    return {item, item, true, 1.5};
}
GivenAnswer wrong(int asked, int clicked)
{
    return {asked, clicked, false, 2.0};
}

// Holds one game's answers and what its review must show: the items missed, the items answered
// right, the numbered misses and the text lines.
struct ReviewCase {
    const char *what;
    PlayedGame game;
    std::vector<int> missed;   // ItemResult::Missed, by index
    std::vector<int> answered; // ItemResult::Right, by index
    // Lists every wrong answer in order, numbered from 1, with the item asked and the item
    // clicked.
    std::vector<Miss> misses;
    QStringList lines;
};

// Lists, in index order, the Canada catalogue items whose result matches; the review's results
// must cover the whole catalogue.
std::vector<int> itemsWith(const GameReview &review, ItemResult result)
{
    std::vector<int> items;
    for (int i = 0; i < canadaItems(); ++i)
        if (review.results[static_cast<size_t>(i)] == result)
            items.push_back(i);
    return items;
}

// After the given misses, appends a right answer for each catalogue item not in skip, so the wrong
// answers come first in the game.
std::vector<GivenAnswer> allRightBut(std::vector<GivenAnswer> misses, std::vector<int> skip)
{
    for (int i = 0; i < canadaItems(); ++i)
        if (std::find(skip.begin(), skip.end(), i) == skip.end())
            misses.push_back(right(i));
    return misses;
}

std::vector<int> allBut(std::vector<int> skip)
{
    std::vector<int> items;
    for (int i = 0; i < canadaItems(); ++i)
        if (std::find(skip.begin(), skip.end(), i) == skip.end())
            items.push_back(i);
    return items;
}

class Review : public ::testing::TestWithParam<ReviewCase>
{
};

// Lines follow the order of each item's first miss. A repeated click is folded into "twice" or "3
// times", and a different later click follows with "then". Find All keeps asking Manitoba until it
// is answered right, yet Manitoba stays missed and out of the right list. The abandoned game marks
// only Québec and Yukon right and leaves every other item neither missed nor right. In the last
// case, answers asking 13, -1 or 99 drop out entirely, and a click on 13 is recorded as -1 and
// read as nothing.
const ReviewCase kCases[] = {
    {"Pick Provinces, Nunavut missed three times, twice for the same neighbour",
     {kPickProvinces, false, false,
      allRightBut({wrong(kNunavut, kNorthwestTerritories), wrong(kYukon, kAlberta),
                   wrong(kNunavut, kQuebec), wrong(kNunavut, kNorthwestTerritories)},
                  {kNunavut, kYukon})},
     {kNunavut, kYukon},
     allBut({kNunavut, kYukon}),
     {{1, kNunavut, kNorthwestTerritories},
      {2, kYukon, kAlberta},
      {3, kNunavut, kQuebec},
      {4, kNunavut, kNorthwestTerritories}},
     {QStringLiteral("Nunavut – you clicked Northwest Territories, twice, then Québec"),
      QStringLiteral("Yukon – you clicked Alberta")}},
    {"Find All asks a missed province again until it is found: still a mistake",
     {kFindAll, false, false,
      allRightBut({wrong(kManitoba, kSaskatchewan), wrong(kManitoba, kSaskatchewan),
                   wrong(kManitoba, kSaskatchewan), right(kManitoba), wrong(kOntario, kManitoba),
                   right(kOntario)},
                  {kManitoba, kOntario})},
     {kManitoba, kOntario},
     allBut({kManitoba, kOntario}),
     {{1, kManitoba, kSaskatchewan},
      {2, kManitoba, kSaskatchewan},
      {3, kManitoba, kSaskatchewan},
      {4, kOntario, kManitoba}},
     {QStringLiteral("Manitoba – you clicked Saskatchewan, 3 times"),
      QStringLiteral("Ontario – you clicked Manitoba")}},
    {"Pick Names: the name buttons chosen",
     {kPickNames, false, false,
      allRightBut({wrong(kYukon, kNunavut), wrong(kBritishColumbia, kAlberta)},
                  {kYukon, kBritishColumbia})},
     {kYukon, kBritishColumbia},
     allBut({kYukon, kBritishColumbia}),
     {{1, kYukon, kNunavut}, {2, kBritishColumbia, kAlberta}},
     {QStringLiteral("Yukon – you chose Nunavut"),
      QStringLiteral("British Columbia – you chose Alberta")}},
    {"Capital play names the capitals, asked and clicked",
     {kPickProvinces, true, false,
      allRightBut({wrong(kNunavut, kNorthwestTerritories), wrong(kNunavut, kYukon)}, {kNunavut})},
     {kNunavut},
     allBut({kNunavut}),
     {{1, kNunavut, kNorthwestTerritories}, {2, kNunavut, kYukon}},
     {QStringLiteral("Iqualuit – you clicked Yellowknife, then Whitehorse")}},
    {"An abandoned game: only what was asked before leaving",
     {kPickProvinces,
      false,
      true,
      {right(kQuebec), wrong(kAlberta, kBritishColumbia), right(kYukon)}},
     {kAlberta},
     {kQuebec, kYukon},
     {{1, kAlberta, kBritishColumbia}},
     {QStringLiteral("Alberta – you clicked British Columbia")}},
    {"No misses: nothing to review",
     {kPickNames, false, false, allRightBut({}, {})},
     {},
     allBut({}),
     {},
     {}},
    {"Answers outside the catalogue are left out; a click outside it is nothing",
     {kPickProvinces, false, true, {wrong(13, 2), wrong(-1, 2), wrong(kYukon, 13), right(99)}},
     {kYukon},
     {},
     {{1, kYukon, -1}},
     {QStringLiteral("Yukon – you clicked nothing")}},
};

} // namespace

TEST_P(Review, FollowsTheAnswers)
{
    const ReviewCase &c = GetParam();
    const GameReview review = reviewGame(canadaMap(), c.game);
    EXPECT_EQ(review.gameType, c.game.gameType);
    EXPECT_EQ(review.capitals, c.game.capitals);
    EXPECT_EQ(review.abandoned, c.game.abandoned);
    // Missed items are compared after sorting, since itemsWith lists them by index while each case
    // lists them in order of first miss.
    EXPECT_EQ(itemsWith(review, ItemResult::Missed), [&] {
        auto sorted = c.missed;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }());
    EXPECT_EQ(itemsWith(review, ItemResult::Right), c.answered);
    // Stops here on a size mismatch, so the loop below never reads past either list.
    ASSERT_EQ(review.misses.size(), c.misses.size());
    for (size_t i = 0; i < c.misses.size(); ++i) {
        EXPECT_EQ(review.misses[i].number, c.misses[i].number) << i;
        EXPECT_EQ(review.misses[i].asked, c.misses[i].asked) << i;
        EXPECT_EQ(review.misses[i].clicked, c.misses[i].clicked) << i;
    }
    EXPECT_EQ(review.hasMisses(), !c.misses.empty());
    EXPECT_EQ(review.practiceItems(), c.missed); // in the order of the first miss
    EXPECT_EQ(mistakeLines(review), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Games, Review, ::testing::ValuesIn(kCases));

TEST(ReviewText, SpeaksFrench)
{
    // French is set only while the lines are built, and English is restored before any check, so
    // later tests run in English whatever these checks find.
    setProgramLanguage(Language::French);
    const GameReview map =
        reviewGame(canadaMap(), {kPickProvinces,
                                 false,
                                 false,
                                 {wrong(kNunavut, kNorthwestTerritories),
                                  wrong(kNunavut, kNorthwestTerritories), wrong(kQuebec, kOntario),
                                  wrong(kQuebec, kOntario), wrong(kQuebec, kOntario)}});
    const QStringList mapLines = mistakeLines(map);
    const GameReview names =
        reviewGame(canadaMap(), {kPickNames, true, false, {wrong(kQuebec, kOntario)}});
    const QStringList nameLines = mistakeLines(names);
    setProgramLanguage(Language::English);
    // Two repeats come out as "deux fois" and three as "3 fois", matching "twice" and "3 times" in
    // English.
    EXPECT_EQ(mapLines, (QStringList{QStringLiteral("Nunavut – tu as cliqué sur Territoires du "
                                                    "Nord-Ouest, deux fois"),
                                     QStringLiteral("Québec – tu as cliqué sur Ontario, 3 fois")}));
    EXPECT_EQ(nameLines, QStringList{QStringLiteral("Québec – tu as choisi Toronto")});
}

TEST(ReviewKind, CapitalsOnlyWhereTheMapHasThem)
{
    // A game recorded with capitals on the isles, which have none, is reviewed and practised by
    // name; Canada keeps the kind it was played in.
    const GameMap isles = sourceMap(QStringLiteral("tests/data/maps/three-isles"));
    // recorded is the capitals flag the game was played with, and reviewed is the flag the review
    // must carry.
    const struct {
        const GameMap *map;
        bool recorded;
        bool reviewed;
    } cases[] = {{&isles, true, false},
                 {&isles, false, false},
                 {&canadaMap(), true, true},
                 {&canadaMap(), false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.map->id.toStdString() + (c.recorded ? " with capitals" : " by name"));
        const GameReview review = reviewGame(
            *c.map, {kPickProvinces, c.recorded, false, {wrong(0, 1), wrong(0, 1), right(2)}});
        EXPECT_EQ(review.capitals, c.reviewed);
        // Item 0, missed twice, is the only practice item whichever kind the review takes.
        EXPECT_EQ(review.practiceItems(), std::vector<int>{0});
    }
}

TEST(LastGame, IsTheLastTimedGameWithItsOwnAnswers)
{
    // Every game built here has ended; only the type, the capitals flag and the finished flag
    // vary.
    auto game = [](std::int64_t id, int type, bool capitals, bool finished) {
        ProgressGame g;
        g.id = id;
        g.gameType = type;
        g.capitals = capitals;
        g.ended = true;
        g.finished = finished;
        return g;
    };
    // An empty list, or a list holding only a practice game, gives no last timed game.
    EXPECT_FALSE(lastTimedGame({}).has_value());
    EXPECT_FALSE(lastTimedGame({game(1, kProgressPractice, false, true)}).has_value());
    const QList<ProgressGame> games{game(1, kProgressPickProvinces, false, true),
                                    game(2, kProgressFindAll, true, false),
                                    game(3, kProgressPractice, true, true)};
    const std::optional<ProgressGame> last = lastTimedGame(games);
    ASSERT_TRUE(last.has_value());
    // Game 2 is chosen although it did not finish, and the practice game that comes after it is
    // passed over.
    EXPECT_EQ(last->id, 2);

    auto answer = [](std::int64_t gameId, int asked, int answered) {
        ProgressAnswer a;
        a.gameId = gameId;
        a.asked = asked;
        a.answered = answered;
        a.right = asked == answered;
        a.seconds = 3.0;
        return a;
    };
    // Rows for games 1 and 3 are dropped, and game 2's two rows keep their order. Its progress
    // type kProgressFindAll comes back as kFindAll, and because it did not finish it is marked
    // abandoned.
    const PlayedGame played =
        playedGame(*last, {answer(1, kYukon, kAlberta), answer(2, kYukon, kNunavut),
                           answer(3, kOntario, kQuebec), answer(2, kYukon, kYukon)});
    EXPECT_EQ(played.gameType, kFindAll);
    EXPECT_TRUE(played.capitals);
    EXPECT_TRUE(played.abandoned);
    ASSERT_EQ(played.answers.size(), 2u);
    EXPECT_EQ(played.answers[0].clicked, kNunavut);
    EXPECT_FALSE(played.answers[0].right);
    EXPECT_TRUE(played.answers[1].right);
    EXPECT_DOUBLE_EQ(played.answers[1].seconds, 3.0);
}
