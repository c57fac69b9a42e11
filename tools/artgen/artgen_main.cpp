// The art generator: draws every picture and outline file of a map from its folder.
//
//   artgen --map DIR --program-dir DIR [--resource-dir DIR] [--labels FILE] [--sheet FILE]
//          [--icons DIR]
//
// The map's pictures and outline files go into its picture folder in the program folder
// (maps/<id>/, or the program folder itself where map.json says "picturesIn": "programFolder");
// with --resource-dir, the pictures built into the program (menu, buttons, clock) are drawn too,
// once, from the map the program starts with. --labels writes the names map's label boxes,
// --sheet a contact sheet of every picture for review, --icons the menu entry's icons
// (<size>.png at the desktop's sizes).
#include "game/board_rules.h"
#include "game/game_state.h"
#include "platform/language.h"
#include "platform/picture_file.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/coverage.h"
#include "tools/artgen/file_output.h"
#include "tools/artgen/gif_writer.h"
#include "tools/artgen/layout.h"
#include "tools/artgen/map_art.h"
#include "tools/artgen/outlines.h"
#include "tools/artgen/raised.h"
#include "tools/artgen/region_files.h"
#include "tools/artgen/style.h"
#include "tools/artgen/ui_art.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace
{

// How a picture is stored.
enum class Encoding { Gif, Jpeg, Png };

// One picture of the game, drawn at any scale from one function: the list entry is all a new
// picture needs to come in 1x and 2x (name and name@2x beside it).
struct Picture {
    QString name; // as the program asks for it: "plain/0.gif", "map.jpg"
    Encoding encoding;
    std::function<QImage(int scale)> draw;
    int quality = -1;
    // What the contact sheet shows in place of the 1x picture, when it is given.
    std::function<QImage(const QImage &)> preview = {};
};

constexpr int kScales[] = {1, 2};

class Output
{
public:
    Output(QString folder, std::vector<SheetEntry> &sheet)
        : m_folder(std::move(folder)), m_sheet(sheet)
    {
    }

    const QString &folder() const { return m_folder; }

    QString path(const QString &name) const
    {
        const QString full = m_folder + u'/' + name;
        QDir().mkpath(QFileInfo(full).absolutePath());
        return full;
    }

    // Every picture at every scale; the contact sheet shows the 1x pictures.
    void write(const std::vector<Picture> &pictures) const
    {
        for (const Picture &picture : pictures)
            for (int scale : kScales) {
                const QImage image = picture.draw(scale);
                write(picture, pictureNameAt(picture.name, scale), image);
                if (scale == 1)
                    m_sheet.push_back(
                        {picture.name, picture.preview ? picture.preview(image) : image});
            }
    }

    void png(const QString &name, const QImage &image) const
    {
        write({name, Encoding::Png, {}}, name, image);
    }

private:
    void write(const Picture &picture, const QString &name, const QImage &image) const
    {
        if (picture.encoding == Encoding::Gif) {
            writeGif(image, path(name));
            return;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const char *format = picture.encoding == Encoding::Jpeg ? "JPG" : "PNG";
        if (!image.save(&buffer, format, picture.quality))
            throw std::runtime_error("cannot encode " + name.toStdString());
        writeIfChanged(path(name), bytes);
    }

    QString m_folder;
    std::vector<SheetEntry> &m_sheet;
};

// The provinces' outlines must fit their boxes and never share a pixel.
void checkOutlines(const GameMap &map, const std::vector<Mask> &outlines)
{
    Mask used(kMapArea);
    for (int i = 0; i < map.itemCount(); ++i) {
        const Mask &mask = outlines[size_t(i)];
        const QRect box(map.items[size_t(i)].shapeBox, kShapeBox);
        if (mask.count() == 0)
            throw std::runtime_error("empty outline for province " + std::to_string(i));
        for (int y = kMapArea.top(); y <= kMapArea.bottom(); ++y)
            for (int x = kMapArea.left(); x <= kMapArea.right(); ++x) {
                if (!mask.at(x, y))
                    continue;
                if (!box.contains(x, y))
                    throw std::runtime_error("province " + std::to_string(i) + " leaves its box");
                if (used.at(x, y))
                    throw std::runtime_error("outlines overlap at " + std::to_string(x) + "," +
                                             std::to_string(y));
                used.set(x, y, true);
            }
    }
}

// Each item's click area, and its look where that differs (a river's stroke, a lake without its
// reach); a look file left from an earlier drawing that now matches goes.
void writeOutlines(const GameMap &map, const ClickAreas &areas, const Output &program)
{
    const auto save = [&](const Mask &mask, QPoint offset, const QString &path) {
        QImage bitmap(kShapeBox, QImage::Format_RGB32);
        bitmap.fill(Qt::black);
        for (int y = 0; y < kShapeBox.height(); ++y)
            for (int x = 0; x < kShapeBox.width(); ++x)
                if (mask.at(offset.x() + x, offset.y() + y))
                    bitmap.setPixel(x, y, qRgb(255, 255, 255));
        saveOutline(bitmap, qRgb(0, 0, 0), path);
    };
    for (int i = 0; i < map.itemCount(); ++i) {
        const QPoint offset = map.items[size_t(i)].shapeBox;
        save(areas.click[size_t(i)], offset,
             program.path(QStringLiteral("StatesUp/%1.rgn").arg(i)));
        const QString look = program.path(QStringLiteral("StatesLook/%1.rgn").arg(i));
        if (samePixels(areas.click[size_t(i)], areas.look[size_t(i)]))
            QFile::remove(look);
        else
            save(areas.look[size_t(i)], offset, look);
    }
    // The folder of looks only where a map has one.
    QDir().rmdir(program.folder() + QStringLiteral("/StatesLook"));
    saveOutline(drawStar(), qRgb(0, 0, 0), program.path(QStringLiteral("StatesUp/star.rgn")));
}

// The shapes' coverage pictures, which only a high-density board paints through: 2x alone. A
// line's is its stroke's, over no lakes or borders.
void writeCoverage(const MapData &data, const Borders &borders, const std::vector<Mask> &looks,
                   const Output &program)
{
    for (int i = 0; i < data.map.itemCount(); ++i) {
        const bool line = !data.lines[size_t(i)].empty();
        program.png(pictureNameAt(QStringLiteral("StatesCover/%1.png").arg(i), 2),
                    drawCoverage(drawnShape(data, i), line ? Shape{} : data.lakes,
                                 line ? Borders{} : borders, looks[size_t(i)],
                                 data.map.items[size_t(i)].shapeBox, 2));
    }
}

// What the player sees of a shape's picture: its outline's pixels, cropped to them.
QImage shownPart(const QImage &picture, const Mask &outline, QPoint offset)
{
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.fill(QColor(0x80, 0x80, 0x80));
    QRect used;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (outline.at(offset.x() + x, offset.y() + y)) {
                shown.setPixel(x, y, picture.pixel(x, y));
                used |= QRect(x, y, 1, 1);
            }
    return shown.copy(used.adjusted(-2, -2, 2, 2));
}

std::vector<Picture> nameButtonPictures(const GameMap &map);

// The pictures of the program folder: raised provinces and name buttons. A shape is raised
// over its look.
std::vector<Picture> programPictures(const MapData &data, const std::vector<Mask> &looks)
{
    std::vector<Picture> list;
    for (int i = 0; i < data.map.itemCount(); ++i) {
        const QPoint offset = data.map.items[size_t(i)].shapeBox;
        const Mask *outline = &looks[size_t(i)];
        list.push_back({QStringLiteral("StatesDown/%1.gif").arg(i), Encoding::Gif,
                        [&data, outline, i, offset](int scale) {
                            const bool line = !data.lines[size_t(i)].empty();
                            return drawRaised(drawnShape(data, i), line ? Shape{} : data.lakes,
                                              *outline, offset, scale);
                        },
                        -1,
                        [outline, offset](const QImage &raised) {
                            return shownPart(raised, *outline, offset);
                        }});
    }
    const std::vector<Picture> names = nameButtonPictures(data.map);
    list.insert(list.end(), names.begin(), names.end());
    return list;
}

// The name buttons, in the program's language.
std::vector<Picture> nameButtonPictures(const GameMap &map)
{
    std::vector<Picture> list;
    for (int i = 0; i < map.itemCount(); ++i) {
        const MapItem &item = map.items[size_t(i)];
        const QString name = item.name.shown();
        const QString capital = item.capital ? item.capital->shown() : QString();
        const std::pair<const char *, ButtonMark> kinds[] = {{"plain", ButtonMark::None},
                                                             {"right", ButtonMark::Right},
                                                             {"wrong", ButtonMark::Wrong}};
        for (const auto &[folder, mark] : kinds) {
            list.push_back({QStringLiteral("%1/%2.gif").arg(QLatin1String(folder)).arg(i),
                            Encoding::Gif, [name, mark](int scale) {
                                return drawNameButton(name, mark, scale);
                            }});
            if (item.capital)
                list.push_back({QStringLiteral("%1/%2b.gif").arg(QLatin1String(folder)).arg(i),
                                Encoding::Gif, [capital, mark](int scale) {
                                    return drawNameButton(capital, mark, scale);
                                }});
        }
    }
    return list;
}

void writeLabels(const std::vector<LabelBox> &boxes, const QString &path)
{
    QJsonArray list;
    for (const LabelBox &b : boxes)
        list.append(QJsonObject{{QStringLiteral("province"), b.province},
                                {QStringLiteral("capital"), b.capital},
                                {QStringLiteral("leader"), b.leader},
                                {QStringLiteral("x"), b.box.x()},
                                {QStringLiteral("y"), b.box.y()},
                                {QStringLiteral("width"), b.box.width()},
                                {QStringLiteral("height"), b.box.height()}});
    writeIfChanged(path, QJsonDocument(QJsonObject{{QStringLiteral("boxes"), list}}).toJson());
}

QString artText(const char *english)
{
    return QCoreApplication::translate("Art", english);
}

// The map's names map, in the program's language. Its label boxes land in `labels`.
Picture namesMapPicture(const MapData &data, const Borders &borders,
                        const std::vector<Mask> &outlines, std::vector<LabelBox> &labels)
{
    return {QStringLiteral("namesmap.jpg"), Encoding::Jpeg,
            [&](int scale) {
                NamesMap names = drawNamesMap(data, borders, outlines, scale);
                if (scale == 1)
                    labels = names.boxes;
                return names.image;
            },
            92};
}

// The map's own pictures, in its picture folder: the map under the shapes and the names map.
std::vector<Picture> mapPictures(const MapData &data, const Borders &borders,
                                 const std::vector<Mask> &outlines, std::vector<LabelBox> &labels)
{
    return {{QStringLiteral("map.jpg"), Encoding::Jpeg,
             [&](int scale) { return drawMap(data, borders, scale); }, 92},
            namesMapPicture(data, borders, outlines, labels)};
}

// The built-in pictures with words, in the program's language.
std::vector<Picture> wordPictures(const MapData &data)
{
    std::vector<Picture> list{
        {QStringLiteral("menu.jpg"), Encoding::Jpeg,
         [&](int scale) { return drawMenuBackground(data, scale); }, 92},
    };
    const std::pair<const char *, const char *> buttons[] = {
        {"pickprovinces", QT_TRANSLATE_NOOP("Art", "Pick Provinces")},
        {"findall", QT_TRANSLATE_NOOP("Art", "Find All")},
        {"picknames", QT_TRANSLATE_NOOP("Art", "Pick Names")},
        {"highscores", QT_TRANSLATE_NOOP("Art", "High Scores")},
        {"exit", QT_TRANSLATE_NOOP("Art", "Exit")}};
    for (const auto &[file, text] : buttons) {
        const QString shown = artText(text);
        for (bool pressed : {false, true})
            list.push_back({QStringLiteral("%1_%2.gif")
                                .arg(QLatin1String(file),
                                     pressed ? QStringLiteral("down") : QStringLiteral("up")),
                            Encoding::Gif, [shown, pressed](int scale) {
                                return drawMenuButton(shown, pressed, scale);
                            }});
    }
    // The newer game buttons are numbered by look: 0 normal, 1 pressed.
    for (const auto &[file, text] : {std::pair{"practice", QT_TRANSLATE_NOOP("Art", "Practice")},
                                     {"progress", QT_TRANSLATE_NOOP("Art", "Progress")}})
        for (int pressed = 0; pressed < 2; ++pressed) {
            const QString shown = artText(text);
            list.push_back({QStringLiteral("%1_%2.gif").arg(QLatin1String(file)).arg(pressed),
                            Encoding::Gif, [shown, pressed](int scale) {
                                return drawMenuButton(shown, pressed == 1, scale);
                            }});
        }
    // The switch offers the other language, in its own words.
    const QString other = programLanguage() == Language::French ? QStringLiteral("English")
                                                                : QStringLiteral("Français");
    for (bool pressed : {false, true})
        list.push_back(
            {pressed ? QStringLiteral("language_down.gif") : QStringLiteral("language_up.gif"),
             Encoding::Gif, [other, pressed](int scale) {
                 return drawLanguageSwitch(other, pressed, scale);
             }});

    const std::tuple<const char *, const char *, Encoding, int> erase[] = {
        {"erase_pickprovinces_%1.gif", QT_TRANSLATE_NOOP("Art", "Erase Pick Provinces"),
         Encoding::Gif, -1},
        {"erase_picknames_%1.jpg", QT_TRANSLATE_NOOP("Art", "Erase Pick Names"), Encoding::Jpeg,
         95},
        {"erase_findall_%1.jpg", QT_TRANSLATE_NOOP("Art", "Erase Find All"), Encoding::Jpeg, 95}};
    // The three share one text size: that of the longest.
    QString longest;
    for (const auto &[file, text, encoding, quality] : erase) {
        const QString shown = artText(text);
        const QFontMetricsF metrics(art::narrow(12, true));
        if (metrics.horizontalAdvance(shown) > metrics.horizontalAdvance(longest))
            longest = shown;
    }
    for (int lit = 0; lit < 2; ++lit)
        for (const auto &[file, text, encoding, quality] : erase) {
            const QString shown = artText(text);
            list.push_back({QString::fromLatin1(file).arg(lit), encoding,
                            [shown, longest, lit](int scale) {
                                return drawEraseButton(shown, longest, lit == 1, scale);
                            },
                            quality});
        }
    return list;
}

// A map with texts of its own gets its own pictures with words naming the items, in its
// picture folder, in the program's language: the menu, its first and third game buttons and the
// first list's erase button.
std::vector<Picture> mapWordPictures(const MapData &data)
{
    const GameMap *map = &data.map;
    std::vector<Picture> list{
        {QStringLiteral("menu.jpg"), Encoding::Jpeg,
         [&](int scale) { return drawMenuBackground(data, scale); }, 92},
    };
    for (const auto &[file, word] : {std::pair{"pickprovinces", MapWord::PickItems},
                                     std::pair{"picknames", MapWord::PickNames}}) {
        const QString shown = wordOr(map, word, QString());
        for (bool pressed : {false, true})
            list.push_back({QStringLiteral("%1_%2.gif")
                                .arg(QLatin1String(file),
                                     pressed ? QStringLiteral("down") : QStringLiteral("up")),
                            Encoding::Gif, [shown, pressed](int scale) {
                                return drawMenuButton(shown, pressed, scale);
                            }});
    }
    // The text size of the program's three erase buttons, or smaller when this one is longer.
    const QString erase = wordOr(map, MapWord::ErasePickItems, QString());
    const QFontMetricsF metrics(art::narrow(12, true));
    QString longest = erase;
    for (const char *text :
         {QT_TRANSLATE_NOOP("Art", "Erase Pick Provinces"),
          QT_TRANSLATE_NOOP("Art", "Erase Pick Names"), QT_TRANSLATE_NOOP("Art", "Erase Find All")})
        if (metrics.horizontalAdvance(artText(text)) > metrics.horizontalAdvance(longest))
            longest = artText(text);
    for (int lit = 0; lit < 2; ++lit)
        list.push_back({QStringLiteral("erase_pickprovinces_%1.gif").arg(lit), Encoding::Gif,
                        [erase, longest, lit](int scale) {
                            return drawEraseButton(erase, longest, lit == 1, scale);
                        }});
    return list;
}

// The pictures built into the program: those without words, shared by the languages, and
// those with words in English.
std::vector<Picture> builtInPictures(const MapData &data)
{
    std::vector<Picture> list{
        {QStringLiteral("strip.gif"), Encoding::Gif, drawNameStrip},
        {QStringLiteral("clockface.gif"), Encoding::Gif, drawClockFace},
    };
    for (int d = 0; d < 10; ++d)
        list.push_back({QStringLiteral("digit%1.gif").arg(d), Encoding::Gif, [d](int scale) {
                            return drawDigit(d, scale);
                        }});
    list.push_back({QStringLiteral("star.gif"), Encoding::Gif, drawStar});

    for (bool ticked : {false, true})
        list.push_back(
            {ticked ? QStringLiteral("tick_cross.gif") : QStringLiteral("tick_empty.gif"),
             Encoding::Gif, [ticked](int scale) {
                 return drawTickBox(ticked, scale);
             }});
    list.push_back({QStringLiteral("icon.png"), Encoding::Png, [&](int scale) {
                        return drawProgramIcon(data, 32 * scale);
                    }});
    list.push_back({QStringLiteral("highscores_icon.png"), Encoding::Png, drawHighScoresIcon});
    list.push_back({QStringLiteral("class_icon.png"), Encoding::Png, [](int scale) {
                        return drawClassIcon(32 * scale);
                    }});
    const std::vector<Picture> words = wordPictures(data);
    list.insert(list.end(), words.begin(), words.end());
    return list;
}

// For review only: the map as the board shows it, every shape in a sample colour, two raised,
// and the stars on top.
QImage boardPreview(const MapData &data, const Borders &borders, const std::vector<Mask> &outlines)
{
    QImage board = drawMap(data, borders);
    const QImage star = drawStar();
    for (int i = 0; i < data.map.itemCount(); ++i) {
        const QPoint offset = data.map.items[size_t(i)].shapeBox;
        const bool raised = i == 0 || i == 10;
        const QImage picture =
            raised ? drawRaised(drawnShape(data, i), data.lakes, outlines[size_t(i)], offset)
                   : QImage();
        const QColor shade = QColor::fromHsv((i * 67) % 360, 40, 150 + (i % 3) * 5);
        for (int y = 0; y < kShapeBox.height(); ++y)
            for (int x = 0; x < kShapeBox.width(); ++x)
                if (outlines[size_t(i)].at(offset.x() + x, offset.y() + y) &&
                    board.rect().contains(offset.x() + x, offset.y() + y))
                    board.setPixel(offset.x() + x, offset.y() + y,
                                   raised ? picture.pixel(x, y) : shade.rgb());
    }
    for (const MapItem &item : data.map.items)
        for (int y = 0; y < star.height(); ++y)
            for (int x = 0; x < star.width(); ++x)
                if (star.pixel(x, y) != qRgb(0, 0, 0))
                    board.setPixel(item.labelPoint.x() + x, item.labelPoint.y() + y,
                                   star.pixel(x, y));
    return board;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption mapFolder(QStringLiteral("map"), QStringLiteral("the map's folder"),
                                       QStringLiteral("dir"));
    const QCommandLineOption programDir(QStringLiteral("program-dir"),
                                        QStringLiteral("program folder"), QStringLiteral("dir"));
    const QCommandLineOption resourceDir(
        QStringLiteral("resource-dir"), QStringLiteral("built-in pictures"), QStringLiteral("dir"));
    const QCommandLineOption labels(QStringLiteral("labels"),
                                    QStringLiteral("names map label boxes (JSON)"),
                                    QStringLiteral("file"));
    const QCommandLineOption sheet(QStringLiteral("sheet"), QStringLiteral("contact sheet (PNG)"),
                                   QStringLiteral("file"));
    const QCommandLineOption icons(QStringLiteral("icons"),
                                   QStringLiteral("menu entry icons (PNG)"), QStringLiteral("dir"));
    parser.addOptions({mapFolder, programDir, resourceDir, labels, sheet, icons});
    parser.process(app);
    if (!parser.isSet(mapFolder) || !parser.isSet(programDir)) {
        std::fprintf(stderr, "artgen: --map and --program-dir are needed\n");
        return 2;
    }

    try {
        QElapsedTimer timer;
        timer.start();
        QString laps;
        auto lap = [&](const char *what) {
            laps += QStringLiteral(" %1 %2 ms,").arg(QLatin1String(what)).arg(timer.restart());
        };
        const MapData data = loadMapData(loadGameMap(parser.value(mapFolder)));
        const Borders borders = findBorders(data);
        const ClickAreas areas = clickAreas(data, borders);
        checkOutlines(data.map, areas.click);
        // The pictures show each item's look; its clicks reach as far as its click area.
        const std::vector<Mask> &outlines = areas.look;
        lap("map data and outlines");

        // The map's pictures go where the program reads them: its own folder in the program
        // folder's maps/, or the program folder itself where its map.json says so.
        const QString pictureDir =
            data.map.picturesInProgramFolder
                ? parser.value(programDir)
                : parser.value(programDir) + QStringLiteral("/maps/") + data.map.id;
        const bool builtIn = parser.isSet(resourceDir);

        std::vector<SheetEntry> entries;
        const Output program(pictureDir, entries);
        writeOutlines(data.map, areas, program);
        writeCoverage(data, borders, outlines, program);
        lap("outline files");
        program.write(programPictures(data, outlines));
        std::vector<LabelBox> labelBoxes;
        program.write(mapPictures(data, borders, outlines, labelBoxes));
        if (data.map.texts)
            program.write(mapWordPictures(data));
        if (parser.isSet(labels))
            writeLabels(labelBoxes, parser.value(labels));
        lap("province pictures");
        if (builtIn) {
            const Output resources(parser.value(resourceDir), entries);
            resources.write(builtInPictures(data));
            lap("built-in pictures");
        }
        // The pictures with words again in French, from the same code with the texts swapped,
        // into a fr/ folder beside the English ones.
        setProgramLanguage(Language::French);
        const Output frenchProgram(pictureDir + QStringLiteral("/fr"), entries);
        frenchProgram.write(nameButtonPictures(data.map));
        std::vector<LabelBox> frenchLabels;
        frenchProgram.write({namesMapPicture(data, borders, outlines, frenchLabels)});
        if (data.map.texts)
            frenchProgram.write(mapWordPictures(data));
        if (builtIn) {
            const Output frenchResources(parser.value(resourceDir) + QStringLiteral("/fr"),
                                         entries);
            frenchResources.write(wordPictures(data));
        }
        setProgramLanguage(Language::English);
        lap("French pictures");
        if (parser.isSet(icons)) {
            const Output iconOutput(parser.value(icons), entries);
            for (const int size : kDesktopIconSizes) {
                iconOutput.png(QStringLiteral("%1.png").arg(size), drawProgramIcon(data, size));
                iconOutput.png(QStringLiteral("class-%1.png").arg(size), drawClassIcon(size));
            }
        }
        if (parser.isSet(sheet))
            entries.insert(entries.begin(), {QStringLiteral("the board (preview)"),
                                             boardPreview(data, borders, outlines)});
        if (parser.isSet(sheet) &&
            !drawContactSheet(entries, 1300).save(parser.value(sheet), "PNG", 90))
            throw std::runtime_error("cannot write the contact sheet");
        lap("contact sheet");
        laps.chop(1);
        std::printf("artgen: %zu pictures at 1x and 2x and %d outline files;%s\n", entries.size(),
                    data.map.itemCount() + 1, qPrintable(laps));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "artgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
