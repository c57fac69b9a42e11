/*
 * Lays the entries' pictures out in rows on a grey sheet of the given width, each picture under a
 * caption strip holding its name, and makes the sheet just tall enough for the last row.
 */
#include "tools/artgen/contact_sheet.h"

#include "tools/artgen/style.h"

#include <QPainter>
#include <algorithm>

QImage drawContactSheet(const std::vector<SheetEntry> &entries, int width)
{
    constexpr int gap = 8, caption = 14;
    // Shelf packing: left to right, a new row when the next picture does not fit.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = gap, y = gap, rowHeight = 0;
    for (const SheetEntry &entry : entries) {
        // A narrow picture still takes 60 pixels of row, so its name has room; its height is not
        // padded the same way.
        const int w = std::max(entry.image.width(), 60);
        // The x > gap test keeps a picture wider than the sheet on a row of its own instead of
        // wrapping before it forever. With width 200 and 100-wide pictures, the second one would
        // end at 116 + 100 + 8 = 224, so it wraps.
        if (x + w + gap > width && x > gap) {
            x = gap;
            y += rowHeight + caption + gap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w + gap;
        rowHeight = std::max(rowHeight, entry.image.height());
    }
    const int height = y + rowHeight + caption + gap;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(art::sans(10));
    for (size_t k = 0; k < entries.size(); ++k) {
        const Place p = places[k];
        // The picture sits below its caption strip; the name's baseline is 10 pixels into that
        // strip.
        painter.drawImage(p.x, p.y + caption, entries[k].image);
        painter.setPen(Qt::white);
        painter.drawText(p.x, p.y + 10, entries[k].name);
    }
    return sheet;
}
