/*
 * Tests the picture loader, its high-density file naming, the built-in pictures and icons, and the
 * PictureBox widget that shows them. Each test writes its pictures into a fresh temporary folder
 * and reads them back through loadPicture, which returns a QImage or throws MapError. A missing
 * file throws with the system's error number, and an unreadable one throws kErrBadPicture; either
 * way the description names the file. Above a pixel ratio of one the loader looks for an @2x
 * sibling and falls back to the plain file. PictureBox is checked by grabbing it and reading pixel
 * colours.
 */
#include "platform/error.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <cerrno>
#include <gtest/gtest.h>

namespace
{
// Qt writes no GIF; the loader reads by content, so a PNG under a .gif name stands in.
QString writePicture(const TempFolder &folder, const QString &name, QColor color, QSize size)
{
    // Format_RGB32 has no alpha channel, so every pixel read back is opaque and compares equal to
    // a plain QColor such as Qt::red.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder.file(name);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}
} // namespace

TEST(PictureFile, LoadsAPictureFromAFullPath)
{
    TempFolder folder;
    // A 155 by 19 red picture: the loaded image must keep that size, and pixel (3, 3) lies inside
    // it.
    const QString path = writePicture(folder, QStringLiteral("0.gif"), Qt::red, QSize(155, 19));
    const QImage image = loadPicture(path);
    EXPECT_EQ(image.size(), QSize(155, 19));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::red));
}

// The error number is errno's ENOENT, and the description ends with the full path that was asked
// for.
TEST(PictureFile, AMissingFileRaisesTheSystemErrorNamingIt)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("plain/7b.gif"));
    try {
        loadPicture(path);
        FAIL() << "no error";
    } catch (const MapError &e) {
        EXPECT_EQ(e.number, ENOENT);
        EXPECT_TRUE(e.description.endsWith(path)) << e.what();
    }
}

// Three files that exist but are no picture: plain text, a GIF signature cut short, and an empty
// file. Each must give kErrBadPicture and not ENOENT, because the file is there.
TEST(PictureFile, AFileThatIsNoPictureRaisesAnErrorNamingIt)
{
    TempFolder folder;
    for (const QByteArray &bytes :
         {QByteArray("not a picture at all"), QByteArray("GIF89a\x01"), QByteArray()}) {
        // One path serves every input; Truncate replaces the bytes the last round wrote.
        const QString path = folder.file(QStringLiteral("bad.gif"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        try {
            loadPicture(path);
            // ADD_FAILURE, not FAIL, so the loop goes on to the remaining inputs.
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const MapError &e) {
            EXPECT_EQ(e.number, kErrBadPicture);
            EXPECT_TRUE(e.description.contains(path)) << e.what();
        }
    }
}

TEST(PictureFile, NamesThePictureForAPixelRatio)
{
    const struct {
        const char *name;
        qreal ratio;
        const char *expected;
    } cases[] = {
        {"plain/0.gif", 1.0, "plain/0.gif"},
        {"plain/0.gif", 2.0, "plain/0@2x.gif"},
        {"plain/0.gif", 1.25, "plain/0@2x.gif"},
        {"plain/0.gif", 1.5, "plain/0@2x.gif"},
        {"fr/plain/7b.gif", 2.0, "fr/plain/7b@2x.gif"},
        {"menu.jpg", 3.0, "menu@2x.jpg"},
        {"/opt/maplore.d/StatesDown/12.gif", 2.0, "/opt/maplore.d/StatesDown/12@2x.gif"},
        {"/opt/maplore.d/noextension", 2.0, "/opt/maplore.d/noextension@2x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pictureNameAt(QString::fromLatin1(c.name), c.ratio), QLatin1String(c.expected))
            << c.name << " at " << c.ratio;
}

// The 1x file is red at 155 by 19 and the 2x file blue at 310 by 38. At 1.5 and 2.0 the blue file
// loads, marked with ratio 2 whatever the screen ratio is. It therefore measures 310/2 by 38/2,
// which is 155 by 19 logical pixels, the size of the 1x picture.
TEST(PictureFile, AboveARatioOfOneLoadsTheTwoXFileMarkedToDrawAtItsLogicalSize)
{
    TempFolder folder;
    const QString path = writePicture(folder, QStringLiteral("0.gif"), Qt::red, QSize(155, 19));
    writePicture(folder, QStringLiteral("0@2x.gif"), Qt::blue, QSize(310, 38));
    const QImage plain = loadPicture(path, 1.0);
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(plain.devicePixelRatio(), 1.0);
    for (qreal ratio : {1.5, 2.0}) {
        const QImage dense = loadPicture(path, ratio);
        EXPECT_EQ(dense.pixelColor(0, 0), QColor(Qt::blue));
        EXPECT_EQ(dense.devicePixelRatio(), 2.0);
        EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(155, 19));
    }
}

// With no @2x file, every ratio returns the 1x image as it is, at ratio 1, and drawing scales it
// up.
TEST(PictureFile, WithoutItsTwoXFileAPictureIsTheOneXFileDrawnScaled)
{
    TempFolder folder;
    const QString lone = writePicture(folder, QStringLiteral("1.gif"), Qt::red, QSize(4, 3));
    for (qreal ratio : {1.25, 1.5, 2.0}) {
        const QImage image = loadPicture(lone, ratio);
        EXPECT_EQ(image.size(), QSize(4, 3)) << ratio;
        EXPECT_EQ(image.pixelColor(3, 2), QColor(Qt::red)) << ratio;
        EXPECT_EQ(image.devicePixelRatio(), 1.0) << ratio; // drawn scaled up to its logical size
    }

    // Only a missing 1x file is an error, naming the 1x file.
    for (qreal ratio : {1.0, 2.0})
        try {
            loadPicture(folder.file(QStringLiteral("2.gif")), ratio);
            ADD_FAILURE() << "no error at " << ratio;
        } catch (const MapError &e) {
            EXPECT_EQ(e.number, ENOENT);
            EXPECT_TRUE(e.description.endsWith(folder.file(QStringLiteral("2.gif")))) << e.what();
        }
    // A 2x file that is there but cannot be read is no missing file: reported, naming it.
    writePicture(folder, QStringLiteral("3.gif"), Qt::red, QSize(4, 3));
    const QString denseJunk = folder.file(QStringLiteral("3@2x.gif"));
    {
        QFile file(denseJunk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    try {
        loadPicture(folder.file(QStringLiteral("3.gif")), 2.0);
        ADD_FAILURE() << "no error";
    } catch (const MapError &e) {
        EXPECT_EQ(e.number, kErrBadPicture);
        EXPECT_TRUE(e.description.contains(denseJunk)) << e.what();
    }
}

// Built-in pictures are read from the ":/art/" resource prefix. strip.gif is 253 by 28 at 1x, and
// at 2x a 506 by 56 image whose logical size is again 253 by 28. A missing name gives ENOENT at
// either ratio, with the resource path as the end of the description.
TEST(PictureFile, BuiltInPicturesComeAtBothRatiosAndAMissingOneIsReported)
{
    const QImage plain = loadBuiltInPicture(QStringLiteral("strip.gif"), 1.0);
    const QImage dense = loadBuiltInPicture(QStringLiteral("strip.gif"), 2.0);
    EXPECT_EQ(plain.size(), QSize(253, 28));
    EXPECT_EQ(dense.size(), QSize(506, 56));
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(253, 28));
    for (qreal ratio : {1.0, 2.0})
        try {
            loadBuiltInPicture(QStringLiteral("nothing.gif"), ratio);
            ADD_FAILURE() << "no error at " << ratio;
        } catch (const MapError &e) {
            EXPECT_EQ(e.number, ENOENT);
            EXPECT_TRUE(e.description.endsWith(QStringLiteral(":/art/nothing.gif"))) << e.what();
        }
}

// Read with the format named, a built-in icon must still be what Qt reads from its file: the
// same sizes and pixels, and nothing for a missing one.
TEST(PictureFile, ABuiltInIconIsTheIconQtReadsFromItsFile)
{
    // For each name, the icon built by builtInIcon is compared with a QIcon made straight from the
    // resource path. They must have the same list of sizes and the same pixels at each size.
    for (const char *name : {"icon.png", "highscores_icon.png", "class_icon.png"}) {
        const QIcon ours = builtInIcon(QLatin1String(name));
        const QIcon qts(QStringLiteral(":/art/") + QLatin1String(name));
        ASSERT_FALSE(ours.isNull()) << name;
        EXPECT_EQ(ours.availableSizes(), qts.availableSizes()) << name;
        for (const QSize size : qts.availableSizes())
            EXPECT_EQ(ours.pixmap(size).toImage(), qts.pixmap(size).toImage()) << name;
    }
    EXPECT_TRUE(builtInIcon(QStringLiteral("nothing.png")).isNull());
}

// A 40 by 20 image at ratio 2 covers 20 by 10 logical pixels. In the grab, column 19 and row 9 are
// its last green pixel, and column 20 or row 10 already shows the back colour.
TEST(PictureBox, DrawsATwoXPictureAtItsLogicalSize)
{
    QImage dense(40, 20, QImage::Format_RGB32);
    dense.fill(Qt::green);
    dense.setDevicePixelRatio(2.0);
    PictureBox box;
    box.resize(40, 30);
    box.setBackColor(QColor(10, 20, 30));
    box.setPicture(dense);
    const QImage shot = box.grab().toImage();
    EXPECT_EQ(shot.pixelColor(19, 9), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(20, 9), QColor(10, 20, 30));
    EXPECT_EQ(shot.pixelColor(19, 10), QColor(10, 20, 30));
}

// The box is larger than the picture, so the picture sits at (0, 0), and pixels beyond its 20 by
// 10 area show the back colour.
TEST(PictureBox, ShowsThePictureFromTheTopLeftOverItsBackColour)
{
    TempFolder folder;
    PictureBox box;
    box.resize(40, 30);
    box.setBackColor(QColor(10, 20, 30));
    box.loadPictureFile(writePicture(folder, QStringLiteral("a.gif"), Qt::green, QSize(20, 10)));
    QImage shot = box.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(19, 9), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(20, 9), QColor(10, 20, 30));
    EXPECT_EQ(shot.pixelColor(5, 10), QColor(10, 20, 30));

    // Replacing releases the old picture; clearing leaves the back colour alone.
    box.loadPictureFile(writePicture(folder, QStringLiteral("b.gif"), Qt::blue, QSize(5, 5)));
    // After the 5 by 5 blue picture replaces the old one, pixel (10, 4), which the 20 by 10 green
    // picture covered, shows the back colour. This proves the old picture is no longer drawn.
    shot = box.grab().toImage();
    EXPECT_EQ(shot.pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(10, 4), QColor(10, 20, 30));
    box.clearPicture();
    EXPECT_FALSE(box.hasPicture());
    EXPECT_EQ(box.grab().toImage().pixelColor(0, 0), QColor(10, 20, 30));
}
