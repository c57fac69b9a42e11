#include "game/board_rules.h"
#include "platform/direction_rule.h"
#include "support/test_maps.h"

#include <gtest/gtest.h>
#include <queue>
#include <vector>

namespace
{
enum Province { AB, BC, MB, NB, NL, NT, NS, NU, ON, PE, QC, SK, YT, None = -1 };
constexpr Direction kDirections[] = {Direction::Left, Direction::Right, Direction::Up,
                                     Direction::Down};

std::vector<QPoint> boardPoints()
{
    const auto points = provinceFocusPoints(canadaMap());
    return {points.begin(), points.end()};
}

// Where each arrow leads from each province: left, right, up, down.
struct Moves {
    Province from;
    Province left, right, up, down;
};
constexpr Moves kMoves[] = {
    {AB, BC, SK, NT, SK},     {BC, None, AB, YT, None}, {MB, SK, ON, NU, None},
    {NB, QC, NS, PE, QC},     {NL, NU, None, NU, NS},   {NT, YT, NU, NU, AB},
    {NS, NB, NL, PE, QC},     {NU, NT, NL, None, QC},   {ON, MB, QC, NU, None},
    {PE, MB, NS, NL, NS},     {QC, MB, NB, NU, ON},     {SK, AB, MB, NT, None},
    {YT, None, NT, None, BC},
};

class BoardMoves : public testing::TestWithParam<Moves>
{
};

TEST_P(BoardMoves, EachArrowReachesTheProvinceThatWay)
{
    const std::vector<QPoint> points = boardPoints();
    const Moves m = GetParam();
    EXPECT_EQ(nextInDirection(points, m.from, Direction::Left), m.left);
    EXPECT_EQ(nextInDirection(points, m.from, Direction::Right), m.right);
    EXPECT_EQ(nextInDirection(points, m.from, Direction::Up), m.up);
    EXPECT_EQ(nextInDirection(points, m.from, Direction::Down), m.down);
}

INSTANTIATE_TEST_SUITE_P(EveryProvince, BoardMoves, testing::ValuesIn(kMoves));

// Every item of every map, markers' items included (their label points sit on the markers), can
// be reached by arrows from every start.
class EveryMap : public testing::TestWithParam<const char *>
{
};

TEST_P(EveryMap, EveryItemCanBeReachedFromEveryOther)
{
    const GameMap map = sourceMap(QString::fromLatin1(GetParam()));
    const std::vector<QPoint> points = provinceFocusPoints(map);
    const int count = map.itemCount();
    ASSERT_EQ(static_cast<int>(points.size()), count);
    for (int start = 0; start < count; ++start) {
        std::vector<bool> seen(count, false);
        std::queue<int> next;
        next.push(start);
        seen[start] = true;
        while (!next.empty()) {
            const int at = next.front();
            next.pop();
            for (Direction d : kDirections) {
                const int to = nextInDirection(points, at, d);
                if (to >= 0 && !seen[to]) {
                    seen[to] = true;
                    next.push(to);
                }
            }
        }
        for (int p = 0; p < count; ++p)
            EXPECT_TRUE(seen[p]) << map.id.toStdString() << ": from "
                                 << map.items[start].key.toStdString() << " to "
                                 << map.items[p].key.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMap,
                         testing::Values("maps/canada-provinces", "maps/united-states",
                                         "maps/north-america", "maps/canada-waters"));

TEST(DirectionRule, NarrowConeFirstThenTheWideOneThenNothing)
{
    // From the origin: a near point 60 degrees off to the right, a far one straight right.
    const std::vector<QPoint> points{{0, 0}, {10, -17}, {100, 0}, {-5, 40}};
    EXPECT_EQ(nextInDirection(points, 0, Direction::Right), 2);
    // Up: only the point 30 degrees off lies that way.
    EXPECT_EQ(nextInDirection(points, 0, Direction::Up), 1);
    // Down: point 3, 7 degrees off, is the only one below.
    EXPECT_EQ(nextInDirection(points, 0, Direction::Down), 3);
    // Left: point 3 is 83 degrees off, outside even the wide cone.
    EXPECT_EQ(nextInDirection(points, 0, Direction::Left), -1);
    // Without the straight one, the wide cone finds the one off to the side.
    const std::vector<QPoint> sideOnly{{0, 0}, {10, -17}};
    EXPECT_EQ(nextInDirection(sideOnly, 0, Direction::Right), 1);
}

TEST(DirectionRule, UnusablePointsArePassedOver)
{
    const std::vector<QPoint> points{{0, 0}, {10, 0}, {20, 0}};
    const bool usable[] = {true, false, true};
    EXPECT_EQ(nextInDirection(points, 0, Direction::Right), 1);
    EXPECT_EQ(nextInDirection(points, 0, Direction::Right, usable), 2);
    EXPECT_EQ(nextInDirection(points, 5, Direction::Right), -1);
}
} // namespace
