#pragma once

#include <QImage>
#include <QString>
#include <vector>

// All pictures side by side with their names, for looking at them in one go.
struct SheetEntry {
    QString name;
    QImage image;
};
QImage drawContactSheet(const std::vector<SheetEntry> &entries, int width);
