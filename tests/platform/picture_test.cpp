#include "platform/error.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"
#include "support/temp_folder.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace
{
// Qt writes no GIF; the loader reads by content, so a PNG under a .gif name stands in.
QString writePicture(const TempFolder &folder, const QString &name, QColor color, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder.file(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}
} // namespace

TEST(PictureFile, LoadsAPictureFromAFullPath)
{
    TempFolder folder;
    const QString path = writePicture(folder, QStringLiteral("0.gif"), Qt::red, QSize(155, 19));
    const QImage image = loadPicture(path);
    EXPECT_EQ(image.size(), QSize(155, 19));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::red));
}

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

TEST(PictureFile, AFileThatIsNoPictureRaisesAnErrorNamingIt)
{
    TempFolder folder;
    for (const QByteArray &bytes :
         {QByteArray("not a picture at all"), QByteArray("GIF89a\x01"), QByteArray()}) {
        const QString path = folder.file(QStringLiteral("bad.gif"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        try {
            loadPicture(path);
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const MapError &e) {
            EXPECT_EQ(e.number, kErrBadPicture);
            EXPECT_TRUE(e.description.contains(path)) << e.what();
        }
    }
}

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
    shot = box.grab().toImage();
    EXPECT_EQ(shot.pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(10, 4), QColor(10, 20, 30));
    box.clearPicture();
    EXPECT_FALSE(box.hasPicture());
    EXPECT_EQ(box.grab().toImage().pixelColor(0, 0), QColor(10, 20, 30));
}
