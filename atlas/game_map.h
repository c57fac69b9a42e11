#pragma once

#include "atlas/map_texts.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A map the games are played on, read from its folder under maps/ (map.json beside its
// geometry). Everything the game knows of a map's items comes from here: their number, keys,
// names, points, boxes and pictures. An item's index is its place in map.json's list; its key
// names it in files and on servers.

// A text as each of the program's languages shows it.
struct MapText {
    QString en;
    QString fr;

    // In the program's language.
    QString shown() const;
};

// Where the names map writes an item's name and capital.
struct NamesMapLabel {
    enum class Style {
        Inside,  // in the item's roomiest place, the regular face
        Narrow,  // in the roomiest place, the narrow face
        Callout, // at sea at centre, with a leader line to leaderTo
        Along    // at centre, turned by angle: beside a river, along its course
    };
    QStringList linesEn; // the name's lines as written
    QStringList linesFr;
    Style style = Style::Inside;
    std::optional<QPointF> centre; // map pixels; empty: the roomiest place inside the item
    std::optional<QPointF> leaderTo;
    double angle = 0; // degrees clockwise, as QPainter::rotate; only Along turns its text
};

// The steepest turn of an Along label either way, in degrees.
inline constexpr double kMostLabelAngle = 90;

// A round click target for an item too small to hit at 1x, at sea beside it: its disc is part of
// the item's shape (drawn, raised and clicked with it), a line joining it to the item.
struct ItemMarker {
    QPoint centre;   // map pixels
    QPoint leaderTo; // the item, where the line ends
};

// The marker's radius in map pixels: a 24-pixel target at 1x.
inline constexpr int kMarkerRadius = 12;
// The least square of pixels an item's own shape must hold at 1x to go without a marker.
inline constexpr int kLeastTarget = 12;

// What an item is on the map: a stretch of land or water, or a river played along its line.
enum class ItemKind { Area, Line };
// Half the width of a line item's click band in map pixels: the band is the least target drawn
// along the line, and at 2x the same logical pixels.
inline constexpr int kLineHalfWidth = kLeastTarget / 2;

struct MapItem {
    QString key; // stable: AB, BC, ...
    MapText name;
    ItemKind kind = ItemKind::Area;
    std::optional<MapText>
        noun; // what it is ("lake", "river"), where items differ; for screen readers
    std::optional<MapText> capital; // maps without capitals have none
    double capitalLon = 0;
    double capitalLat = 0;
    QPoint labelPoint; // map pixels: the capital's star's top-left corner and the label point
    QPoint shapeBox;   // the top-left corner of the item's shape box
    QColor tint;       // the names map's fill
    int nameButton = 0;
    int capitalButton = 0;
    NamesMapLabel label;
    std::optional<ItemMarker> marker;
};

// A real place inside an item, for checking the geometry.
struct ReferencePlace {
    QString name;
    double lat = 0;
    double lon = 0;
    int item = 0;
};

// The time bonus's seconds of a map that names none: the game's minute.
inline constexpr int kDefaultBonusSeconds = 60;

struct GameMap {
    QString id;     // its folder's name
    QString folder; // absolute path
    // Where the generator installs its pictures and outline files: the map's own folder, or the
    // program folder itself for the map whose files have always lain there.
    QString pictureFolder;
    bool picturesInProgramFolder = false;
    // Its high-score lists are the plain ones the game has always kept (map.json's
    // "scoreTables": "plain"); another map's go beside them under its id.
    bool plainScoreTables = false;
    MapText title;
    MapText itemNoun;
    bool hasCapitals = false;
    QString itemsFile; // the geometry's files, in the folder
    QString landFile;
    QString lakesFile;
    QString projectionFile;
    // The names map's text: the names' pixel size, the capitals' one less; callouts and the
    // narrow face shift with it as they do from Canada's 11.
    int namesMapTextSize = 11;
    // Parts of an item's geometry outside its shape box are drawn in this item's tint; -1: none.
    int outsideBoxTint = -1;
    std::vector<MapItem> items;
    std::vector<ReferencePlace> places;
    // Its own texts naming the items; none: the program's.
    std::optional<MapTexts> texts;
    // The time bonus counts the seconds under this (map.json's "scoring": {"bonusSeconds"}).
    int bonusSeconds = kDefaultBonusSeconds;
    // An area's click area also takes the pixels no item holds within this many map pixels of it
    // (map.json's "clickReach"), so a small lake is a target without a marker.
    int clickReach = 0;

    int itemCount() const { return static_cast<int>(items.size()); }
    // -1 when no item has the key.
    int indexOf(const QString &key) const;
    // The items in the order of their name buttons in capital play.
    std::vector<int> capitalButtonOrder() const;
    QString filePath(const QString &name) const;
    QString picturePath(const QString &name) const;
};

// The farthest an area's click area may reach past its own pixels: the least target's width.
inline constexpr int kMostClickReach = kLeastTarget;

// The longest text a map file may hold in one field (a name, a label line, a file name).
inline constexpr int kMaxMapText = 80;

// The map file's name in a map's folder.
inline constexpr const char *kMapFileName = "map.json";

// Reads and checks a map's folder. A missing file raises the platform's file error; a damaged
// or inconsistent one kErrBadFileFormat, naming the file and what is wrong with it.
GameMap loadGameMap(const QString &folder);

// The folder of a map in the program folder (maps/<id>).
QString programMapFolder(const QString &id);

// Every other map installed in the program folder's maps/, by id; one whose files cannot be read
// is left out (the map played is the one checked at start).
std::vector<GameMap> installedMapsBut(const QString &id);
