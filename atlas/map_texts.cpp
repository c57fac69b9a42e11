/*
 * Looks up a map's own texts and pictures by enum, falling back to the program's own when the map
 * gives none.
 */
#include "atlas/map_texts.h"

#include "atlas/game_map.h"
#include "platform/language.h"
#include "platform/picture_file.h"

namespace
{
// Indexed by the MapWord value, so this order and count must match the enum.
constexpr const char *kWordKeys[kMapWordCount] = {
    "pickItems",         "pickNames",           "pickItemsHighScores",
    "findAllHighScores", "pickNamesHighScores", "erasePickItems",
    "clearPickItems",    "clearFindAll",        "clearPickNames",
    "itemOnMap",         "mapWithNames",        "leaveShapes",
    "allItems",          "menuTagline",         "pupilsByItem",
    "itemRecord",        "pupilItemRecord"};
constexpr const char *kCountKeys[kMapCountCount] = {"itemsWrong", "megaBonus", "items"};
} // namespace

const char *mapWordKey(MapWord word)
{
    return kWordKeys[static_cast<int>(word)];
}

const char *mapCountKey(MapCount count)
{
    return kCountKeys[static_cast<int>(count)];
}

QString wordOr(const GameMap *map, MapWord word, const QString &programText)
{
    // The map's texts are used only as a whole: without them, every word falls back to
    // programText.
    if (map == nullptr || !map->texts)
        return programText;
    const auto at = static_cast<std::size_t>(word);
    return programLanguage() == Language::French ? map->texts->wordsFr[at]
                                                 : map->texts->wordsEn[at];
}

QString countOr(const GameMap *map, MapCount count, int n, const QString &programText)
{
    if (map == nullptr || !map->texts)
        return programText;
    const MapCountForms &forms = map->texts->counts[static_cast<std::size_t>(count)];
    const bool french = programLanguage() == Language::French;
    // Example: with n = 0, English takes manyEn, giving "0 states", while French takes oneFr.
    // Every %n is replaced.
    const bool one = french ? (n == 0 || n == 1) : n == 1;
    QString text = french ? (one ? forms.oneFr : forms.manyFr) : (one ? forms.oneEn : forms.manyEn);
    return text.replace(QLatin1String("%n"), QString::number(n));
}

QString mapWordPicturePath(const GameMap *map, const QString &name)
{
    // Without map texts the picture comes from the program's built-in :/art resources.
    return languagePicturePath(
        map != nullptr && map->texts ? map->pictureFolder : QStringLiteral(":/art"), name);
}
