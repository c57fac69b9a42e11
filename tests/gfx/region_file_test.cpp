// The outline file: its exact bytes, round trips, hostile blocks and the errors of reading and
// writing it.
#include "gfx/dib_section_region.h"
#include "gfx/region_data.h"
#include "platform/error.h"
#include "support/expect_error.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Packs each value into a 32-bit little-endian word and keeps only its low 32 bits, so -3 becomes
// the word FD FF FF FF and 0xFFFFFFFF fits as it is. Every block in these tests is built word by
// word with it.
QByteArray ints(const std::vector<std::int64_t> &values)
{
    QByteArray out;
    for (std::int64_t v : values) {
        char le[4];
        qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(v), le);
        out.append(le, 4);
    }
    return out;
}

// Uses EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT. A
// failed open is recorded, and the empty or short result then also fails the caller's comparison.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Truncate makes the file hold exactly these bytes even when a longer file was there. A failing
// ASSERT here ends only this helper, not the calling test.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A 5 x 3 block with a one-pixel hole in its middle row, moved to (-3, 7).
QRegion ringRegion()
{
    return (QRegion(0, 0, 5, 3) - QRegion(2, 1, 1, 1)).translated(-3, 7);
}

// Loads bytes through a file, as the board does.
struct Loaded {
    // ok is what LoadFromFile returned and region is what the object holds afterwards. Tests check
    // that the two agree.
    bool ok;
    std::optional<QRegion> region;
};

Loaded loadBytes(const TempFolder &dir, const QByteArray &bytes)
{
    // Every call writes the same name, in.rgn. Later tests reload that path after calling this,
    // and each call overwrites the block of the one before.
    const QString path = dir.file(QStringLiteral("in.rgn"));
    writeAll(path, bytes);
    cDIBSectionRegion r;
    const bool ok = r.LoadFromFile(path);
    return {ok, r.region()};
}

void expectError(const std::function<void()> &call, int number, const QString &description)
{
    // Fixes the error source to the program name followed by ".cDIBSectionRegion", so each check
    // gives only the number and the text.
    expectMapError(call, number, programName() + QStringLiteral(".cDIBSectionRegion"), description);
}
} // namespace

TEST(RegionFile, BytesOfAKnownRegionAreBandedLittleEndian)
{
    TempFolder dir;
    cDIBSectionRegion r;
    const QString path = dir.file(QStringLiteral("ring.rgn"));
    // The comma expression first writes the ring's block to the path and then hands over the path.
    // Save then writes over that same file, so the bytes compared below are the ones Save
    // produced.
    ASSERT_TRUE(r.LoadFromFile((writeAll(path, *regionData(ringRegion())), path)));
    ASSERT_TRUE(r.Save(path));
    // The header words are: header size 32, type 1, four rectangles, 4 * 16 = 64 rectangle bytes,
    // then the bounds as left -3, top 7, right 2, bottom 10, with right and bottom exclusive. Row
    // 8 splits at the hole x = -1 into [-3, -1) and [0, 2).
    const QByteArray expected = ints({32, 1, 4,  64, -3, 7, 2, 10, // header, bounds
                                      -3, 7, 2,  8,                // top band
                                      -3, 8, -1, 9,  0,  8, 2, 9,  // the band with the hole
                                      -3, 9, 2,  10});             // bottom band
    // Compared as spaced hex so that a mismatch prints readable bytes.
    EXPECT_EQ(readAll(path).toHex(' '), expected.toHex(' '));
}

TEST(RegionFile, SaveAndLoadKeepThePixels)
{
    QRegion noisy;
    // Two hundred small rectangles, up to 7 x 5 each, at scattered spots within about 67 x 47.
    // Their union overlaps heavily and gives many bands.
    for (int i = 0; i < 200; ++i)
        noisy |= QRegion((i * 37) % 61, (i * 11) % 43, 1 + i % 7, 1 + i % 5);
    const struct {
        const char *name;
        QRegion region;
    } cases[] = {
        {"empty", QRegion()},
        {"one rectangle", QRegion(3, 4, 10, 2)},
        {"holes and bands", ringRegion() | (QRegion(20, 0, 3, 30) - QRegion(21, 5, 1, 5))},
        {"many overlapping pieces", noisy},
    };
    TempFolder dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(QStringLiteral("round.rgn"));
        // Loads through in.rgn, which the saver below loads again.
        const Loaded first = loadBytes(dir, *regionData(c.region));
        ASSERT_TRUE(first.ok);
        EXPECT_EQ(*first.region, c.region);
        cDIBSectionRegion saver;
        ASSERT_TRUE(saver.LoadFromFile(dir.file(QStringLiteral("in.rgn"))));
        ASSERT_TRUE(saver.Save(path));
        // A 32-byte header plus 16 bytes per rectangle, so the empty case is 32 bytes.
        EXPECT_EQ(readAll(path).size(), 32 + 16 * c.region.rectCount());
        cDIBSectionRegion loader;
        ASSERT_TRUE(loader.LoadFromFile(path));
        EXPECT_EQ(*loader.region(), c.region);
        // The same pixels and the same canonical rectangles.
        EXPECT_EQ(std::vector<QRect>(loader.region()->begin(), loader.region()->end()),
                  std::vector<QRect>(c.region.begin(), c.region.end()));
    }
}

TEST(RegionFile, EmptyRegionIsAHeaderOfZeros)
{
    TempFolder dir;
    // A count of zero with zero bounds reads as an empty region and counts as success, not
    // failure.
    const Loaded loaded = loadBytes(dir, ints({32, 1, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.region->isEmpty());
    cDIBSectionRegion r;
    ASSERT_TRUE(r.LoadFromFile(dir.file(QStringLiteral("in.rgn"))));
    const QString path = dir.file(QStringLiteral("empty.rgn"));
    ASSERT_TRUE(r.Save(path));
    // Saving the empty region writes back exactly the same eight words.
    EXPECT_EQ(readAll(path), ints({32, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(RegionFile, SavingOverALongerFileLeavesExactlyTheBlock)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("long.rgn"));
    // The 5000 bytes of 'x' are longer than the block, so any left-over tail would show in the
    // comparison.
    writeAll(path, QByteArray(5000, 'x'));
    cDIBSectionRegion r;
    writeAll(dir.file(QStringLiteral("src.rgn")), *regionData(ringRegion()));
    ASSERT_TRUE(r.LoadFromFile(dir.file(QStringLiteral("src.rgn"))));
    ASSERT_TRUE(r.Save(path));
    // Save writes the same bytes as regionData for the same region.
    EXPECT_EQ(readAll(path), *regionData(ringRegion()));
}

TEST(RegionFile, ReaderAcceptsAnyOrderAndOverlap)
{
    TempFolder dir;
    // Out of order, overlapping, touching, and one rectangle without area.
    const Loaded loaded = loadBytes(dir, ints({32, 1, 5, 80, 0, 0, 0, 0,  //
                                               4,  4, 8, 8,  0, 0, 5, 5,  //
                                               5,  0, 6, 2,  9, 9, 9, 12, //
                                               2,  2, 6, 6}));
    ASSERT_TRUE(loaded.ok);
    const QRegion expected =
        QRegion(4, 4, 4, 4) | QRegion(0, 0, 5, 5) | QRegion(5, 0, 1, 2) | QRegion(2, 2, 4, 4);
    EXPECT_EQ(*loaded.region, expected);
    // The reader takes the union, so its rectangles come out in canonical order, not in input
    // order.
    EXPECT_EQ(std::vector<QRect>(loaded.region->begin(), loaded.region->end()),
              std::vector<QRect>(expected.begin(), expected.end()));
}

TEST(RegionFile, BlocksThatFormNoRegionGiveFalse)
{
    // A single rectangle from (0, 0) to (4, 4).
    const QByteArray oneRect = ints({0, 0, 4, 4});
    // The overflow cases: 0x10000001 * 16 is 0x100000010, which wraps to 16 in 32 bits, exactly
    // the one rectangle present. A header size of 48 asks for 16 bytes beyond the rectangles. The
    // rectangle-bytes field of 999 is ignored. The widest rectangle spans 2^32 - 1.
    const struct {
        const char *name;
        QByteArray bytes;
        bool ok;
    } cases[] = {
        {"shorter than a header", ints({32, 1, 0, 0, 0, 0, 0}), false},
        {"header size below 32", ints({31, 1, 0, 0, 0, 0, 0, 0}), false},
        {"type other than rectangles", ints({32, 2, 1, 16, 0, 0, 4, 4}) + oneRect, false},
        {"count past the data", ints({32, 1, 2, 32, 0, 0, 4, 4}) + oneRect, false},
        {"count near 2^32", ints({32, 1, 0xFFFFFFFF, 16, 0, 0, 4, 4}) + oneRect, false},
        {"count whose bytes wrap 32 bits", ints({32, 1, 0x10000001, 16, 0, 0, 4, 4}) + oneRect,
         false},
        {"header size near 2^32", ints({0xFFFFFFF0, 1, 1, 16, 0, 0, 4, 4}) + oneRect, false},
        {"larger header needs its bytes", ints({48, 1, 1, 16, 0, 0, 4, 4}) + oneRect, false},
        {"larger header with its bytes",
         ints({48, 1, 1, 16, 0, 0, 4, 4}) + oneRect + QByteArray(16, '\0'), true},
        {"rectangle bytes field is not relied on", ints({32, 1, 1, 999, 0, 0, 0, 0}) + oneRect,
         true},
        {"trailing bytes are ignored", ints({32, 1, 1, 16, 0, 0, 4, 4}) + oneRect + "tail", true},
        {"coordinate beyond the limit", ints({32, 1, 1, 16, 0, 0, 0, 0}) + ints({0, 0, 1 << 30, 4}),
         false},
        {"widest rectangle of all",
         ints({32, 1, 1, 16, 0, 0, 0, 0}) + ints({-2147483648LL, 0, 2147483647, 4}), false},
    };
    TempFolder dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // loadBytes overwrites in.rgn for each case.
        const Loaded loaded = loadBytes(dir, c.bytes);
        EXPECT_EQ(loaded.ok, c.ok);
        // The return value and the held region must agree in every case, failures included.
        EXPECT_EQ(loaded.region.has_value(), c.ok);
    }
}

TEST(RegionFile, ALargerHeaderStillHasItsRectanglesFromOffset32)
{
    // Header size 48 with two rectangles: the reader takes them from offset 32 on; the header
    // size only asks for that many more bytes at the end.
    TempFolder dir;
    const Loaded loaded = loadBytes(dir, ints({48, 1, 2, 32, 0, 0, 12, 12}) + ints({0, 0, 4, 4}) +
                                             ints({10, 10, 12, 12}) + ints({20, 20, 25, 25}));
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(*loaded.region, QRegion(0, 0, 4, 4) | QRegion(10, 10, 2, 2));
}

namespace
{
// n thin columns the full height crossed by n thin rows the full width: from 32 n bytes a
// region of about n * n rectangles.
QByteArray grid(int n)
{
    // The header asks for 2n rectangles of 32n bytes in total, with zero bounds. Column i covers x
    // in [2i, 2i+1) for the full height 2n, and row i covers y in [2i, 2i+1) for the full width.
    std::vector<std::int64_t> values{32, 1, 2 * n, 32 * n, 0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        values.insert(values.end(), {2 * i, 0, 2 * i + 1, 2 * n});
        values.insert(values.end(), {0, 2 * i, 2 * n, 2 * i + 1});
    }
    return ints(values);
}
} // namespace

TEST(RegionFile, ACraftedBlockCannotAskForAHugeRegion)
{
    TempFolder dir;
    const Loaded small = loadBytes(dir, grid(4));
    ASSERT_TRUE(small.ok);
    // For n = 4: rows y = 0, 2, 4 and 6 are one full-width rectangle each, and each band y = 1, 3,
    // 5 and 7 holds four column pieces. That gives 4 + 16 = 20.
    EXPECT_EQ(small.region->rectCount(), 4 + 4 * 4); // full rows between rows of columns
    // 64 kB that would make four million rectangles is refused instead of built.
    EXPECT_FALSE(loadBytes(dir, grid(2000)).ok);
}

TEST(RegionFile, FailedLoadLeavesNoRegion)
{
    TempFolder dir;
    const QString good = dir.file(QStringLiteral("good.rgn"));
    const QString bad = dir.file(QStringLiteral("bad.rgn"));
    writeAll(good, *regionData(ringRegion()));
    // Type 7 is not the rectangle type 1.
    writeAll(bad, ints({32, 7, 0, 0, 0, 0, 0, 0}));
    cDIBSectionRegion r;
    ASSERT_TRUE(r.LoadFromFile(good));
    // A failed load after a good one drops the earlier region instead of keeping it.
    EXPECT_FALSE(r.LoadFromFile(bad));
    EXPECT_FALSE(r.region().has_value());
    // With no region held, Save raises 26010.
    expectError([&] { r.Save(dir.file(QStringLiteral("out.rgn"))); }, 26010,
                QStringLiteral("No region to save"));
}

TEST(RegionFile, FileSystemErrorsKeepTheirNumberAndNameThePath)
{
    TempFolder dir;
    const QString missing = dir.file(QStringLiteral("missing.rgn"));
    const QString inMissingFolder = dir.file(QStringLiteral("no/such/folder/out.rgn"));
    const QString empty = dir.file(QStringLiteral("empty.rgn"));
    writeAll(empty, QByteArray());
    // Error texts are the platform's strerror text, decoded from the local 8-bit encoding,
    // followed by a space and the path.
    const QString strerrorNoEnt = QString::fromLocal8Bit(std::strerror(ENOENT));
    const QString strerrorIsDir = QString::fromLocal8Bit(std::strerror(EISDIR));

    cDIBSectionRegion r;
    expectError([&] { r.LoadFromFile(missing); }, ENOENT, strerrorNoEnt + u' ' + missing);
    expectError([&] { r.LoadFromFile(dir.path()); }, EISDIR, strerrorIsDir + u' ' + dir.path());
    // A zero-byte file raises error 9. By contrast, a non-empty block shorter than a header only
    // returns false, as the earlier case shows.
    expectError([&] { r.LoadFromFile(empty); }, 9, QStringLiteral("Subscript out of range"));
    // The object has never held a region, so Save raises 26010 before touching the path.
    expectError([&] { r.Save(missing); }, 26010, QStringLiteral("No region to save"));

    writeAll(missing, *regionData(ringRegion()));
    ASSERT_TRUE(r.LoadFromFile(missing));
    // A missing parent folder gives ENOENT on saving as well.
    expectError([&] { r.Save(inMissingFolder); }, ENOENT, strerrorNoEnt + u' ' + inMissingFolder);
    expectError([&] { r.Save(dir.path()); }, EISDIR, strerrorIsDir + u' ' + dir.path());
    // The object keeps its region after a failed save.
    ASSERT_TRUE(r.region().has_value());
    // The region is still the ring after both failed saves.
    EXPECT_EQ(*r.region(), ringRegion());
}
