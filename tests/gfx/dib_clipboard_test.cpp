// The bitmap on the clipboard, and the message for the one form it cannot take.
#include "gfx/dib_section.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The clipboard is cleared first so that the image read back at the end can only have come from
// this CopyToClipboard(false) call.
TEST(DibClipboard, CopiesThePictureAsABitmap)
{
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(qRgb(12, 34, 56));
    picture.setPixel(4, 0, qRgb(200, 0, 0));
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    QApplication::clipboard()->clear();
    ASSERT_TRUE(dib.CopyToClipboard(false));
    // The clipboard may hand the image back in another pixel format, so it is converted to RGB32
    // before being compared with the source picture.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
}

TEST(DibClipboard, AsDibExplainsInAMessageAndLeavesTheClipboard)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QString shown;
    // The zero-delay timer runs inside the message box's own modal loop while
    // CopyToClipboard(true) is still blocked. It records the text, checks that only an OK button
    // is offered, and presses Enter so that the call can return.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        QTest::keyClick(box, Qt::Key_Enter);
    });
    EXPECT_FALSE(dib.CopyToClipboard(true));
    EXPECT_EQ(shown,
              QStringLiteral(
                  "I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!"));
    // The text set earlier is still there, so the refused copy did not clear or overwrite the
    // clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}
