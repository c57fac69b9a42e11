// Outlines read from raw-data resources: the program's own and those of a library file.
#include "gfx/dib_section_region.h"
#include "platform/error.h"
#include "support/expect_error.h"

#include <QDir>
#include <gtest/gtest.h>

namespace
{
// The same ring as in the outline-file tests. The test resources hold its block.
const QRegion kRing = (QRegion(0, 0, 5, 3) - QRegion(2, 1, 1, 1)).translated(-3, 7);
const QRegion kOneRect(3, 4, 10, 2);
// The path of a library file built for these tests.
const QString kLibrary = QStringLiteral(MAPLORE_TEST_LIBRARY);

void expectError(const std::function<void()> &call, int number, const QString &description)
{
    expectMapError(call, number, programName() + QStringLiteral(".cDIBSectionRegion"), description);
}

// No library stays mapped into the resource tree after a look-up.
bool libraryStillMapped()
{
    // Lists the top-level entries of the Qt resource root and looks for any name starting with
    // "maplore-library". After each look-up, LoadFromResource must have removed whatever it mapped
    // there.
    for (const QString &entry : QDir(QStringLiteral(":/")).entryList())
        if (entry.startsWith(QStringLiteral("maplore-library")))
            return true;
    return false;
}
} // namespace

TEST(RegionResource, NumbersAndNamesFindTheirResource)
{
    // An id may be a number or text, and "5" finds the same resource as 5. An empty library means
    // the program's own resources. The failures in this table return false rather than raising an
    // error.
    const struct {
        const char *name;
        QVariant id;
        QString library;
        bool ok;
        QRegion region;
    } cases[] = {
        {"own, number", 5, QString(), true, kRing},
        {"own, number as text", QStringLiteral("5"), QString(), true, kRing},
        {"own, name", QStringLiteral("star"), QString(), true, kOneRect},
        {"own, missing", 6, QString(), false, {}},
        {"own, no bytes", QStringLiteral("nothing"), QString(), false, {}},
        {"own, not a region", QStringLiteral("bad"), QString(), false, {}},
        {"library, number", 7, kLibrary, true, kRing},
        {"library, name", QStringLiteral("capital"), kLibrary, true, kOneRect},
        {"library, no bytes", QStringLiteral("empty"), kLibrary, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cDIBSectionRegion r;
        EXPECT_EQ(r.LoadFromResource(c.id, c.library), c.ok);
        EXPECT_EQ(r.region().has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*r.region(), c.region);
        }
        EXPECT_FALSE(libraryStillMapped());
    }
}

TEST(RegionResource, LibraryErrors)
{
    cDIBSectionRegion r;
    // A number with no resource in the library raises 26014, with the id in the text.
    expectError([&] { r.LoadFromResource(8, kLibrary); }, 26014,
                QStringLiteral("Resource with ID 8 could not be found"));
    // "#7x" does not find resource 7.
    expectError([&] { r.LoadFromResource(QStringLiteral("#7x"), kLibrary); }, 26014,
                QStringLiteral("Resource with ID #7x could not be found"));
    // "folder" is found but holds no data, which gives a different text under the same number
    // 26014.
    expectError([&] { r.LoadFromResource(QStringLiteral("folder"), kLibrary); }, 26014,
                QStringLiteral("Cannot access data for resource with ID folder"));
    // A missing file, a region file and a folder each fail to open as a library and raise 26013.
    for (const QString &notALibrary :
         {kLibrary + QStringLiteral(".missing"), QStringLiteral(MAPLORE_TEST_DATA "/ring.rgn"),
          QStringLiteral(MAPLORE_TEST_DATA)}) {
        SCOPED_TRACE(notALibrary.toStdString());
        expectError([&] { r.LoadFromResource(7, notALibrary); }, 26013,
                    QStringLiteral("Can't open DLL for Resource Access"));
    }
    EXPECT_FALSE(libraryStillMapped());
}
