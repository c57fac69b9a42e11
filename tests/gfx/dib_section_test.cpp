// The 24-bit bitmap: its memory layout, copies in and out, random pixels and resampling.
#include "gfx/dib_section.h"
#include "platform/error.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace
{
// Byte k (0 blue, 1 green, 2 red) of the pixel at stored row y, column x.
std::uint8_t &storedByte(cDIBSection &dib, int x, int y, int k)
{
    // Stored rows are padded to BytesPerScanLine, so the offset is row times stride plus three
    // bytes per column. For example, in a 3-wide bitmap (stride 12) the blue byte of column 2, row
    // 1 is at 12 + 6 = 18.
    return dib
        .DIBSectionBitsPtr()[static_cast<std::size_t>(dib.BytesPerScanLine()) * y + 3 * x + k];
}

void fillNoise(cDIBSection &dib, unsigned seed)
{
    // A fixed seed makes every failure reproducible. Only the 3 × Width bytes of each row are
    // written, so the padding at the row ends keeps whatever Create left there.
    std::mt19937 random(seed);
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x)
            for (int k = 0; k < 3; ++k)
                storedByte(dib, x, y, k) = static_cast<std::uint8_t>(random());
}

// The interpolation written out pixel by pixel, straight from its definition.
std::uint8_t bilinearByte(cDIBSection &src, int dw, int dh, int x, int y, int k)
{
    const int sw = src.Width(), sh = src.Height();
    // The step is (source size − 1) / destination size, so the last destination pixel lands before
    // the last source pixel. For instance, 3 → 4 gives 0.5, and x = 3 maps to 1.5, so ix + 1 = 2
    // stays inside the row. The same bound keeps iy + 1 inside the rows.
    const float xScale = static_cast<float>(static_cast<double>(sw - 1) / dw);
    const float yScale = static_cast<float>(static_cast<double>(sh - 1) / dh);
    const float fy = yScale * static_cast<float>(y);
    const int iy = static_cast<int>(std::floor(fy));
    const float dy = fy - static_cast<float>(iy);
    const float fx = xScale * static_cast<float>(x);
    const int ix = static_cast<int>(std::floor(fx));
    const float dx = fx - static_cast<float>(ix);
    const auto p = [&](int px, int py) {
        return static_cast<double>(storedByte(src, px, py, k));
    };
    // Each of the two columns is blended down the rows first and rounded with nearbyint, which
    // rounds halves to even. The two rounded values are then blended across and rounded again, and
    // this double rounding has to match the code under test byte for byte.
    const double left = std::nearbyint((1.0 - dy) * p(ix, iy) + dy * p(ix, iy + 1));
    const double right = std::nearbyint((1.0 - dy) * p(ix + 1, iy) + dy * p(ix + 1, iy + 1));
    return static_cast<std::uint8_t>(
        std::clamp(std::nearbyint((1.0 - dx) * left + dx * right), 0.0, 255.0));
}

// The test fails if the call returns normally, or if it raises a MapError whose number differs.
// Exceptions of any other type are not caught here.
void expectError(const std::function<void()> &call, int number)
{
    try {
        call();
        ADD_FAILURE() << "no error raised, expected " << number;
    } catch (const MapError &e) {
        EXPECT_EQ(e.number, number);
    }
}
} // namespace

TEST(DibSection, ScanLinesAreWholeWordsOfThreeBytesAPixel)
{
    // At three bytes a pixel, widths 1 to 5 need 3, 6, 9, 12 and 15 bytes, and each is rounded up
    // to a multiple of four.
    const int expected[] = {4, 8, 12, 12, 16};
    for (int width = 1; width <= 5; ++width) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(width, 3));
        EXPECT_EQ(dib.BytesPerScanLine(), expected[width - 1]) << width;
        EXPECT_EQ(dib.Width(), width);
        EXPECT_EQ(dib.Height(), 3);
        EXPECT_NE(dib.hDib(), 0u);
    }
    // 715827881 × 3 = 2147483643, which rounds up to 2147483644 and still fits a signed 32-bit
    // int. One more pixel gives 2147483646, which would round up to 2147483648 and so raises error
    // 6.
    EXPECT_EQ(bytesPerScanLine(715827881), 2147483644);
    expectError([] { bytesPerScanLine(715827882); }, 6);
}

TEST(DibSection, CreateRefusesNoSizeAndRaisesOverflowPast32Bits)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(4, 4));
    // A refused size does more than return false: it also drops the 4×4 bitmap made just before,
    // as the null bits, zero handle and zero width show.
    EXPECT_FALSE(dib.Create(0, 5));
    EXPECT_FALSE(dib.Create(5, -1));
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.hDib(), 0u);
    EXPECT_EQ(dib.Width(), 0);
    expectError([&] { dib.Create(40000, 20000); }, 6); // 120,000 bytes x 20,000 rows
    // Here the single row, 715827882 × 3 bytes, already overflows before the height is even
    // considered.
    expectError([&] { dib.Create(715827882, 1); }, 6);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    ASSERT_TRUE(dib.Create(2, 2));
    // ClearUp resets the stride as well as the memory, so BytesPerScanLine reads 0 afterwards.
    dib.ClearUp();
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.BytesPerScanLine(), 0);
}

TEST(DibSection, PicturesGoInBottomUpAsBlueGreenRed)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixel(0, 0, qRgb(10, 20, 30));   // top-left
    picture.setPixel(2, 1, qRgb(200, 100, 50)); // bottom-right
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    ASSERT_EQ(dib.Width(), 3);
    ASSERT_EQ(dib.Height(), 2);
    // The top-left pixel lives in the last stored row, blue first.
    EXPECT_EQ(storedByte(dib, 0, 1, 0), 30);
    EXPECT_EQ(storedByte(dib, 0, 1, 1), 20);
    EXPECT_EQ(storedByte(dib, 0, 1, 2), 10);
    EXPECT_EQ(storedByte(dib, 2, 0, 0), 50);
    EXPECT_EQ(storedByte(dib, 2, 0, 2), 200);
    // And come out the right way up.
    EXPECT_EQ(dib.hdc().convertToFormat(QImage::Format_RGB32), picture);
}

TEST(DibSection, BlockCopiesInAndOut)
{
    QImage picture(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            picture.setPixel(x, y, qRgb(x * 40, y * 60, 7));
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(6, 4));

    // Width and height -1: the whole bitmap.
    dib.LoadPictureBlt(picture, 0, 0, -1, -1, cDIBSection::kSrcCopy);
    EXPECT_EQ(dib.hdc().convertToFormat(QImage::Format_RGB32), picture);
    QImage target(8, 6, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter p(&target);
        // Width and height of -1 paint the whole bitmap at (1, 2) in the target. The border
        // outside the 6 × 4 block stays white.
        dib.PaintPicture(p, 1, 2, -1, -1, 0, 0, cDIBSection::kSrcCopy);
    }
    EXPECT_EQ(target.copy(1, 2, 6, 4), picture);
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));

    // An area: from (2, 1) of the picture to the bitmap's corner; the rest stays.
    cDIBSection part;
    ASSERT_TRUE(part.Create(6, 4));
    // The 3 × 2 area taken from (2, 1) of the picture lands at (0, 0) of the bitmap. The pixels
    // outside it keep the black that Create left.
    part.LoadPictureBlt(picture, 2, 1, 3, 2, cDIBSection::kSrcCopy);
    const QImage got = part.hdc().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(got.copy(0, 0, 3, 2), picture.copy(2, 1, 3, 2));
    EXPECT_EQ(got.pixel(3, 0), qRgb(0, 0, 0));
    EXPECT_EQ(got.pixel(0, 2), qRgb(0, 0, 0));

    // Exclusive-or with itself leaves black.
    dib.LoadPictureBlt(picture, 0, 0, -1, -1, cDIBSection::kSrcInvert);
    EXPECT_EQ(dib.hdc().convertToFormat(QImage::Format_RGB32).pixel(5, 3), qRgb(0, 0, 0));
}

TEST(DibSection, RandomBitsAreGreyOrBluelessAndLeaveRowEndsAlone)
{
    for (bool grey : {true, false}) {
        SCOPED_TRACE(grey);
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(3, 2)); // 9 bytes of pixels, 3 spare, per row
        // 24 bytes are exactly two stored rows of 12, padding included. This is what lets the loop
        // below see whether the three spare bytes per row were touched.
        std::memset(dib.DIBSectionBitsPtr(), 0xAB, 24);
        // With one draw per grey pixel, each draw times 255 gives 0, 127.5, 254.745, about 76.5,
        // 178.5 and 2.5. These round to 0, 128, 255, 76, 178 and 2.
        FixedRandom draws({0.0, 0.5, 0.999, 0.3, 0.7, 1.0 / 255 * 2.5});
        dib.RandomiseBits(grey, draws);
        for (int row = 0; row < 2; ++row)
            for (int b = 9; b < 12; ++b)
                EXPECT_EQ(dib.DIBSectionBitsPtr()[row * 12 + b], 0xAB);
        if (grey) {
            // One draw per pixel, stored row by stored row; 127.5 rounds to the even 128.
            const int v[2][3] = {{0, 128, 255}, {76, 178, 2}};
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    for (int k = 0; k < 3; ++k)
                        EXPECT_EQ(storedByte(dib, x, y, k), v[y][x]) << x << y << k;
        } else {
            // Column by column, green then red for each pixel, blue 0.
            EXPECT_EQ(storedByte(dib, 0, 0, 1), 0);
            EXPECT_EQ(storedByte(dib, 0, 0, 2), 128);
            EXPECT_EQ(storedByte(dib, 0, 1, 1), 255);
            EXPECT_EQ(storedByte(dib, 0, 1, 2), 76);
            EXPECT_EQ(storedByte(dib, 1, 0, 1), 178);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(storedByte(dib, x, y, 0), 0);
        }
    }
}

TEST(DibSection, ResampleToTheSameSizeIsAnExactCopy)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(7, 5));
    fillNoise(dib, 3);
    // Resample takes the height first. Asking for the same 5 × 7 gives new memory with identical
    // bytes: 5 rows of 24 bytes, since 21 bytes of pixels are padded to 24.
    const std::unique_ptr<cDIBSection> copy = dib.Resample(5, 7);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Width(), 7);
    EXPECT_EQ(std::memcmp(copy->DIBSectionBitsPtr(), dib.DIBSectionBitsPtr(), 5 * 24), 0);
    EXPECT_NE(copy->DIBSectionBitsPtr(), dib.DIBSectionBitsPtr());
}

TEST(DibSection, ResampleBlendsNeighboursAndRoundsHalvesToEven)
{
    // Blue bytes of a 3 x 2 source, stored rows; to 4 x 2 the scales are 0.5 and 0.5.
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 2));
    const int blue[2][3] = {{10, 13, 40}, {11, 23, 50}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            storedByte(dib, x, y, 0) = static_cast<std::uint8_t>(blue[y][x]);
    const std::unique_ptr<cDIBSection> out = dib.Resample(2, 4); // height first
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->Width(), 4);
    ASSERT_EQ(out->Height(), 2);
    // Row 0: 10, (10+13)/2 = 11.5 -> 12, 13, 26.5 -> 26. Row 1 blends the rows first:
    // 10.5 -> 10, 18, 45; then 10, 14, 18, 31.5 -> 32.
    const int expected[2][4] = {{10, 12, 13, 26}, {10, 14, 18, 32}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(storedByte(*out, x, y, 0), expected[y][x]) << x << "," << y;
}

TEST(DibSection, ResampleMatchesThePixelByPixelFormula)
{
    const struct {
        QSize from, to;
    } cases[] = {
        {{17, 13}, {40, 31}}, {{40, 31}, {9, 7}},   {{64, 64}, {100, 75}},  {{101, 3}, {23, 50}},
        {{2, 2}, {5, 5}},     {{33, 47}, {33, 20}}, {{50, 40}, {800, 700}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.width() << "x" << c.from.height() << " to "
                                        << c.to.width() << "x" << c.to.height());
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(c.from.width(), c.from.height()));
        // The seed is taken from the target width, so each case gets different noise.
        fillNoise(dib, static_cast<unsigned>(c.to.width()));
        const auto out = dib.Resample(c.to.height(), c.to.width());
        ASSERT_NE(out, nullptr);
        for (int y = 0; y < c.to.height(); ++y)
            for (int x = 0; x < c.to.width(); ++x)
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(storedByte(*out, x, y, k),
                              bilinearByte(dib, c.to.width(), c.to.height(), x, y, k))
                        << x << "," << y << " byte " << k;
    }
}

TEST(DibSection, ResampleOfAThinSourceRepeatsItsEdge)
{
    // One column: every destination column is that column, blended down the rows.
    cDIBSection column;
    ASSERT_TRUE(column.Create(1, 3));
    for (int y = 0; y < 3; ++y)
        storedByte(column, 0, y, 1) = static_cast<std::uint8_t>(100 * y);
    // The source is one column wide, so the horizontal step is 0 and every destination column
    // reads column 0. The rows are still blended, for example row 3 sits at 1.2, giving 100 × 0.8
    // + 200 × 0.2 = 120.
    const auto wide = column.Resample(5, 4);
    ASSERT_NE(wide, nullptr);
    const int down[5] = {0, 40, 80, 120, 160}; // scale 2/5: 0, 0.4, 0.8, 1.2, 1.6 rows
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(storedByte(*wide, x, y, 1), down[y]) << x << "," << y;

    // One pixel: all of the new bitmap is that pixel.
    cDIBSection dot;
    ASSERT_TRUE(dot.Create(1, 1));
    storedByte(dot, 0, 0, 2) = 99;
    // With a 1×1 source both steps are 0, so every destination pixel reads the single source
    // pixel.
    const auto big = dot.Resample(3, 6);
    ASSERT_NE(big, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(storedByte(*big, x, y, 2), 99);

    // Nothing to resample from: a black bitmap of the size asked; no size: no object.
    cDIBSection none;
    // A bitmap that was never created still resamples, into a zero-filled bitmap of the requested
    // size.
    const auto black = none.Resample(2, 2);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(storedByte(*black, 1, 1, 0), 0);
    // A zero height yields no object at all, even though the source exists.
    EXPECT_EQ(dot.Resample(0, 4), nullptr);
}
