#pragma once

#include <QRegion>
#include <QString>

// A program folder of a test's own where an item is painted less than it is clicked, as a
// river's stroke lies within its click band: the folder is copied from one the build drew, and
// the test writes the item's look file (StatesLook/<i>.rgn) into the map's picture folder.

// Copies every file and folder under `from` into `to` (made if missing): real copies, so the
// test may change them.
void copyFolder(const QString &from, const QString &to);

// The item's outline (StatesUp/<item>.rgn in the picture folder) cut to the rows of its shape
// box from `top` to `top + rows - 1`: a band across the item, like a river drawn across its
// click band. Written as the item's look file; returned as written.
QRegion writeBandLook(const QString &pictureFolder, int item, int top, int rows);
