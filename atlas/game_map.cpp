/*
 * Reads the map.json of a map folder into a GameMap and checks each field, stopping at the first
 * fault. readObject parses the file, and Fields wraps each JSON object with a dotted prefix so
 * that any fault names its field in full. readItem, readLabel, readTexts and readPlaces build the
 * parts from Fields. Checks that span the items (unique keys, each button place taken once, keys
 * named elsewhere) run only after all items are read. Faults leave through damaged, which never
 * returns, or through a thrown fileError.
 */
#include "atlas/game_map.h"

#include "platform/error.h"
#include "platform/language.h"
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <set>
#include <tuple>

namespace
{

QString errorSource()
{
    return programName() + QStringLiteral(".GameMap");
}

[[noreturn]] void damaged(const QString &path, const QString &fault)
{
    raiseError(kErrBadFileFormat, errorSource(),
               QCoreApplication::translate("Errors", "Invalid file format: the map file %1: %2")
                   .arg(QDir::toNativeSeparators(path), fault));
}

QString fieldFault(const QString &field)
{
    return QCoreApplication::translate("Errors", "the field %1 is missing or not as expected")
        .arg(field);
}

QString keyFault(const QString &key)
{
    return QCoreApplication::translate("Errors", "no item has the key %1").arg(key);
}

QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that exists but cannot be opened is reported as EACCES, and an absent one as
        // ENOENT, so the message tells the two apart.
        const int err = QFileInfo::exists(path) ? EACCES : ENOENT;
        throw fileError(err, QDir::toNativeSeparators(path), errorSource());
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A document that parses but holds an array or a scalar has no parse error, so the message
    // then shows the fixed word JSON instead of a parser message.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        damaged(path,
                QCoreApplication::translate("Errors", "it is not a JSON object (%1)")
                    .arg(parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                      : QStringLiteral("JSON")));
    return document.object();
}

// Reads the fields of one JSON object, naming the field at fault.
class Fields
{
public:
    // The prefix is empty at the root, and object() extends it. A capital's longitude inside the
    // fourth item is named items[3].capital.lon.
    Fields(const QString &path, QJsonObject object, QString prefix)
        : m_path(path), m_object(std::move(object)), m_prefix(std::move(prefix))
    {
    }

    QString name(const char *field) const { return m_prefix + QLatin1String(field); }
    bool has(const char *field) const { return m_object.contains(QLatin1String(field)); }
    // Never returns, because it goes through damaged.
    [[noreturn]] void fault(const char *field) const { damaged(m_path, fieldFault(name(field))); }

    QJsonValue value(const char *field) const { return m_object.value(QLatin1String(field)); }

    // A text the windows show as written: never empty, and bounded, as any text read from a file.
    QString text(const char *field) const
    {
        const QJsonValue v = value(field);
        // Rejects a non-string, text that is only blank, and text longer than kMaxMapText (80)
        // characters. Surrounding spaces are kept in what is returned; they are only ignored for
        // the emptiness test.
        if (!v.isString() || v.toString().trimmed().isEmpty() || v.toString().size() > kMaxMapText)
            fault(field);
        return v.toString();
    }
    double number(const char *field) const
    {
        const QJsonValue v = value(field);
        if (!v.isDouble())
            fault(field);
        return v.toDouble();
    }
    int whole(const char *field, int low, int high) const
    {
        const double d = number(field);
        // Accepts only whole values inside [low, high]: 3.0 gives 3, while 2.5 fails. A value
        // outside the bounds fails even when it is whole.
        if (d != static_cast<int>(d) || d < low || d > high)
            fault(field);
        return static_cast<int>(d);
    }
    Fields object(const char *field) const
    {
        const QJsonValue v = value(field);
        if (!v.isObject())
            fault(field);
        return Fields(m_path, v.toObject(), name(field) + u'.');
    }
    QJsonArray array(const char *field) const
    {
        const QJsonValue v = value(field);
        // An empty array counts as a fault here, so every list read through array(), lines() and
        // point() holds at least one element.
        if (!v.isArray() || v.toArray().isEmpty())
            fault(field);
        return v.toArray();
    }
    QPointF point(const char *field) const
    {
        const QJsonArray a = array(field);
        if (a.size() != 2 || !a[0].isDouble() || !a[1].isDouble())
            fault(field);
        return {a[0].toDouble(), a[1].toDouble()};
    }
    QPoint pixel(const char *field) const
    {
        // Whole pixels, within reach of any picture.
        const QPointF p = point(field);
        // toPoint rounds, so comparing the rounded point with the original rejects fractions:
        // (10.5, 3) fails and (10, 3) passes. Each coordinate is also bounded to ±4000.
        if (std::abs(p.x()) > 4000 || std::abs(p.y()) > 4000 || QPointF(p.toPoint()) != p)
            fault(field);
        return p.toPoint();
    }
    QStringList lines(const char *field) const
    {
        QStringList result;
        for (const QJsonValue &line : array(field)) {
            if (!line.isString() || line.toString().isEmpty())
                fault(field);
            result.append(line.toString());
        }
        return result;
    }
    MapText both(const char *field) const
    {
        const Fields texts = object(field);
        // Both languages are required; a missing "fr" is named as, for example, title.fr.
        return {texts.text("en"), texts.text("fr")};
    }
    // A file of the map's folder, which must be there.
    QString file(const char *field, const QString &folder) const
    {
        const QString fileName = text(field);
        // A name holding a slash or starting with a dot fails. This keeps the file directly inside
        // the map folder and rules out names such as ".." and hidden files.
        if (fileName.contains(u'/') || fileName.startsWith(u'.'))
            fault(field);
        const QString path = folder + u'/' + fileName;
        // A named file that is absent raises a file error, not a format error. Only the bare file
        // name is returned; callers join it with the folder later.
        if (!QFileInfo::exists(path))
            throw fileError(ENOENT, QDir::toNativeSeparators(path), errorSource());
        return fileName;
    }

private:
    QString m_path;
    QJsonObject m_object;
    QString m_prefix;
};

NamesMapLabel readLabel(const Fields &label)
{
    NamesMapLabel result;
    const Fields lines = label.object("lines");
    result.linesEn = lines.lines("en");
    result.linesFr = lines.lines("fr");
    const QString style = label.text("style");
    // Only the four listed style words are accepted. Any other word, including one written in
    // different case, is a fault.
    if (style == QLatin1String("inside"))
        result.style = NamesMapLabel::Style::Inside;
    else if (style == QLatin1String("narrow"))
        result.style = NamesMapLabel::Style::Narrow;
    else if (style == QLatin1String("callout"))
        result.style = NamesMapLabel::Style::Callout;
    else if (style == QLatin1String("along"))
        result.style = NamesMapLabel::Style::Along;
    else
        label.fault("style");
    if (label.has("centre"))
        result.centre = label.point("centre");
    if (label.has("leaderTo"))
        result.leaderTo = label.point("leaderTo");
    // A Callout needs both points. When both are missing, the fault names centre first.
    if (result.style == NamesMapLabel::Style::Callout && (!result.centre || !result.leaderTo))
        label.fault(result.centre ? "leaderTo" : "centre");
    // An Along label needs a centre and an angle within ±kMostLabelAngle degrees. The other styles
    // ignore any angle in the file.
    if (result.style == NamesMapLabel::Style::Along) {
        if (!result.centre)
            label.fault("centre");
        result.angle = label.number("angle");
        if (std::abs(result.angle) > kMostLabelAngle)
            label.fault("angle");
    }
    return result;
}

MapItem readItem(const Fields &item, bool hasCapitals, int count)
{
    MapItem result;
    result.key = item.text("key");
    result.name = item.both("name");
    // A missing "kind" leaves the default Area. Only "line" and "area" are accepted.
    if (item.has("kind")) {
        const QString kind = item.text("kind");
        if (kind == u"line")
            result.kind = ItemKind::Line;
        else if (kind != u"area")
            item.fault("kind");
    }
    if (item.has("noun"))
        result.noun = item.both("noun");
    // A capital is required exactly when the map has capitals, and is a fault otherwise. Its
    // longitude must be within ±180 and its latitude within ±90.
    if (hasCapitals) {
        const Fields capital = item.object("capital");
        result.capital = MapText{capital.text("en"), capital.text("fr")};
        result.capitalLon = capital.number("lon");
        result.capitalLat = capital.number("lat");
        if (std::abs(result.capitalLon) > 180)
            capital.fault("lon");
        if (std::abs(result.capitalLat) > 90)
            capital.fault("lat");
    } else if (item.has("capital")) {
        item.fault("capital");
    }
    result.labelPoint = item.pixel("labelPoint");
    result.shapeBox = item.pixel("shapeBox");
    // QColor::fromString accepts forms such as "#rrggbb" or a colour name; anything it cannot read
    // gives an invalid colour, which is a fault.
    result.tint = QColor::fromString(item.text("tint"));
    if (!result.tint.isValid())
        item.fault("tint");
    const Fields buttons = item.object("nameButton");
    // Button places range over 0 to count−1. Together with eachPlaceOnce this makes the places a
    // permutation of the item indices. Without capitals, capitalButton is left at 0 for every
    // item.
    result.nameButton = buttons.whole("name", 0, count - 1);
    result.capitalButton = hasCapitals ? buttons.whole("capital", 0, count - 1) : 0;
    result.label = readLabel(item.object("namesMapLabel"));
    if (item.has("marker")) {
        const Fields marker = item.object("marker");
        result.marker = ItemMarker{marker.pixel("centre"), marker.pixel("leaderTo")};
    }
    return result;
}

// Each button place taken by exactly one item.
bool eachPlaceOnce(const std::vector<MapItem> &items, int MapItem::*place)
{
    // Requires each place to be below items.size(), which the range check in readItem ensures. The
    // first repeated place returns false.
    std::vector<bool> taken(items.size(), false);
    for (const MapItem &item : items) {
        const auto at = static_cast<std::size_t>(item.*place);
        if (taken[at])
            return false;
        taken[at] = true;
    }
    return true;
}

// Two forms, each holding the count.
std::pair<QString, QString> countForms(const Fields &texts, const char *field)
{
    const QJsonArray forms = texts.array(field);
    // Exactly two forms are required, the singular first and then the plural; countOr picks
    // between them. Each form must contain %n.
    if (forms.size() != 2)
        texts.fault(field);
    QString result[2];
    for (int i = 0; i < 2; ++i) {
        const QString form = forms[i].toString();
        if (!forms[i].isString() || !form.contains(QLatin1String("%n")) ||
            form.size() > kMaxMapText)
            texts.fault(field);
        result[i] = form;
    }
    return {result[0], result[1]};
}

// Every text is needed once a map gives its own: a missing one would show another map's noun.
MapTexts readTexts(const Fields &texts)
{
    MapTexts result;
    for (int i = 0; i < kMapWordCount; ++i) {
        // Each word is read as texts.<key>.en and texts.<key>.fr. Any absent key is a fault,
        // because the map's texts replace all of the program's texts at once.
        const MapText word = texts.both(mapWordKey(static_cast<MapWord>(i)));
        result.wordsEn[static_cast<std::size_t>(i)] = word.en;
        result.wordsFr[static_cast<std::size_t>(i)] = word.fr;
    }
    for (int i = 0; i < kMapCountCount; ++i) {
        const Fields forms = texts.object(mapCountKey(static_cast<MapCount>(i)));
        MapCountForms &counted = result.counts[static_cast<std::size_t>(i)];
        std::tie(counted.oneEn, counted.manyEn) = countForms(forms, "en");
        std::tie(counted.oneFr, counted.manyFr) = countForms(forms, "fr");
    }
    return result;
}

void readPlaces(GameMap &map, const QString &fileName)
{
    // The places file lies in the map folder and is parsed and faulted on its own. Messages name
    // that file, not map.json.
    const QString path = map.filePath(fileName);
    const Fields root(path, readObject(path), QString());
    const QJsonArray places = root.array("places");
    for (qsizetype i = 0; i < places.size(); ++i) {
        const Fields place(path, places[i].toObject(), QStringLiteral("places[%1].").arg(i));
        ReferencePlace result;
        result.name = place.text("name");
        result.lat = place.number("lat");
        result.lon = place.number("lon");
        // Needs map.items to be filled already, since each place names its item by key. An unknown
        // key is reported with the key itself.
        result.item = map.indexOf(place.text("item"));
        if (result.item < 0)
            damaged(path, keyFault(place.text("item")));
        map.places.push_back(result);
    }
}

} // namespace

QString MapText::shown() const
{
    // Any language other than French shows the English text.
    return programLanguage() == Language::French ? fr : en;
}

int GameMap::indexOf(const QString &key) const
{
    // Linear search that returns the first match. After loading, keys are unique, so the first
    // match is the only one.
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const MapItem &item) { return item.key == key; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

std::vector<int> GameMap::capitalButtonOrder() const
{
    // Relies on each capitalButton being a distinct index below the item count, which loadGameMap
    // checks when the map has capitals. Example: items with capitalButton 2, 0, 1 give the order
    // {1, 2, 0}.
    std::vector<int> order(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i)
        order[static_cast<std::size_t>(items[i].capitalButton)] = static_cast<int>(i);
    return order;
}

QString GameMap::filePath(const QString &name) const
{
    return folder + u'/' + name;
}

QString GameMap::picturePath(const QString &name) const
{
    return pictureFolder + u'/' + name;
}

GameMap loadGameMap(const QString &folder)
{
    GameMap map;
    // The folder is made absolute, and its last component becomes the id. The "id" field in
    // map.json must then match that folder name.
    map.folder = QFileInfo(folder).absoluteFilePath();
    map.id = QFileInfo(map.folder).fileName();
    const QString path = map.filePath(QLatin1String(kMapFileName));
    const Fields root(path, readObject(path), QString());

    // The format must be a whole number from 0 to 1000, and only 1 is read. A whole value such as
    // 2 gets a message showing it, while a value out of range or fractional gets the field fault
    // instead.
    if (root.whole("format", 0, 1000) != 1)
        damaged(path,
                QCoreApplication::translate("Errors", "its format %1 is not one this program reads")
                    .arg(root.value("format").toDouble()));
    if (root.text("id") != map.id)
        root.fault("id");
    map.title = root.both("title");
    map.itemNoun = root.both("itemNoun");
    // Requires a JSON true or false. A number or a string is a fault.
    if (!root.value("hasCapitals").isBool())
        root.fault("hasCapitals");
    map.hasCapitals = root.value("hasCapitals").toBool();
    const Fields geometry = root.object("geometry");
    map.itemsFile = geometry.file("items", map.folder);
    map.landFile = geometry.file("land", map.folder);
    map.lakesFile = geometry.file("lakes", map.folder);
    map.projectionFile = geometry.file("projection", map.folder);

    // The item count is fixed before any item is read, so every item's button range covers the
    // whole list.
    const QJsonArray items = root.array("items");
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        const QString prefix = QStringLiteral("items[%1].").arg(i);
        // A non-object entry is named without the trailing dot, as items[5].
        if (!items[i].isObject())
            damaged(path, fieldFault(prefix.chopped(1)));
        map.items.push_back(
            readItem(Fields(path, items[i].toObject(), prefix), map.hasCapitals, count));
    }
    // Keys are compared only after every item is read. The first duplicate found in list order is
    // named.
    std::set<QString> keys;
    for (const MapItem &item : map.items)
        if (!keys.insert(item.key).second)
            damaged(
                path,
                QCoreApplication::translate("Errors", "the key %1 is used twice").arg(item.key));
    // Capital places are checked only on maps with capitals, because otherwise every capitalButton
    // is 0.
    if (!eachPlaceOnce(map.items, &MapItem::nameButton) ||
        (map.hasCapitals && !eachPlaceOnce(map.items, &MapItem::capitalButton)))
        damaged(path, QCoreApplication::translate(
                          "Errors", "the name buttons' places are not each taken once"));

    // The optional fields below keep their defaults when absent. These come after the items
    // because outsideBoxTint and referencePlaces look items up by key.
    if (root.has("namesMapTextSize"))
        map.namesMapTextSize = root.whole("namesMapTextSize", 6, 24);
    if (root.has("outsideBoxTint")) {
        map.outsideBoxTint = map.indexOf(root.text("outsideBoxTint"));
        if (map.outsideBoxTint < 0)
            damaged(path, keyFault(root.text("outsideBoxTint")));
    }
    if (root.has("referencePlaces"))
        readPlaces(map, root.file("referencePlaces", map.folder));
    if (root.has("scoreTables")) {
        map.plainScoreTables = root.text("scoreTables") == QLatin1String("plain");
        // Accepts only "plain" or "ofMap". Any other text leaves plainScoreTables false and
        // faults.
        if (!map.plainScoreTables && root.text("scoreTables") != QLatin1String("ofMap"))
            root.fault("scoreTables");
    }
    if (root.has("texts"))
        map.texts = readTexts(root.object("texts"));
    if (root.has("clickReach"))
        map.clickReach = root.whole("clickReach", 0, kMostClickReach);
    // Within "scoring", bonusSeconds is required and must lie between 1 and 3600.
    if (root.has("scoring"))
        map.bonusSeconds = root.object("scoring").whole("bonusSeconds", 1, 3600);
    // Pictures default to the map's own folder. "programFolder" moves them, "mapFolder" keeps the
    // default, and any other word is a fault.
    map.pictureFolder = map.folder;
    if (root.has("picturesIn")) {
        const QString where = root.text("picturesIn");
        map.picturesInProgramFolder = where == QLatin1String("programFolder");
        if (map.picturesInProgramFolder)
            map.pictureFolder = programFolder();
        else if (where != QLatin1String("mapFolder"))
            root.fault("picturesIn");
    }
    return map;
}

QString programMapFolder(const QString &id)
{
    return programPath(QStringLiteral("maps/") + id);
}

std::vector<GameMap> installedMapsBut(const QString &id)
{
    std::vector<GameMap> maps;
    const QDir folder(programPath(QStringLiteral("maps")));
    // Subfolders are taken in name order, so the returned maps keep that order.
    for (const QString &other : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (other == id)
            continue;
        // A map whose loading throws MapError is left out, and the listing goes on with the rest.
        try {
            maps.push_back(loadGameMap(folder.filePath(other)));
        } catch (const MapError &) {
            continue;
        }
    }
    return maps;
}
