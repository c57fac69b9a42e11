/*
 * Builds the map the score windows share: one picture box shows the map picture over the water
 * colour, and each of the map's items gets a child box of one fixed size at its board offset. A
 * shape is cut to its outline when that outline file loads and is hidden when it does not. Each
 * shape is then given its look, and line items are raised last. regions and shapes are filled by
 * the same index.
 */
#include "game/province_map.h"

#include "game/board_files.h"
#include "game/board_rules.h"
#include "game/game_state.h"
#include "game/map_colors.h"
#include "platform/picture_box.h"

namespace
{
// Every shape's box on the board.
constexpr QSize kShapeSize(430, 330);
} // namespace

ProvinceMap buildProvinceMap(QWidget *parent, const GameMap &gameMap, const QRect &geometry,
                             const QString &prefix, RegionList &regions)
{
    const int count = gameMap.itemCount();
    // regions[i] holds the outline of shapes[i], so the caller keeps it alive as long as the
    // shapes.
    regions = makeRegionList(count);
    ProvinceMap built;
    built.map = new PictureBox(parent);
    built.map->setObjectName(prefix + QStringLiteral("Map"));
    built.map->setGeometry(geometry);
    built.map->loadPictureFile(mapPicturePath(gameMap));
    built.map->setBackColor(toQColor(kMapWater));
    built.shapes.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        auto *shape = new PictureBox(built.map);
        shape->setObjectName(prefix + QStringLiteral("Shape_%1").arg(i));
        shape->setGeometry(QRect(shapeBoxOffset(gameMap, i), kShapeSize));
        if (regions[at].LoadFromFile(shapeOutlinePath(gameMap, i)))
            regions[at].setApplied(shape, true);
        else
            shape->hide();
        giveShapeLook(shape, gameMap, i);
        built.shapes[at] = shape;
    }
    // This runs after the loop, because raising needs every sibling to exist already.
    stackLinesAbove(gameMap, built.shapes);
    return built;
}

void giveShapeLook(PictureBox *shape, const GameMap &gameMap, int item)
{
    const std::optional<QRegion> look = readLookRegion(gameMap, item);
    shape->setLookRegion(look.value_or(QRegion()));
    // An empty mask means the box is not clipped at all, so a mask is widened only when one
    // exists. Uniting into an empty mask would instead cut the box down to its look.
    if (look && !shape->mask().isEmpty())
        shape->setMask(shape->mask().united(*look));
}

void stackLinesAbove(const GameMap &gameMap, const std::vector<PictureBox *> &shapes)
{
    // Raising in index order leaves later lines above earlier ones, and all of them above areas;
    // items must have at least as many entries as shapes.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (gameMap.items[i].kind == ItemKind::Line)
            shapes[i]->raise();
}
