// The part of the bitmap object that needs the window system: the clipboard and its message.
#include "gfx/dib_section.h"

#include "platform/error.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>

bool cDIBSection::CopyToClipboard(bool bAsDIB)
{
    if (QGuiApplication::instance() == nullptr)
        return false;
    if (bAsDIB) {
        QMessageBox::information(
            QApplication::activeWindow(), programName(),
            QStringLiteral(
                "I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!"),
            QMessageBox::Ok);
        return false;
    }
    if (!m_bits)
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setImage(hdc());
    const QMimeData *data = clipboard->mimeData();
    return data != nullptr && data->hasImage();
}
