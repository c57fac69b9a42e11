#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

enum class Language;

// Every picture comes in two densities: "plain/0.gif" for a device pixel ratio of 1 and
// "plain/0@2x.gif", drawn at twice the resolution, for anything above (1.25 and 1.5 draw the
// 2x picture scaled down). The name may be relative (to the program folder, to the built-in
// pictures, to a language folder) or a full path; the @2x goes before the file's extension.
QString pictureNameAt(const QString &name, qreal devicePixelRatio);

// The pixel ratio a picture picked for that device pixel ratio is drawn at: 1 or 2.
qreal pictureRatioFor(qreal devicePixelRatio);

// Reads a picture file (GIF, JPEG, PNG) from a full path or a resource path (":/art/map.jpg"),
// the 2x file when the ratio is above 1, marked with its pixel ratio so that it is drawn at its
// logical size. Where the 2x file is missing, the 1x file is read instead (ratio 1: drawn
// scaled up). A missing 1x file, or a file that cannot be opened, raises the platform's file
// error; a file that is not a readable picture raises kErrBadPicture. Both name the file.
QImage loadPicture(const QString &path, qreal devicePixelRatio = 1.0);

// The same for a picture built into the program, by its name under ":/art/" ("map.jpg").
QImage loadBuiltInPicture(const QString &name, qreal devicePixelRatio = 1.0);

// A window icon from a PNG built into the program ("icon.png"), with its 2x picture on a dense
// screen, as QIcon reads a file. An icon that cannot be read is left empty, as QIcon leaves it.
QIcon builtInIcon(const QString &name);

// Where the picture `name` (relative: "plain/0.gif", "menu.jpg") lies under `folder` (the
// program folder or ":/art") for a language: a picture with words has a copy in the language's
// folder ("fr/plain/0.gif"), which is taken when it is there; every other picture is shared.
QString languagePicturePath(const QString &folder, const QString &name, Language language);

// The same for the program's language.
QString languagePicturePath(const QString &folder, const QString &name);
