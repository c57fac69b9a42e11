// Outlines cut from pictures: every pixel not of the transparent colour inside, every other
// outside, compared against the plain column-by-column cut of one run at a time.
#include "gfx/dib_section.h"
#include "gfx/dib_section_region.h"
#include "gfx/outline_from_bitmap.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{
constexpr std::uint32_t kMagenta = 0xFF00FF; // red in the low byte
constexpr std::uint32_t kOrange = 0x0080FF;  // red FF, green 80, blue 00

// Sets image pixel (x, y), y = 0 the top row, from a colour value.
void setPixel(cDIBSection &dib, int x, int y, std::uint32_t colour)
{
    std::uint8_t *p = dib.DIBSectionBitsPtr() +
                      static_cast<std::size_t>(dib.BytesPerScanLine()) * (dib.Height() - 1 - y) +
                      3 * x;
    p[0] = (colour >> 16) & 0xFF;
    p[1] = (colour >> 8) & 0xFF;
    p[2] = colour & 0xFF;
}

std::uint32_t pixel(const cDIBSection &dib, int x, int y)
{
    const std::uint8_t *p =
        dib.DIBSectionBitsPtr() +
        static_cast<std::size_t>(dib.BytesPerScanLine()) * (dib.Height() - 1 - y) + 3 * x;
    return p[2] | (p[1] << 8) | (p[0] << 16);
}

// The straightforward cut: start from the whole rectangle and take out each vertical run of
// transparent pixels by exclusive-or, column by column.
QRegion referenceCut(const cDIBSection &dib, std::uint32_t trans)
{
    const int w = dib.Width(), h = dib.Height();
    QRegion region(0, 0, w, h);
    for (int x = 0; x < w; ++x) {
        int top = -1;
        for (int y = 0; y < h; ++y) {
            const bool match = pixel(dib, x, y) == trans;
            if (match && top < 0)
                top = y;
            if (!match && top >= 0) {
                region ^= QRegion(x, top, 1, y - top);
                top = -1;
            }
        }
        if (top >= 0)
            region ^= QRegion(x, top, 1, h - top);
    }
    return region;
}

void expectSameAsReference(const cDIBSection &dib, std::uint32_t trans)
{
    cDIBSectionRegion r;
    r.Create(dib, trans);
    ASSERT_TRUE(r.region().has_value());
    const QRegion expected = referenceCut(dib, trans);
    EXPECT_EQ(*r.region(), expected);
    EXPECT_EQ(std::vector<QRect>(r.region()->begin(), r.region()->end()),
              std::vector<QRect>(expected.begin(), expected.end()));
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x)
            ASSERT_EQ(r.region()->contains(QPoint(x, y)), pixel(dib, x, y) != trans)
                << x << "," << y;
}

// A province-like shape: a filled blob with a lake and an island in the lake, on magenta.
QImage shapePicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 140, 60));
    p.drawEllipse(QRectF(w * 0.05, h * 0.1, w * 0.85, h * 0.8));
    p.drawPolygon(QPolygonF({QPointF(0, h - 1), QPointF(w * 0.5, h * 0.4), QPointF(w, h)}));
    p.setBrush(QColor(255, 0, 255));
    p.drawEllipse(QRectF(w * 0.3, h * 0.3, w * 0.3, h * 0.25));
    p.setBrush(QColor(200, 200, 10));
    p.drawEllipse(QRectF(w * 0.4, h * 0.35, w * 0.08, h * 0.08));
    return image;
}
} // namespace

TEST(OutlineFromBitmap, MatchesTheRunByRunCutOnNoise)
{
    std::mt19937 random(7);
    const std::uint32_t palette[] = {kOrange, 0x000000, 0x80FF00};
    // Widths that leave 0 to 3 bytes at the end of a row, some heights of one row.
    for (const QSize size : {QSize(1, 1), QSize(1, 9), QSize(2, 5), QSize(3, 1), QSize(5, 7),
                             QSize(13, 11), QSize(32, 17), QSize(61, 40)}) {
        for (int density = 1; density <= 3; ++density) {
            SCOPED_TRACE(testing::Message()
                         << size.width() << "x" << size.height() << " d" << density);
            cDIBSection dib;
            ASSERT_TRUE(dib.Create(size.width(), size.height()));
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    setPixel(dib, x, y,
                             random() % 4 < static_cast<unsigned>(density) ? kOrange
                                                                           : palette[random() % 3]);
            expectSameAsReference(dib, kOrange);
        }
    }
}

TEST(OutlineFromBitmap, MatchesTheRunByRunCutOnAShapeWithHoles)
{
    cDIBSection dib;
    dib.CreateFromPicture(shapePicture(203, 150));
    ASSERT_EQ(dib.Width(), 203);
    expectSameAsReference(dib, kMagenta);
}

TEST(OutlineFromBitmap, PlainCases)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(7, 5));
    cDIBSectionRegion r;

    // Black memory and an orange transparent colour: the whole picture.
    r.Create(dib, kOrange);
    EXPECT_EQ(*r.region(), QRegion(0, 0, 7, 5));
    EXPECT_EQ(r.region()->rectCount(), 1);

    // Only the transparent colour: an empty region.
    r.Create(dib, 0x000000);
    ASSERT_TRUE(r.region().has_value());
    EXPECT_TRUE(r.region()->isEmpty());

    // The top-left pixel (stored in the last row) and a run that reaches the bottom row.
    setPixel(dib, 0, 0, kOrange);
    for (int y = 2; y < 5; ++y)
        setPixel(dib, 6, y, kOrange);
    r.Create(dib, kOrange);
    EXPECT_EQ(*r.region(), QRegion(0, 0, 7, 5) - QRegion(0, 0, 1, 1) - QRegion(6, 2, 1, 3));

    // The colour's bytes are red, green, blue from low to high: blue FF 80 00 is not orange.
    r.Create(dib, 0xFF8000);
    EXPECT_EQ(*r.region(), QRegion(0, 0, 7, 5));
}

TEST(OutlineFromBitmap, RowEndBytesAreNeverPixels)
{
    // Widths 1, 2 and 5 end each row with 1, 2 and 1 spare bytes. Filling them with the
    // transparent colour's bytes must change nothing.
    for (int width : {1, 2, 5}) {
        SCOPED_TRACE(width);
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(width, 3));
        setPixel(dib, width - 1, 1, kOrange);
        cDIBSectionRegion clean;
        clean.Create(dib, kOrange);
        const std::uint8_t orangeBytes[] = {0x00, 0x80, 0xFF};
        for (int row = 0; row < 3; ++row)
            for (int b = width * 3; b < dib.BytesPerScanLine(); ++b)
                dib.DIBSectionBitsPtr()[row * dib.BytesPerScanLine() + b] = orangeBytes[b % 3];
        cDIBSectionRegion dirty;
        dirty.Create(dib, kOrange);
        EXPECT_EQ(*dirty.region(), *clean.region());
        EXPECT_EQ(*dirty.region(), QRegion(0, 0, width, 3) - QRegion(width - 1, 1, 1, 1));
    }
}

TEST(OutlineFromBitmap, AllTransparentSavesAHeaderOnlyFile)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(9, 4));
    cDIBSectionRegion r;
    r.Create(dib, 0x000000);
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("empty.rgn"));
    ASSERT_TRUE(r.Save(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.size(), 32);
    EXPECT_EQ(bytes.mid(8), QByteArray(24, '\0'));
    cDIBSectionRegion back;
    EXPECT_TRUE(back.LoadFromFile(path));
    EXPECT_TRUE(back.region()->isEmpty());
}

TEST(OutlineFromBitmap, BuiltSavedAndLoadedCoversTheSamePixels)
{
    cDIBSection dib;
    dib.CreateFromPicture(shapePicture(120, 90));
    cDIBSectionRegion built;
    built.Create(dib, kMagenta);
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("shape.rgn"));
    ASSERT_TRUE(built.Save(path));
    cDIBSectionRegion loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(*loaded.region(), *built.region());
    EXPECT_GT(built.region()->rectCount(), 10);
}

TEST(OutlineFromBitmap, AnEmptyBitmapGivesAnEmptyRegion)
{
    cDIBSection dib;
    cDIBSectionRegion r;
    r.Create(dib, kMagenta);
    ASSERT_TRUE(r.region().has_value());
    EXPECT_TRUE(r.region()->isEmpty());
}
