/*
 * Gives a test a program folder it may change. copyFolder makes real copies of a folder the build
 * drew, and writeBandLook reads an item's click outline from StatesUp under a picture folder and
 * writes a band of its rows as that item's StatesLook file, returning the band so the test can
 * compare against it.
 */
#include "support/look_program.h"

#include "gfx/dib_section_region.h"
#include "gfx/region_data.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

void copyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    ASSERT_TRUE(source.exists()) << from.toStdString();
    ASSERT_TRUE(QDir().mkpath(to));
    // QDir::Hidden takes hidden files too. Each entry's path relative to `from` is rebuilt under
    // `to`. QFile::copy does not overwrite, so a `to` already holding a file of the same name
    // fails the test. An ASSERT failure returns from copyFolder at the first entry that fails.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString target = QDir(to).filePath(source.relativeFilePath(entry.filePath()));
        if (entry.isDir())
            ASSERT_TRUE(QDir().mkpath(target)) << target.toStdString();
        else
            ASSERT_TRUE(QFile::copy(entry.filePath(), target)) << target.toStdString();
    }
}

QRegion writeBandLook(const QString &pictureFolder, int item, int top, int rows)
{
    const QDir folder(pictureFolder);
    cDIBSectionRegion outline;
    EXPECT_TRUE(outline.LoadFromFile(folder.filePath(QStringLiteral("StatesUp/%1.rgn").arg(item))));
    const QRegion click = outline.region().value_or(QRegion());
    // The rectangle runs from x = 0 to the outline's right edge, so only the rows survive the cut:
    // top 10 and rows 3 keep rows 10 to 12. EXPECT is used rather than ASSERT because the function
    // returns a value, so on a failed read it goes on with an empty region and writes empty data.
    const QRegion look = click & QRect(0, top, click.boundingRect().right() + 1, rows);
    EXPECT_FALSE(look.isEmpty());
    const std::optional<QByteArray> data = regionData(look);
    EXPECT_TRUE(data.has_value());
    EXPECT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("StatesLook"))));
    QFile file(folder.filePath(QStringLiteral("StatesLook/%1.rgn").arg(item)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data.value_or(QByteArray()));
    return look;
}
