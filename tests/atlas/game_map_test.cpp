// The map file's reader: the two maps of the tests read as written, and every damaged file
// refused with its name and fault, never a crash.
#include "atlas/game_map.h"
#include "platform/program_folder.h"

#include "platform/error.h"
#include "platform/language.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cctype>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// kCanada is a map shipped with the game. kThreeIsles is a map kept only for the tests, and
// DamagedMap copies it for every damage case.
const QString kCanada = QStringLiteral(MAPLORE_MAPS_DIR "/canada-provinces");
const QString kThreeIsles = QStringLiteral(MAPLORE_TEST_MAPS_DIR "/three-isles");

TEST(GameMap, CanadaReadsAsTheGameShowsIt)
{
    const GameMap map = loadGameMap(kCanada);
    EXPECT_EQ(map.id, QStringLiteral("canada-provinces"));
    // This is an ASSERT, so the fixed indices used below (2, 4, 9, 12) are only read when all 13
    // items are there.
    ASSERT_EQ(map.itemCount(), 13);
    EXPECT_TRUE(map.hasCapitals);
    const MapItem &manitoba = map.items[2];
    EXPECT_EQ(manitoba.key, QStringLiteral("MB"));
    // English keeps the game's spelling; French its official forms.
    ASSERT_TRUE(manitoba.capital.has_value());
    EXPECT_EQ(manitoba.capital->en, QStringLiteral("Winnepeg"));
    EXPECT_EQ(manitoba.capital->fr, QStringLiteral("Winnipeg"));
    EXPECT_EQ(map.items[4].name.fr, QStringLiteral("Terre-Neuve-et-Labrador"));
    EXPECT_EQ(manitoba.labelPoint, QPoint(277, 391));
    EXPECT_EQ(manitoba.shapeBox, QPoint(242, 280));
    // indexOf gives an item's position in items, e.g. "YT" is the 13th and last item at 12; an
    // unknown key gives -1 rather than throwing.
    EXPECT_EQ(map.indexOf(QStringLiteral("YT")), 12);
    EXPECT_EQ(map.indexOf(QStringLiteral("XX")), -1);
    // Nunavut's James Bay islands take its tint.
    EXPECT_EQ(map.outsideBoxTint, map.indexOf(QStringLiteral("NU")));
    // Capital buttons: Charlottetown first, Yellowknife last.
    const std::vector<int> order = map.capitalButtonOrder();
    // capitalButtonOrder holds item indices, not keys, which is why each end is compared with
    // indexOf.
    EXPECT_EQ(order.front(), map.indexOf(QStringLiteral("PE")));
    EXPECT_EQ(order.back(), map.indexOf(QStringLiteral("NT")));
    const NamesMapLabel &pei = map.items[9].label;
    EXPECT_EQ(pei.style, NamesMapLabel::Style::Callout);
    EXPECT_EQ(pei.linesFr, (QStringList{QStringLiteral("Île-du-"), QStringLiteral("Prince-"),
                                        QStringLiteral("Édouard")}));
    // Places are counted apart from items: 16 places on 13 items. The "reference place on no item"
    // case shows each place names its item by key in places.json.
    EXPECT_EQ(map.places.size(), 16u);
    // Its pictures lie in the program folder itself, where they always have.
    EXPECT_TRUE(map.picturesInProgramFolder);
    EXPECT_EQ(map.pictureFolder, programFolder());
}

TEST(GameMap, WatersReachPastTheirShoresAndNameRiversAlongTheirCourse)
{
    const GameMap waters = loadGameMap(QStringLiteral(MAPLORE_TEST_MAPS_DIR "/lake-river"));
    // The lake-river map sets clickReach to 6; a map without the field reads 0, as the next line
    // checks.
    EXPECT_EQ(waters.clickReach, 6);
    EXPECT_EQ(loadGameMap(kThreeIsles).clickReach, 0); // without the field
    const MapItem &fork = waters.items[size_t(waters.indexOf(QStringLiteral("FR")))];
    EXPECT_EQ(fork.kind, ItemKind::Line);
    EXPECT_EQ(fork.label.style, NamesMapLabel::Style::Along);
    EXPECT_EQ(fork.label.centre, QPointF(285, 158));
    // 90 is accepted here, while the Waters cases refuse 91, so 90 is the accepted limit on that
    // side.
    EXPECT_EQ(fork.label.angle, 90);
    EXPECT_EQ(waters.items[0].label.angle, 0); // only Along turns its text
}

// The language is switched back to English before any expectation runs, so a failing check cannot
// leave French in place for later tests.
TEST(GameMap, ShownNamesFollowTheProgramsLanguage)
{
    const GameMap map = loadGameMap(kCanada);
    setProgramLanguage(Language::French);
    const QString french = map.items[1].name.shown();
    setProgramLanguage(Language::English);
    EXPECT_EQ(french, QStringLiteral("Colombie-Britannique"));
    EXPECT_EQ(map.items[1].name.shown(), QStringLiteral("British Columbia"));
}

TEST(GameMap, AMapWithoutCapitals)
{
    const GameMap map = loadGameMap(kThreeIsles);
    EXPECT_EQ(map.itemCount(), 3);
    EXPECT_FALSE(map.hasCapitals);
    // outsideBoxTint is -1 when a map names no item for the area outside its boxes; Canada gives
    // Nunavut's index.
    EXPECT_EQ(map.outsideBoxTint, -1);
    EXPECT_EQ(map.pictureFolder, map.folder); // its own folder, the default
    for (const MapItem &item : map.items)
        EXPECT_FALSE(item.capital.has_value()) << item.key.toStdString();
}

TEST(GameMap, SmallStatesHaveTheirMarkers)
{
    const GameMap map = loadGameMap(QStringLiteral(MAPLORE_MAPS_DIR "/united-states"));
    ASSERT_EQ(map.itemCount(), 50);
    // The United States map sets a text size of 9; the three isles read 11.
    EXPECT_EQ(map.namesMapTextSize, 9);
    const MapItem &ri = map.items[size_t(map.indexOf(QStringLiteral("RI")))];
    ASSERT_TRUE(ri.marker.has_value());
    // The line runs from the disc at sea to the state itself, west of it.
    EXPECT_LT(ri.marker->leaderTo.x(), ri.marker->centre.x());
    EXPECT_FALSE(map.items[size_t(map.indexOf(QStringLiteral("TX")))].marker.has_value());
    EXPECT_EQ(loadGameMap(kThreeIsles).namesMapTextSize, 11);
}

// A copy of the three isles in a temporary folder, its map file changed by the case.
class DamagedMap
{
public:
    // The constructor copies every file of the three isles into the temporary folder. A failed
    // copy is reported with EXPECT and the case still runs.
    DamagedMap()
    {
        for (const QString &name : QDir(kThreeIsles).entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(kThreeIsles + u'/' + name, folder() + u'/' + name));
    }
    QString folder() const { return m_temp.path() + QStringLiteral("/three-isles"); }
    QString mapFile() const { return folder() + QStringLiteral("/map.json"); }
    // This reads the file as it is now, so a damage that writes more than once builds on its own
    // earlier change.
    QJsonObject json() const
    {
        QFile file(mapFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    void write(const QByteArray &bytes) const
    {
        QFile file(mapFile());
        // An ASSERT here ends only this write, without writing; the case then fails when the map
        // is read.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void write(const QJsonObject &json) const { write(QJsonDocument(json).toJson()); }

private:
    TempFolder m_temp;
    // This member is declared after m_temp, so the folder is made once m_temp has its path and
    // before the constructor body copies into it. Moving it above m_temp would break that order.
    bool m_made = QDir().mkpath(m_temp.path() + QStringLiteral("/three-isles"));
};

// The map is taken and returned by value, so calls can be chained, as in
// ItemsAreAreasUnlessPlayedAsLines. An undefined value removes the field instead of setting it.
QJsonObject withItemField(QJsonObject map, int item, const QString &field, const QJsonValue &value)
{
    QJsonArray items = map[QLatin1String("items")].toArray();
    QJsonObject changed = items[item].toObject();
    if (value.isUndefined())
        changed.remove(field);
    else
        changed[field] = value;
    items[item] = changed;
    map[QLatin1String("items")] = items;
    return map;
}

TEST(GameMap, ItemsAreAreasUnlessPlayedAsLines)
{
    const DamagedMap copy;
    // Item 1 becomes a line with a noun, item 2 is an area written out, and item 0 is left without
    // the field, to check the default.
    QJsonObject json = withItemField(copy.json(), 1, QStringLiteral("kind"), "line");
    json = withItemField(
        json, 1, QStringLiteral("noun"),
        QJsonObject{{QStringLiteral("en"), "river"}, {QStringLiteral("fr"), "cours d’eau"}});
    copy.write(withItemField(json, 2, QStringLiteral("kind"), "area"));
    const GameMap map = loadGameMap(copy.folder());
    EXPECT_EQ(map.items[0].kind, ItemKind::Area); // without the field
    EXPECT_FALSE(map.items[0].noun.has_value());
    EXPECT_EQ(map.items[1].kind, ItemKind::Line);
    ASSERT_TRUE(map.items[1].noun.has_value());
    EXPECT_EQ(map.items[1].noun->fr, QStringLiteral("cours d’eau"));
    EXPECT_EQ(map.items[2].kind, ItemKind::Area);
}

TEST(GameMap, AnotherMapNamesItsItemsInItsOwnWordsAndCanadaInTheProgramsWords)
{
    const GameMap canada = loadGameMap(kCanada);
    const GameMap states = loadGameMap(QStringLiteral(MAPLORE_MAPS_DIR "/united-states"));
    const GameMap countries = loadGameMap(QStringLiteral(MAPLORE_MAPS_DIR "/north-america"));
    // Canada has no texts of its own, so wordOr and countOr return the program's text given. A
    // null map does the same.
    EXPECT_FALSE(canada.texts);
    EXPECT_EQ(canada.bonusSeconds, 60);
    // Canada's 60 seconds for 13 items, scaled to each map's items.
    EXPECT_EQ(states.bonusSeconds, 231);
    EXPECT_EQ(countries.bonusSeconds, 106);
    const QString program = QStringLiteral("the program's");
    EXPECT_EQ(wordOr(&canada, MapWord::PickItems, program), program);
    EXPECT_EQ(wordOr(nullptr, MapWord::PickItems, program), program);
    EXPECT_EQ(countOr(&canada, MapCount::ItemsWrong, 3, program), program);

    // Each language chooses its form: French takes the singular for 0 and 1.
    const struct {
        Language language;
        const GameMap *map;
        int count;
        const char *wrong;
        const char *pick;
    } cases[] = {
        {Language::English, &states, 0, "0 states wrong", "Pick States"},
        {Language::English, &states, 1, "1 state wrong", "Pick States"},
        {Language::English, &countries, 3, "3 countries wrong", "Pick Countries"},
        {Language::French, &states, 0, "0 État raté", "Situer les États"},
        {Language::French, &states, 1, "1 État raté", "Situer les États"},
        {Language::French, &states, 3, "3 États ratés", "Situer les États"},
        {Language::French, &countries, 2, "2 pays ratés", "Situer les pays"},
    };
    // Each row sets the language before reading, because countOr and wordOr pick the form for the
    // current language.
    for (const auto &c : cases) {
        setProgramLanguage(c.language);
        EXPECT_EQ(countOr(c.map, MapCount::ItemsWrong, c.count, program),
                  QString::fromUtf8(c.wrong));
        EXPECT_EQ(wordOr(c.map, MapWord::PickItems, program), QString::fromUtf8(c.pick));
    }
    // English is set back so that later tests start from the language the others assume.
    setProgramLanguage(Language::English);
    EXPECT_EQ(wordOr(&countries, MapWord::ErasePickItems, program),
              QStringLiteral("Erase Pick Countries"));
}

// number is MapError's number: ENOENT for a file that is not there, kErrBadFileFormat for one that
// is there but wrong.
struct DamageCase {
    const char *what;
    std::function<void(const DamagedMap &)> damage;
    int number;
    const char *fault; // a part of the description after the file's name
};

class DamagedMapFile : public ::testing::TestWithParam<DamageCase>
{
};

// Each case starts from a fresh, intact copy and applies only its own damage.
TEST_P(DamagedMapFile, IsRefusedNamingTheFileAndTheFault)
{
    const DamageCase &c = GetParam();
    const DamagedMap map;
    c.damage(map);
    try {
        loadGameMap(map.folder());
        // Any other exception type is not caught here; it leaves the test, and gtest reports it as
        // a failure.
        ADD_FAILURE() << c.what << ": read without an error";
    } catch (const MapError &e) {
        EXPECT_EQ(e.number, c.number) << c.what;
        EXPECT_TRUE(e.source.endsWith(QStringLiteral(".GameMap"))) << e.source.toStdString();
        // The description must contain the map's folder name, so the player learns which map's
        // file is at fault.
        EXPECT_TRUE(e.description.contains(QStringLiteral("three-isles/")))
            << e.description.toStdString();
        EXPECT_TRUE(e.description.contains(QString::fromUtf8(c.fault)))
            << c.what << ": " << e.description.toStdString();
    }
}

const QString kItems = QStringLiteral("items");

// The United States' texts in the three isles' map file, changed by `change`.
std::function<void(const DamagedMap &)> withTexts(std::function<void(QJsonObject &)> change)
{
    // The United States map's texts are a complete, valid set. Each case breaks one part of them
    // inside the three isles' file, so the error found is the one meant.
    return [change = std::move(change)](const DamagedMap &m) {
        QFile states(QStringLiteral(MAPLORE_MAPS_DIR "/united-states/map.json"));
        ASSERT_TRUE(states.open(QIODevice::ReadOnly));
        QJsonObject texts =
            QJsonDocument::fromJson(states.readAll()).object()[QLatin1String("texts")].toObject();
        change(texts);
        QJsonObject j = m.json();
        j[QLatin1String("texts")] = texts;
        m.write(j);
    };
}

QJsonObject bothLanguages(const QJsonValue &en, const QJsonValue &fr)
{
    return {{QStringLiteral("en"), en}, {QStringLiteral("fr"), fr}};
}

// Item 0's label written along a river, with its centre and angle where they are defined.
std::function<void(const DamagedMap &)> alongLabel(const QJsonValue &centre,
                                                   const QJsonValue &angle)
{
    // A kAbsent argument leaves that field out of the label, so the missing centre and the missing
    // angle are tested separately.
    return [centre, angle](const DamagedMap &m) {
        QJsonObject label{
            {QStringLiteral("lines"), bothLanguages(QJsonArray{"N"}, QJsonArray{"N"})},
            {QStringLiteral("style"), QStringLiteral("along")}};
        if (!centre.isUndefined())
            label[QLatin1String("centre")] = centre;
        if (!angle.isUndefined())
            label[QLatin1String("angle")] = angle;
        m.write(withItemField(m.json(), 0, QStringLiteral("namesMapLabel"), label));
    };
}

std::function<void(const DamagedMap &)> withClickReach(const QJsonValue &reach)
{
    return [reach](const DamagedMap &m) {
        QJsonObject j = m.json();
        j[QLatin1String("clickReach")] = reach;
        m.write(j);
    };
}

std::function<void(const DamagedMap &)> withBonusSeconds(const QJsonValue &seconds)
{
    // This replaces the whole scoring object, so bonusSeconds is the only field scoring has in
    // these cases.
    return [seconds](const DamagedMap &m) {
        QJsonObject j = m.json();
        j[QLatin1String("scoring")] = QJsonObject{{QStringLiteral("bonusSeconds"), seconds}};
        m.write(j);
    };
}

// Only letters and digits are kept, e.g. "cut short" becomes "cutshort", because gtest allows only
// such characters in parameter names. Two descriptions with the same letters and digits would give
// the same name, which gtest refuses.
std::string caseName(const ::testing::TestParamInfo<DamageCase> &info)
{
    std::string name;
    for (const char *c = info.param.what; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMapFile,
    ::testing::Values(
        DamageCase{"missing", [](const DamagedMap &m) { QFile::remove(m.mapFile()); }, ENOENT,
                   "map.json"},
        DamageCase{"empty", [](const DamagedMap &m) { m.write(QByteArray()); }, kErrBadFileFormat,
                   "not a JSON object"},
        DamageCase{"cut short",
                   [](const DamagedMap &m) { m.write(QJsonDocument(m.json()).toJson().left(300)); },
                   kErrBadFileFormat, "not a JSON object"},
        DamageCase{"a list, not an object", [](const DamagedMap &m) { m.write("[1, 2]"); },
                   kErrBadFileFormat, "not a JSON object"},
        DamageCase{"a newer format",
                   [](const DamagedMap &m) {
                       QJsonObject j = m.json();
                       // A format number above the one the reader knows is refused, and the
                       // message names "format 2".
                       j[QLatin1String("format")] = 2;
                       m.write(j);
                   },
                   kErrBadFileFormat, "format 2"},
        DamageCase{"another map's id",
                   [](const DamagedMap &m) {
                       QJsonObject j = m.json();
                       // The id must belong to this folder's map; Canada's id in the three isles'
                       // file is refused.
                       j[QLatin1String("id")] = QStringLiteral("canada-provinces");
                       m.write(j);
                   },
                   kErrBadFileFormat, "field id "},
        DamageCase{"pictures in a place the program does not know",
                   [](const DamagedMap &m) {
                       QJsonObject j = m.json();
                       // A relative path that leads out of the folders is refused as a place for
                       // pictures.
                       j[QLatin1String("picturesIn")] = QStringLiteral("../../etc");
                       m.write(j);
                   },
                   kErrBadFileFormat, "field picturesIn "},
        DamageCase{"a name longer than any the windows show",
                   [](const DamagedMap &m) {
                       QJsonObject j = m.json();
                       QJsonArray items = j[kItems].toArray();
                       QJsonObject first = items[0].toObject();
                       // The English name is one character past kMaxMapText; the French name is
                       // short, so only .en is reported.
                       first[QLatin1String("name")] =
                           QJsonObject{{QStringLiteral("en"), QString(kMaxMapText + 1, u'x')},
                                       {QStringLiteral("fr"), QStringLiteral("Nord")}};
                       items[0] = first;
                       j[kItems] = items;
                       m.write(j);
                   },
                   kErrBadFileFormat, "field items[0].name.en "},
        DamageCase{"no items",
                   [](const DamagedMap &m) {
                       QJsonObject j = m.json();
                       // An empty list of items is refused, not read as a map with nothing to
                       // play.
                       j[kItems] = QJsonArray();
                       m.write(j);
                   },
                   kErrBadFileFormat, "field items "},
        DamageCase{"an item without its French name",
                   [](const DamagedMap &m) {
                       // The name keeps only its English form; the fault is reported on the
                       // missing .fr.
                       m.write(withItemField(m.json(), 1, QStringLiteral("name"),
                                             QJsonObject{{QStringLiteral("en"), "Middle"}}));
                   },
                   kErrBadFileFormat, "items[1].name.fr"},
        DamageCase{"a label point of three numbers",
                   [](const DamagedMap &m) {
                       // A point must have exactly two numbers; three are refused.
                       m.write(withItemField(m.json(), 2, QStringLiteral("labelPoint"),
                                             QJsonArray{1, 2, 3}));
                   },
                   kErrBadFileFormat, "items[2].labelPoint"},
        DamageCase{
            "a point far off the map",
            [](const DamagedMap &m) {
                // The number is a valid JSON number but lies far off any map, so the range check
                // rather than the type check refuses it.
                m.write(withItemField(m.json(), 0, QStringLiteral("shapeBox"), QJsonArray{1e9, 2}));
            },
            kErrBadFileFormat, "items[0].shapeBox"},
        DamageCase{"a tint that is no colour",
                   [](const DamagedMap &m) {
                       // The tint is refused for not being a colour.
                       m.write(withItemField(m.json(), 0, QStringLiteral("tint"), "#zz"));
                   },
                   kErrBadFileFormat, "items[0].tint"},
        DamageCase{"a capital on a map without capitals",
                   [](const DamagedMap &m) {
                       // A capital is only allowed on maps with capitals; the three isles have
                       // none.
                       m.write(withItemField(
                           m.json(), 0, QStringLiteral("capital"),
                           QJsonObject{{QStringLiteral("en"), "A"}, {QStringLiteral("fr"), "A"}}));
                   },
                   kErrBadFileFormat, "items[0].capital"},
        DamageCase{"a kind of item the program cannot play",
                   [](const DamagedMap &m) {
                       // Only area and line are accepted as kinds; "river" is not one of them.
                       m.write(withItemField(m.json(), 0, QStringLiteral("kind"), "river"));
                   },
                   kErrBadFileFormat, "items[0].kind"},
        DamageCase{"a noun without its French",
                   [](const DamagedMap &m) {
                       // An optional noun, once given, needs both languages, as names do.
                       m.write(withItemField(m.json(), 2, QStringLiteral("noun"),
                                             QJsonObject{{QStringLiteral("en"), "lake"}}));
                   },
                   kErrBadFileFormat, "items[2].noun.fr"},
        DamageCase{"a key used twice",
                   [](const DamagedMap &m) {
                       // As the expected fault shows, another item of the three isles already uses
                       // the key NI; giving item 2 the same key makes it appear twice.
                       m.write(withItemField(m.json(), 2, QStringLiteral("key"), "NI"));
                   },
                   kErrBadFileFormat, "key NI is used twice"},
        DamageCase{"two items on one name button",
                   [](const DamagedMap &m) {
                       // Item 2 is put on place 0, which an item already holds, so the places
                       // clash.
                       m.write(withItemField(m.json(), 2, QStringLiteral("nameButton"),
                                             QJsonObject{{QStringLiteral("name"), 0}}));
                   },
                   kErrBadFileFormat, "name buttons' places"},
        DamageCase{"a name button past the last place",
                   [](const DamagedMap &m) {
                       // With three items, place 3 lies past the last place.
                       m.write(withItemField(m.json(), 2, QStringLiteral("nameButton"),
                                             QJsonObject{{QStringLiteral("name"), 3}}));
                   },
                   kErrBadFileFormat, "items[2].nameButton.name"},
        DamageCase{"a callout without its leader line",
                   [](const DamagedMap &m) {
                       // A callout has its centre but no leaderTo, and the reader requires the
                       // line's end point.
                       m.write(withItemField(
                           m.json(), 0, QStringLiteral("namesMapLabel"),
                           QJsonObject{{QStringLiteral("lines"),
                                        QJsonObject{{QStringLiteral("en"), QJsonArray{"N"}},
                                                    {QStringLiteral("fr"), QJsonArray{"N"}}}},
                                       {QStringLiteral("style"), "callout"},
                                       {QStringLiteral("centre"), QJsonArray{10, 10}}}));
                   },
                   kErrBadFileFormat, "items[0].namesMapLabel.leaderTo"},
        DamageCase{"a marker without the line to its item",
                   [](const DamagedMap &m) {
                       // A marker needs the point its line runs to, as well as its centre.
                       m.write(withItemField(
                           m.json(), 1, QStringLiteral("marker"),
                           QJsonObject{{QStringLiteral("centre"), QJsonArray{300, 300}}}));
                   },
                   kErrBadFileFormat, "items[1].marker.leaderTo"},
        DamageCase{"a marker off in half pixels",
                   [](const DamagedMap &m) {
                       // Marker points must be whole pixels; 300.5 is refused even though leaderTo
                       // is whole.
                       m.write(withItemField(
                           m.json(), 2, QStringLiteral("marker"),
                           QJsonObject{{QStringLiteral("centre"), QJsonArray{300.5, 300}},
                                       {QStringLiteral("leaderTo"), QJsonArray{340, 320}}}));
                   },
                   kErrBadFileFormat, "items[2].marker.centre"},
        DamageCase{"a names map text too small to read",
                   [](const DamagedMap &m) {
                       QJsonObject j = m.json();
                       // A text size of 3 is below what the reader accepts.
                       j[QLatin1String("namesMapTextSize")] = 3;
                       m.write(j);
                   },
                   kErrBadFileFormat, "field namesMapTextSize "},
        DamageCase{"a geometry file missing",
                   [](const DamagedMap &m) {
                       // A missing geometry file is reported with ENOENT and its name, like a
                       // missing map file.
                       QFile::remove(m.folder() + QStringLiteral("/items.geojson"));
                   },
                   ENOENT, "items.geojson"},
        DamageCase{"a geometry file outside the folder",
                   [](const DamagedMap &m) {
                       QJsonObject j = m.json();
                       QJsonObject g = j[QLatin1String("geometry")].toObject();
                       // The geometry path leads out of the map's folder and is refused before any
                       // file is opened.
                       g[QLatin1String("land")] = QStringLiteral("../land.geojson");
                       j[QLatin1String("geometry")] = g;
                       m.write(j);
                   },
                   kErrBadFileFormat, "geometry.land"},
        DamageCase{"a reference place on no item",
                   [](const DamagedMap &m) {
                       QFile places(m.folder() + QStringLiteral("/places.json"));
                       ASSERT_TRUE(places.open(QIODevice::WriteOnly | QIODevice::Truncate));
                       // The place list is replaced by one place whose item key, ZZ, no item has.
                       places.write(R"({"places": [{"name": "Nowhere", "lat": 55, "lon": -96,
                                                     "item": "ZZ"}]})");
                   },
                   kErrBadFileFormat, "places.json: no item has the key ZZ"},
        // A map's own texts: all or none, each bounded, a count in each counted form.
        DamageCase{"texts without one of them",
                   withTexts([](QJsonObject &t) { t.remove(QStringLiteral("allItems")); }),
                   kErrBadFileFormat, "field texts.allItems "},
        DamageCase{"a text longer than any the windows show", withTexts([](QJsonObject &t) {
                       // The English text is one character too long; the French one is within the
                       // limit.
                       t[QLatin1String("pickItems")] =
                           bothLanguages(QString(kMaxMapText + 1, u'x'), QStringLiteral("Situer"));
                   }),
                   kErrBadFileFormat, "field texts.pickItems.en "},
        DamageCase{"a counted text without its count", withTexts([](QJsonObject &t) {
                       // The French singular has no %n, so the count would not appear in it.
                       t[QLatin1String("itemsWrong")] =
                           bothLanguages(QJsonArray{"%n isle wrong", "%n isles wrong"},
                                         QJsonArray{"une île ratée", "%n îles ratées"});
                   }),
                   kErrBadFileFormat, "field texts.itemsWrong.fr "},
        DamageCase{"a counted text in one form", withTexts([](QJsonObject &t) {
                       // The English counted text has one form; the French one has two, so only
                       // .en is reported.
                       t[QLatin1String("items")] =
                           bothLanguages(QJsonArray{"%n isles"}, QJsonArray{"%n îles", "%n îles"});
                   }),
                   kErrBadFileFormat, "field texts.items.en "},
        DamageCase{"no bonus seconds", withBonusSeconds(0), kErrBadFileFormat,
                   "field scoring.bonusSeconds "},
        DamageCase{"bonus seconds in halves", withBonusSeconds(60.5), kErrBadFileFormat,
                   "field scoring.bonusSeconds "},
        DamageCase{"bonus seconds as a text", withBonusSeconds(QStringLiteral("60")),
                   kErrBadFileFormat, "field scoring.bonusSeconds "}),
    caseName);

// A map of waters: a label along a river, the reach of an area's clicks past its shore.
const QJsonValue kAbsent(QJsonValue::Undefined);
// The same test runs on label and click-reach damage. A reach of kMostClickReach + 1 is just past
// the limit, and 2.5 is refused for not being whole.
INSTANTIATE_TEST_SUITE_P(
    Waters, DamagedMapFile,
    ::testing::Values(DamageCase{"a label along a river without its place", alongLabel(kAbsent, 20),
                                 kErrBadFileFormat, "items[0].namesMapLabel.centre"},
                      DamageCase{"a label along a river without its angle",
                                 alongLabel(QJsonArray{10, 10}, kAbsent), kErrBadFileFormat,
                                 "items[0].namesMapLabel.angle"},
                      DamageCase{"a label along a river turned upside down",
                                 alongLabel(QJsonArray{10, 10}, 91), kErrBadFileFormat,
                                 "items[0].namesMapLabel.angle"},
                      DamageCase{"a click reach wider than the least target",
                                 withClickReach(kMostClickReach + 1), kErrBadFileFormat,
                                 "field clickReach "},
                      DamageCase{"a click reach in halves", withClickReach(2.5), kErrBadFileFormat,
                                 "field clickReach "}),
    caseName);

} // namespace
