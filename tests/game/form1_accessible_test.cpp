// What assistive tools read from the board: neutral names for the shapes and stars, so no answer
// is given away, and the name buttons by the names their pictures show, marked right or wrong.
#include "board_fixture.h"
#include "support/test_maps.h"

#include "support/accessible_tree.h"

#include <QLabel>

namespace
{
using Role = QAccessible::Role;

// True when the text tells one of the provinces or capitals.
bool tellsAName(const GameState &s, const QString &text)
{
    for (int i = 0; i < canadaItems(); ++i)
        if (text.contains(s.provinceNames[i]) || text.contains(s.capitalNames[i]))
            return true;
    return false;
}
} // namespace

TEST_F(BoardTest, AccessibleNamesGiveNoAnswerAway)
{
    state.optPlayCapitals = true;
    for (GameType game : {kPickProvinces, kPickNames}) {
        SCOPED_TRACE(game);
        Form1 &b = startGame(game);
        const QList<AccessibleNode> tree = accessibleTree(&b);
        std::vector<ExpectedControl> table{
            {"Picture1", Role::Graphic, "map"},
            {"Picture13", Role::Graphic, "clock"},
            {"Picture4", Role::Graphic, "map with province names"},
        };
        for (int i = 0; i < canadaItems(); ++i) {
            table.push_back({elementName("Picture2", i), Role::Button, "province on the map"});
            table.push_back({elementName("Picture6", i), Role::Button, "capital city"});
            table.push_back({elementName("Picture3", i), Role::Button, state.capitalNames[i]});
        }
        expectControls(tree, table);
        expectEveryShownControlDescribed(tree);

        // Only the name buttons and the asked name on the strip, both on screen for all to
        // read, tell a name.
        for (const AccessibleNode &node : tree) {
            if (node.objectName.startsWith(QStringLiteral("Picture3_")) ||
                node.objectName == QStringLiteral("Label3"))
                continue;
            EXPECT_FALSE(tellsAName(state, node.name + node.description))
                << node.objectName.toStdString() << ": " << node.name.toStdString();
        }
        const auto asked = findNode(tree, QStringLiteral("Label3"));
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->state.invisible, game == kPickNames);
        if (game == kPickProvinces) {
            EXPECT_EQ(asked->name, state.capitalNames[state.targetIndex]);
        }
    }
}

TEST_F(BoardTest, NameButtonsTellTheirMarkUntilTheNextGame)
{
    Form1 &b = startGame(kPickNames);
    auto description = [&](int i) {
        const auto node = findNode(accessibleTree(&b), elementName("Picture3", i));
        return node ? node->description : QStringLiteral("(none)");
    };
    const auto first = findNode(accessibleTree(&b), elementName("Picture3", 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, state.provinceNames[0]);

    const int target = state.targetIndex;
    const int other = (target + 1) % canadaItems();
    click(buttonPoint(other));
    EXPECT_EQ(description(target), QStringLiteral("wrong"));
    EXPECT_EQ(description(other), QString());

    const int next = state.targetIndex;
    click(buttonPoint(next));
    EXPECT_EQ(description(next), QStringLiteral("right"));

    startGame(kPickNames);
    for (int i = 0; i < canadaItems(); ++i)
        EXPECT_EQ(description(i), QString()) << i;
}
