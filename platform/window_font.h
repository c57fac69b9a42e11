#pragma once

#include <QFont>
#include <QString>

// A window font as the layouts give it, in points at 96 pixels per inch. It is set in pixels so
// that the texts fit their fixed boxes whatever the screen's resolution.
inline QFont designFont(const QString &family, double points, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}
