/*
 * Turns a played game's answers into a review: a result for each item, the numbered misses, and
 * each missed item grouped with what was given instead. mistakeLines then renders the missed items
 * as translated lines, reading names through the map pointer the review holds. The map therefore
 * has to outlive the review.
 */
#include "mistakes/game_review.h"

#include "game/game_modes.h"

#include <QCoreApplication>
#include <algorithm>

namespace
{
// Valid item indices run from 0 to itemCount() - 1.
bool isItem(const GameMap &map, int i)
{
    return i >= 0 && i < map.itemCount();
}

// The review's texts, in the context "GameReview".
struct Text {
    Q_DECLARE_TR_FUNCTIONS(GameReview)
};

// "Northwest Territories", "Northwest Territories, twice", "Yukon, 3 times".
QString givenText(const GameMap &map, const GivenInstead &given, bool capitals)
{
    // A negative clicked stands for a miss with nothing given.
    if (given.clicked < 0)
        return Text::tr("nothing");
    const QString name = itemName(map, given.clicked, capitals);
    if (given.times == 1)
        return name;
    if (given.times == 2)
        return Text::tr("%1, twice").arg(name);
    // Passing times as the count lets %n take the plural form for the language, for example
    // "Yukon, 3 times".
    return Text::tr("%1, %n times", nullptr, given.times).arg(name);
}
} // namespace

std::vector<int> GameReview::practiceItems() const
{
    std::vector<int> items;
    for (const MissedItem &missed : missedItems)
        items.push_back(missed.item);
    return items;
}

GameReview reviewGame(const GameMap &map, const PlayedGame &game)
{
    GameReview review;
    review.map = &map;
    review.gameType = game.gameType;
    // A game recorded with capitals on a map that has none is reviewed, and practised, by name.
    review.capitals = playsCapitals(map, game.capitals);
    review.abandoned = game.abandoned;
    // One entry per map item, all NotAsked until an answer about that item is seen.
    review.results.assign(static_cast<std::size_t>(map.itemCount()), ItemResult::NotAsked);
    for (const GivenAnswer &answer : game.answers) {
        if (!isItem(map, answer.asked))
            continue;
        ItemResult &result = review.results[static_cast<size_t>(answer.asked)];
        // A right answer only upgrades NotAsked, so an item already Missed stays Missed when found
        // later.
        if (answer.right) {
            if (result == ItemResult::NotAsked)
                result = ItemResult::Right;
            continue;
        }
        result = ItemResult::Missed;
        // A clicked index outside the map is grouped with "nothing" as -1.
        const int clicked = isItem(map, answer.clicked) ? answer.clicked : -1;
        // Numbers start at 1 and follow the order the answers were given.
        review.misses.push_back(
            {static_cast<int>(review.misses.size()) + 1, answer.asked, clicked});

        // Linear search, so missedItems keeps the order of each item's first miss.
        auto item = std::find_if(review.missedItems.begin(), review.missedItems.end(),
                                 [&](const MissedItem &m) { return m.item == answer.asked; });
        if (item == review.missedItems.end())
            item = review.missedItems.insert(review.missedItems.end(), {answer.asked, {}});
        // Repeats of the same answer for one item add to its count. For example, Yukon, Yukon,
        // then nothing gives {Yukon, 2} and {-1, 1}, shown as "Yukon, twice, then nothing".
        auto given = std::find_if(item->given.begin(), item->given.end(),
                                  [&](const GivenInstead &g) { return g.clicked == clicked; });
        if (given == item->given.end())
            item->given.push_back({clicked, 1});
        else
            ++given->times;
    }
    return review;
}

QStringList mistakeLines(const GameReview &review)
{
    QStringList lines;
    if (review.map == nullptr)
        return lines;
    const GameMap &map = *review.map;
    // Pick Names is answered by choosing a name and the other games by clicking the map, so the
    // joiner and sentence use separate translations for each case.
    const bool byName = answeredByName(review.gameType);
    for (const MissedItem &missed : review.missedItems) {
        QStringList given;
        for (const GivenInstead &g : missed.given)
            given << givenText(map, g, review.capitals);
        const QString what = given.join(byName ? Text::tr(", then ", "after a chosen name")
                                               : Text::tr(", then ", "after a clicked place"));
        const QString name = itemName(map, missed.item, review.capitals);
        lines << (byName ? Text::tr("%1 – you chose %2") : Text::tr("%1 – you clicked %2"))
                     .arg(name, what);
    }
    return lines;
}
