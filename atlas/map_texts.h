#pragma once

#include <QString>
#include <array>
#include <optional>

struct GameMap;

// The program's texts that name a map's items ("Pick Provinces", "3 Provinces wrong") are
// written for the map the game was made for. Another map gives its own, in map.json's optional
// "texts", every one in both languages; a map without them shows the program's.

// A text without a count; the names are map.json's keys.
enum class MapWord {
    PickItems,           // "pickItems": the first game, "Pick States"
    PickNames,           // "pickNames": the third game (French names the items)
    PickItemsHighScores, // "pickItemsHighScores": the lists' titles
    FindAllHighScores,   // "findAllHighScores"
    PickNamesHighScores, // "pickNamesHighScores"
    ErasePickItems,      // "erasePickItems": the first list's erase button
    ClearPickItems,      // "clearPickItems": the erase buttons' questions
    ClearFindAll,        // "clearFindAll"
    ClearPickNames,      // "clearPickNames"
    ItemOnMap,           // "itemOnMap": a shape's accessible name, "state on the map"
    MapWithNames,        // "mapWithNames": the names map's, "map with state names"
    LeaveShapes,         // "leaveShapes": the menu's first option
    AllItems,            // "allItems": "all the States of the United States", for the help
    MenuTagline,         // "menuTagline": the menu picture's line under the title
    PupilsByItem,        // "pupilsByItem": the class grid's accessible name
    ItemRecord,          // "itemRecord": what the Progress window's record is, for screen readers
    PupilItemRecord,     // "pupilItemRecord": the same for the class view's record
};
inline constexpr int kMapWordCount = 17;

// A text with a count (%n), in a singular and a plural form per language.
enum class MapCount {
    ItemsWrong, // "itemsWrong": the summary's "%n States wrong"
    MegaBonus,  // "megaBonus": "Mega Bonus for All States = %n points"
    Items,      // "items": "%n states"
};
inline constexpr int kMapCountCount = 3;

struct MapCountForms {
    QString oneEn, manyEn, oneFr, manyFr;
};

struct MapTexts {
    std::array<QString, kMapWordCount> wordsEn;
    std::array<QString, kMapWordCount> wordsFr;
    std::array<MapCountForms, kMapCountCount> counts;
};

// map.json's key of each text, in the enums' order.
const char *mapWordKey(MapWord word);
const char *mapCountKey(MapCount count);

// The map's own text in the program's language, else `programText` (the program's, already
// translated). A null map gives the program's.
QString wordOr(const GameMap *map, MapWord word, const QString &programText);

// The same with a count: the map's singular or plural as the language chooses it (French
// takes the singular for 0 and 1, English for 1), %n replaced by the count.
QString countOr(const GameMap *map, MapCount count, int n, const QString &programText);

// Where a picture with words that name the items lies ("pickprovinces_up.gif"): a map with its
// own texts has its own copy in its picture folder, drawn by the generator; else the program's
// built-in one. In the program's language either way.
QString mapWordPicturePath(const GameMap *map, const QString &name);
