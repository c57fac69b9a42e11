// Outlines on real widgets: the window list, and what a player sees and can click.
#include "gfx/dib_section.h"
#include "gfx/dib_section_region.h"
#include "gfx/region_data.h"
#include "platform/error.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class ClickCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++clicks; }
};

// A board of 120 x 100 with a red piece of 40 x 40 at (20, 30).
struct Board {
    ClickCounter top;
    ClickCounter *piece = new ClickCounter(&top);

    Board()
    {
        top.resize(120, 100);
        top.setAutoFillBackground(true);
        top.setPalette(QPalette(Qt::white));
        piece->setGeometry(20, 30, 40, 40);
        piece->setAutoFillBackground(true);
        piece->setPalette(QPalette(Qt::red));
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }

    // A click as the player makes it: at a point of the top-level window. Returns who took it.
    const char *clickAt(QPoint inPiece)
    {
        const int pieceBefore = piece->clicks, topBefore = top.clicks;
        QTest::mouseClick(top.windowHandle(), Qt::LeftButton, {}, inPiece + piece->pos());
        if (piece->clicks > pieceBefore)
            return "piece";
        if (top.clicks > topBefore)
            return "board";
        return "nobody";
    }

    QColor seenAt(QPoint inPiece)
    {
        return top.grab().toImage().pixelColor(inPiece + piece->pos());
    }
};

// A region object holding the region, through an outline file as the board gets it.
void load(cDIBSectionRegion &r, const QRegion &region)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("outline.rgn"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(*regionData(region));
    f.close();
    ASSERT_TRUE(r.LoadFromFile(path));
}

const QRegion kTriangle = QRegion(0, 0, 10, 10) | QRegion(0, 10, 20, 10) | QRegion(0, 20, 30, 10);
} // namespace

TEST(WindowOutline, ClicksAndPaintingStayInsideTheOutline)
{
    Board board;
    cDIBSectionRegion r;
    load(r, kTriangle);
    r.setApplied(board.piece, true);

    EXPECT_STREQ(board.clickAt({5, 5}), "piece");
    EXPECT_STREQ(board.clickAt({25, 25}), "piece");
    EXPECT_STREQ(board.clickAt({15, 5}), "board");
    EXPECT_STREQ(board.clickAt({35, 35}), "board");
    EXPECT_EQ(board.seenAt({5, 5}), QColor(Qt::red));
    EXPECT_EQ(board.seenAt({15, 5}), QColor(Qt::white));

    // Taken off: the whole rectangle again.
    r.setApplied(board.piece, false);
    EXPECT_STREQ(board.clickAt({35, 35}), "piece");
    EXPECT_EQ(board.seenAt({15, 5}), QColor(Qt::red));
}

TEST(WindowOutline, AnEmptyOutlineLeavesNothingAndNoRegionLeavesTheRectangle)
{
    Board board;
    cDIBSectionRegion empty;
    load(empty, QRegion());
    empty.setApplied(board.piece, true);
    for (QPoint p : {QPoint(0, 0), QPoint(20, 20), QPoint(39, 39)}) {
        EXPECT_STREQ(board.clickAt(p), "board");
        EXPECT_EQ(board.seenAt(p), QColor(Qt::white));
    }

    cDIBSectionRegion none; // holds no region at all: applying it removes any outline
    none.setApplied(board.piece, true);
    EXPECT_TRUE(none.Applied(board.piece));
    EXPECT_STREQ(board.clickAt({39, 39}), "piece");
    EXPECT_EQ(board.seenAt({0, 0}), QColor(Qt::red));
}

TEST(WindowOutline, WindowListKeepsEachWindowOnce)
{
    Board board;
    auto *other = new ClickCounter(&board.top);
    auto *third = new ClickCounter(&board.top);
    cDIBSectionRegion r;
    load(r, kTriangle);

    r.setApplied(board.piece, true);
    r.setApplied(other, true);
    r.setApplied(board.piece, true); // again: still one entry, outline given again
    EXPECT_EQ(r.AppliedToCount(), 2);
    EXPECT_EQ(r.hWndForIndex(1), board.piece);
    EXPECT_EQ(r.hWndForIndex(2), other);
    EXPECT_TRUE(r.Applied(other));
    EXPECT_FALSE(r.Applied(third));
    EXPECT_FALSE(r.Applied(nullptr));

    // Off for a window not listed: its outline goes, the list stays.
    third->setMask(QRegion(0, 0, 1, 1));
    r.setApplied(third, false);
    EXPECT_TRUE(third->mask().isEmpty());
    EXPECT_EQ(r.AppliedToCount(), 2);

    // Off for the first: the second moves up.
    r.setApplied(board.piece, false);
    EXPECT_EQ(r.AppliedToCount(), 1);
    EXPECT_EQ(r.hWndForIndex(1), other);
    EXPECT_TRUE(board.piece->mask().isEmpty());
    EXPECT_EQ(other->mask(), kTriangle);

    for (int outside : {0, 2, -1}) {
        try {
            r.hWndForIndex(outside);
            ADD_FAILURE() << "no error for " << outside;
        } catch (const MapError &e) {
            EXPECT_EQ(e.number, 9);
            EXPECT_EQ(e.source, programName() + QStringLiteral(".cDIBSectionRegion"));
        }
    }
}

TEST(WindowOutline, ANewRegionTakesTheOldOutlineOffEveryWindow)
{
    Board board;
    auto *other = new ClickCounter(&board.top);
    cDIBSectionRegion r;
    load(r, kTriangle);
    r.setApplied(board.piece, true);
    r.setApplied(other, true);

    load(r, QRegion(0, 0, 5, 5));
    EXPECT_EQ(r.AppliedToCount(), 0);
    EXPECT_TRUE(board.piece->mask().isEmpty());
    EXPECT_TRUE(other->mask().isEmpty());
    EXPECT_STREQ(board.clickAt({35, 35}), "piece");

    // Destroying the object takes its outline off as well.
    {
        cDIBSectionRegion scoped;
        load(scoped, kTriangle);
        scoped.setApplied(board.piece, true);
        EXPECT_STREQ(board.clickAt({35, 35}), "board");
    }
    EXPECT_TRUE(board.piece->mask().isEmpty());
    EXPECT_STREQ(board.clickAt({35, 35}), "piece");
}

TEST(WindowOutline, CreateTakesTheOldOutlineOffEveryWindow)
{
    Board board;
    auto *other = new ClickCounter(&board.top);
    cDIBSectionRegion r;
    load(r, kTriangle);
    r.setApplied(board.piece, true);
    r.setApplied(other, true);
    ASSERT_STREQ(board.clickAt({35, 35}), "board");

    cDIBSection dib; // all black: with black as the transparent colour, an empty region
    ASSERT_TRUE(dib.Create(8, 8));
    r.Create(dib, 0);
    ASSERT_TRUE(r.region().has_value());
    EXPECT_EQ(r.AppliedToCount(), 0);
    EXPECT_TRUE(board.piece->mask().isEmpty());
    EXPECT_TRUE(other->mask().isEmpty());
    EXPECT_STREQ(board.clickAt({35, 35}), "piece");
}

TEST(WindowOutline, DestroyedWindowsDropOutOfTheList)
{
    Board board;
    auto first = std::make_unique<ClickCounter>(&board.top);
    auto *second = new ClickCounter(&board.top);
    cDIBSectionRegion r;
    load(r, kTriangle);
    r.setApplied(first.get(), true);
    r.setApplied(second, true);

    first.reset();
    EXPECT_EQ(r.AppliedToCount(), 1);
    EXPECT_EQ(r.hWndForIndex(1), second);

    delete second;
    EXPECT_EQ(r.AppliedToCount(), 0);
    r.Destroy(); // nothing left to touch
    EXPECT_FALSE(r.region().has_value());
}
