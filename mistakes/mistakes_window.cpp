/*
 * Builds the mistakes dialog. The constructor sets up the window and title, then buildMap makes
 * the province map with its shapes, outlines and MistakesMap overlay. After that come the
 * scrolling list of mistake lines and the two buttons. practiseAsked reports whether the dialog
 * was closed with "Practise these now" (accept) rather than Close (reject).
 */
#include "mistakes/mistakes_window.h"

#include "game/board_files.h"
#include "game/board_rules.h"
#include "game/map_colors.h"
#include "game/province_map.h"
#include "game/shape_layer.h"
#include "game/window_look.h"
#include "mistakes/mistakes_map.h"
#include "platform/accessible_control.h"
#include "platform/focus_ring.h"
#include "platform/picture_box.h"
#include "platform/window_font.h"

#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>

namespace
{
// Fixed layout in window pixels: the map on the left, with the list and buttons in a column on the
// right.
constexpr QSize kWindowSize(920, 520);
constexpr QRect kTitleRect(8, 6, 623, 28);
constexpr QRect kMapRect(8, 40, 623, 472);
constexpr QRect kListRect(648, 40, 264, 376);
constexpr QRect kPractiseRect(648, 428, 264, 32);
constexpr QRect kCloseRect(648, 472, 264, 32);

} // namespace

MistakesWindow::MistakesWindow(const GameReview &review, const std::vector<QColor> &shades,
                               QWidget *owner)
    : QDialog(owner)
{
    setUpMapWindow(this, QStringLiteral("MistakesWindow"), tr("Your Mistakes"),
                   QStringLiteral("icon.png"), kWindowSize);

    mapWindowTitle(this, kTitleRect,
                   review.abandoned ? tr("What you missed before leaving the game")
                                    : tr("What you missed"));

    buildMap(review, shades);

    const QStringList lines = mistakeLines(review);
    // Created without a parent; setWidget below gives it to the scroll area.
    listLabel = whiteLabel(nullptr, QStringLiteral("mistakesList"), QRect(),
                           designFont(QStringLiteral("MS Sans Serif"), 10));
    listLabel->setWordWrap(true);
    // Display text separates misses with blank lines; the accessible name uses semicolons so it
    // reads as one spoken list.
    listLabel->setText(lines.isEmpty() ? tr("No mistakes: well done!")
                                       : lines.join(QStringLiteral("\n\n")));
    // Read as the list it is, one miss after the other.
    listLabel->setAccessibleName(
        lines.isEmpty() ? listLabel->text()
                        : tr("Your mistakes: %1").arg(lines.join(QStringLiteral("; "))));
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("mistakesListArea"));
    scroll->setGeometry(kListRect);
    scroll->setFrameShape(QFrame::NoFrame);
    // With the label resized to the area's width and the horizontal bar off, long lines wrap and
    // the list only scrolls down.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(listLabel);
    // Turning off both backgrounds lets the window's own look show through behind the list.
    scroll->viewport()->setAutoFillBackground(false);
    listLabel->setAutoFillBackground(false);

    practiseButton = new QPushButton(tr("Practise these now"), this);
    practiseButton->setObjectName(QStringLiteral("practiseButton"));
    practiseButton->setGeometry(kPractiseRect);
    practiseButton->setAccessibleName(tr("Practise these now"));
    // Shown only when there is something to practise.
    practiseButton->setVisible(review.hasMisses());
    connect(practiseButton, &QPushButton::clicked, this, [this] {
        // Set before accept() so the flag is already true when the caller reads it after the
        // dialog returns.
        m_practiseAsked = true;
        accept();
    });

    closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(kCloseRect);
    closeButton->setAccessibleName(tr("Close"));
    // Enter closes the window.
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

MistakesWindow::~MistakesWindow() = default;

void MistakesWindow::buildMap(const GameReview &review, const std::vector<QColor> &shades)
{
    const GameMap &gameMap = *review.map;
    // Also fills m_shapeRegions, one region per item, which the visibility and outline steps below
    // read.
    const ProvinceMap built =
        buildProvinceMap(this, gameMap, kMapRect, QStringLiteral("mistakes"), m_shapeRegions);
    map = built.map;
    shapes = built.shapes;

    // A province answered right or missed shows in its shade; one never asked (a game left
    // early) is left as the map draws it.
    QStringList missedNames;
    for (int i = 0; i < gameMap.itemCount(); ++i) {
        const auto at = static_cast<size_t>(i);
        PictureBox *shape = shapes[at];
        // Items beyond the given shades get a fixed fallback colour.
        shape->setBackColor(at < shades.size() ? shades[at] : QColor(200, 190, 150));
        // Shapes are hidden for items never asked and for items with no region to draw.
        shape->setVisible(review.results[at] != ItemResult::NotAsked &&
                          !m_shapeRegions[at].region().value_or(QRegion()).isEmpty());
    }
    for (const MissedItem &missed : review.missedItems)
        missedNames << itemName(gameMap, missed.item, review.capitals);
    // A high-density screen paints the shapes with smooth edges, as the board does, and the
    // outlines follow those edges (traced from the same coverage pictures).
    if (devicePixelRatioF() > 1.0)
        new ShapeLayer(map, gameMap, shapes);
    std::vector<QPainterPath> outlines(shapes.size());
    for (int i = 0; i < gameMap.itemCount(); ++i) {
        const auto at = static_cast<size_t>(i);
        // ringOutlineOf traces the smooth outline. When it is empty, the item's look region is
        // used instead, or its shape region when the look region is empty too. That region is
        // simplified and then moved by the shape's position into the map's coordinates.
        const QPainterPath fine = ringOutlineOf(shapes[at]);
        // An item is outlined as it is drawn: a river along its stroke, not round its click band.
        const QRegion look = shapes[at]->lookRegion();
        if (fine.isEmpty())
            outlines[at].addRegion(look.isEmpty() ? m_shapeRegions[at].region().value_or(QRegion())
                                                  : look);
        outlines[at] =
            (fine.isEmpty() ? outlines[at].simplified() : fine).translated(shapes[at]->pos());
    }
    // The overlay is built after every outline exists and is raised so it paints over the province
    // shapes.
    marks = new MistakesMap(review, outlines, map);
    marks->raise();
    describeControl(
        map, QAccessible::Graphic,
        missedNames.isEmpty()
            ? tr("Map of your answers: no mistakes")
            : tr("Map of your mistakes: %1").arg(missedNames.join(QStringLiteral(", "))));
}
