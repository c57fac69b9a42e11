#pragma once

#include <QImage>
#include <QString>

enum class Language;

// Reads a picture file (GIF, JPEG) from a full path. A missing file raises the platform's
// file error; a file that is not a readable picture raises kErrBadPicture. Both name the file.
QImage loadPicture(const QString &path);

// Where the picture `name` (relative: "plain/0.gif", "menu.jpg") lies under `folder` (the
// program folder or ":/art") for a language: a picture with words has a copy in the language's
// folder ("fr/plain/0.gif"), which is taken when it is there; every other picture is shared.
QString languagePicturePath(const QString &folder, const QString &name, Language language);

// The same for the program's language.
QString languagePicturePath(const QString &folder, const QString &name);
