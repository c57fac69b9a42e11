// The art generator: draws every picture and outline file of the game from the map data.
//
//   artgen --mapdata DIR --program-dir DIR --resource-dir DIR [--labels FILE] [--sheet FILE]
//          [--icons DIR]
//
// The program folder receives the asset folders beside the executable; the resource folder
// receives the pictures built into the program. --labels writes the names map's label boxes,
// --sheet a contact sheet of every picture for review, --icons the menu entry's icons
// (<size>.png at the desktop's sizes).
#include "game/board_rules.h"
#include "game/game_state.h"
#include "platform/language.h"
#include "tools/artgen/contact_sheet.h"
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
#include <stdexcept>

namespace
{

class Output
{
public:
    Output(QString folder, std::vector<SheetEntry> &sheet)
        : m_folder(std::move(folder)), m_sheet(sheet)
    {
    }

    QString path(const QString &name) const
    {
        const QString full = m_folder + u'/' + name;
        QDir().mkpath(QFileInfo(full).absolutePath());
        return full;
    }

    // The contact sheet shows `preview` in place of the picture when one is given.
    void gif(const QString &name, const QImage &image, const QImage &preview = {}) const
    {
        writeGif(image, path(name));
        m_sheet.push_back({name, preview.isNull() ? image : preview});
    }

    void picture(const QString &name, const QImage &image, const char *format,
                 int quality = -1) const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, format, quality))
            throw std::runtime_error("cannot encode " + name.toStdString());
        writeIfChanged(path(name), bytes);
        m_sheet.push_back({name, image});
    }

private:
    QString m_folder;
    std::vector<SheetEntry> &m_sheet;
};

// The provinces' outlines must fit their boxes and never share a pixel.
void checkOutlines(const std::array<Mask, 13> &outlines)
{
    Mask used(kMapArea);
    for (int i = 0; i < 13; ++i) {
        const Mask &mask = outlines[size_t(i)];
        const QRect box(shapeBoxOffset(i), kShapeBox);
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

void writeOutlines(const std::array<Mask, 13> &outlines, const Output &program)
{
    for (int i = 0; i < 13; ++i) {
        QImage bitmap(kShapeBox, QImage::Format_RGB32);
        bitmap.fill(Qt::black);
        const QPoint offset = shapeBoxOffset(i);
        for (int y = 0; y < kShapeBox.height(); ++y)
            for (int x = 0; x < kShapeBox.width(); ++x)
                if (outlines[size_t(i)].at(offset.x() + x, offset.y() + y))
                    bitmap.setPixel(x, y, qRgb(255, 255, 255));
        saveOutline(bitmap, qRgb(0, 0, 0), program.path(QStringLiteral("StatesUp/%1.rgn").arg(i)));
    }
    saveOutline(drawStar(), qRgb(0, 0, 0), program.path(QStringLiteral("StatesUp/star.rgn")));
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

void writeProvincePictures(const MapData &data, const std::array<Mask, 13> &outlines,
                           const Output &program)
{
    for (int i = 0; i < 13; ++i) {
        const QImage raised = drawRaised(data.provinces[size_t(i)], data.lakes, outlines[size_t(i)],
                                         shapeBoxOffset(i));
        program.gif(QStringLiteral("StatesDown/%1.gif").arg(i), raised,
                    shownPart(raised, outlines[size_t(i)], shapeBoxOffset(i)));
    }
}

// The name buttons, in the program's language.
void writeNameButtons(const Output &program)
{
    for (int i = 0; i < 13; ++i) {
        const QString name = catalogueText(kProvinceNames[size_t(i)]);
        const QString capital = catalogueText(kCapitalNames[size_t(i)]);
        const std::pair<const char *, ButtonMark> kinds[] = {{"plain", ButtonMark::None},
                                                             {"right", ButtonMark::Right},
                                                             {"wrong", ButtonMark::Wrong}};
        for (const auto &[folder, mark] : kinds) {
            program.gif(QStringLiteral("%1/%2.gif").arg(QLatin1String(folder)).arg(i),
                        drawNameButton(name, mark));
            program.gif(QStringLiteral("%1/%2b.gif").arg(QLatin1String(folder)).arg(i),
                        drawNameButton(capital, mark));
        }
    }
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

// The built-in pictures with words, in the program's language.
void writeWordPictures(const MapData &data, const Borders &borders,
                       const std::array<Mask, 13> &outlines, const Output &resources,
                       const QString &labelsPath)
{
    const NamesMap names = drawNamesMap(data, borders, outlines);
    resources.picture(QStringLiteral("namesmap.jpg"), names.image, "JPG", 92);
    if (!labelsPath.isEmpty())
        writeLabels(names.boxes, labelsPath);

    resources.picture(QStringLiteral("menu.jpg"), drawMenuBackground(data), "JPG", 92);
    const std::pair<const char *, const char *> buttons[] = {
        {"pickprovinces", QT_TRANSLATE_NOOP("Art", "Pick Provinces")},
        {"findall", QT_TRANSLATE_NOOP("Art", "Find All")},
        {"picknames", QT_TRANSLATE_NOOP("Art", "Pick Names")},
        {"highscores", QT_TRANSLATE_NOOP("Art", "High Scores")},
        {"exit", QT_TRANSLATE_NOOP("Art", "Exit")}};
    // The newer game buttons are numbered by look: 0 normal, 1 pressed.
    for (const auto &[file, text] : {std::pair{"practice", QT_TRANSLATE_NOOP("Art", "Practice")},
                                     {"progress", QT_TRANSLATE_NOOP("Art", "Progress")}})
        for (int pressed = 0; pressed < 2; ++pressed)
            resources.gif(QStringLiteral("%1_%2.gif").arg(QLatin1String(file)).arg(pressed),
                          drawMenuButton(artText(text), pressed == 1));
    for (const auto &[file, text] : buttons) {
        resources.gif(QStringLiteral("%1_up.gif").arg(QLatin1String(file)),
                      drawMenuButton(artText(text), false));
        resources.gif(QStringLiteral("%1_down.gif").arg(QLatin1String(file)),
                      drawMenuButton(artText(text), true));
    }
    // The switch offers the other language, in its own words.
    const QString other = programLanguage() == Language::French ? QStringLiteral("English")
                                                                : QStringLiteral("Français");
    resources.gif(QStringLiteral("language_up.gif"), drawLanguageSwitch(other, false));
    resources.gif(QStringLiteral("language_down.gif"), drawLanguageSwitch(other, true));

    const QString erase[3] = {artText(QT_TRANSLATE_NOOP("Art", "Erase Pick Provinces")),
                              artText(QT_TRANSLATE_NOOP("Art", "Erase Pick Names")),
                              artText(QT_TRANSLATE_NOOP("Art", "Erase Find All"))};
    const QString longest = *std::max_element(
        std::begin(erase), std::end(erase), [](const QString &a, const QString &b) {
            return QFontMetricsF(art::narrow(12, true)).horizontalAdvance(a) <
                   QFontMetricsF(art::narrow(12, true)).horizontalAdvance(b);
        });
    for (int lit = 0; lit < 2; ++lit) {
        resources.gif(QStringLiteral("erase_pickprovinces_%1.gif").arg(lit),
                      drawEraseButton(erase[0], longest, lit == 1));
        resources.picture(QStringLiteral("erase_picknames_%1.jpg").arg(lit),
                          drawEraseButton(erase[1], longest, lit == 1), "JPG", 95);
        resources.picture(QStringLiteral("erase_findall_%1.jpg").arg(lit),
                          drawEraseButton(erase[2], longest, lit == 1), "JPG", 95);
    }
}

// The built-in pictures without words, shared by the languages.
void writeResources(const MapData &data, const Borders &borders, const Output &resources)
{
    resources.picture(QStringLiteral("map.jpg"), drawMap(data, borders), "JPG", 92);
    resources.gif(QStringLiteral("strip.gif"), drawNameStrip());
    resources.gif(QStringLiteral("clockface.gif"), drawClockFace());
    for (int d = 0; d < 10; ++d)
        resources.gif(QStringLiteral("digit%1.gif").arg(d), drawDigit(d));
    resources.gif(QStringLiteral("star.gif"), drawStar());

    resources.gif(QStringLiteral("tick_empty.gif"), drawTickBox(false));
    resources.gif(QStringLiteral("tick_cross.gif"), drawTickBox(true));
    resources.picture(QStringLiteral("icon.png"), drawProgramIcon(data), "PNG");
    resources.picture(QStringLiteral("highscores_icon.png"), drawHighScoresIcon(), "PNG");
}

// For review only: the map as the board shows it, every shape in a sample colour, two raised,
// and the stars on top.
QImage boardPreview(const MapData &data, const Borders &borders,
                    const std::array<Mask, 13> &outlines)
{
    QImage board = drawMap(data, borders);
    const QImage star = drawStar();
    for (int i = 0; i < 13; ++i) {
        const QPoint offset = shapeBoxOffset(i);
        const bool raised = i == 0 || i == 10;
        const QImage picture =
            raised ? drawRaised(data.provinces[size_t(i)], data.lakes, outlines[size_t(i)], offset)
                   : QImage();
        const QColor shade = QColor::fromHsv((i * 67) % 360, 40, 150 + (i % 3) * 5);
        for (int y = 0; y < kShapeBox.height(); ++y)
            for (int x = 0; x < kShapeBox.width(); ++x)
                if (outlines[size_t(i)].at(offset.x() + x, offset.y() + y) &&
                    board.rect().contains(offset.x() + x, offset.y() + y))
                    board.setPixel(offset.x() + x, offset.y() + y,
                                   raised ? picture.pixel(x, y) : shade.rgb());
    }
    for (const LabelPoint &p : kLabelPoints)
        for (int y = 0; y < star.height(); ++y)
            for (int x = 0; x < star.width(); ++x)
                if (star.pixel(x, y) != qRgb(0, 0, 0) && p.x + p.y > 0)
                    board.setPixel(p.x + x, p.y + y, star.pixel(x, y));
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
    const QCommandLineOption mapdata(QStringLiteral("mapdata"), QStringLiteral("map data folder"),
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
    parser.addOptions({mapdata, programDir, resourceDir, labels, sheet, icons});
    parser.process(app);
    if (!parser.isSet(mapdata) || !parser.isSet(programDir) || !parser.isSet(resourceDir)) {
        std::fprintf(stderr, "artgen: --mapdata, --program-dir and --resource-dir are needed\n");
        return 2;
    }

    try {
        QElapsedTimer timer;
        timer.start();
        QString laps;
        auto lap = [&](const char *what) {
            laps += QStringLiteral(" %1 %2 ms,").arg(QLatin1String(what)).arg(timer.restart());
        };
        const MapData data = loadMapData(parser.value(mapdata));
        const Borders borders = findBorders(data);
        const std::array<Mask, 13> outlines = provinceOutlines(data, borders);
        checkOutlines(outlines);
        lap("map data and outlines");

        std::vector<SheetEntry> entries;
        const Output program(parser.value(programDir), entries);
        const Output resources(parser.value(resourceDir), entries);
        writeOutlines(outlines, program);
        lap("outline files");
        writeProvincePictures(data, outlines, program);
        writeNameButtons(program);
        lap("province pictures");
        writeResources(data, borders, resources);
        writeWordPictures(data, borders, outlines, resources, parser.value(labels));
        lap("built-in pictures");
        // The pictures with words again in French, from the same code with the texts swapped,
        // into a fr/ folder beside the English ones.
        setProgramLanguage(Language::French);
        const Output frenchProgram(parser.value(programDir) + QStringLiteral("/fr"), entries);
        const Output frenchResources(parser.value(resourceDir) + QStringLiteral("/fr"), entries);
        writeNameButtons(frenchProgram);
        writeWordPictures(data, borders, outlines, frenchResources, QString());
        setProgramLanguage(Language::English);
        lap("French pictures");
        if (parser.isSet(icons)) {
            const Output iconOutput(parser.value(icons), entries);
            for (const int size : kDesktopIconSizes)
                iconOutput.picture(QStringLiteral("%1.png").arg(size), drawProgramIcon(data, size),
                                   "PNG");
        }
        if (parser.isSet(sheet))
            entries.insert(entries.begin(), {QStringLiteral("the board (preview)"),
                                             boardPreview(data, borders, outlines)});
        if (parser.isSet(sheet) &&
            !drawContactSheet(entries, 1300).save(parser.value(sheet), "PNG", 90))
            throw std::runtime_error("cannot write the contact sheet");
        lap("contact sheet");
        laps.chop(1);
        std::printf("artgen: %zu pictures and 14 outline files;%s\n", entries.size(),
                    qPrintable(laps));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "artgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
