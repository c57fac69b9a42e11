/*
 * Encodes an image as a one-frame GIF in memory through giflib, and writes it only when it has
 * changed. A histogram of the image's colours gives either an exact palette or a 256-entry
 * median-cut one. Each distinct colour is mapped once to its nearest palette entry, and rows are
 * then emitted through a callback that appends to a QByteArray. writeGif hands the finished bytes
 * to writeIfChanged.
 */
#include "tools/artgen/gif_writer.h"

#include "tools/artgen/file_output.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <gif_lib.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{

// One distinct colour and the number of pixels that have it.
struct Weighted {
    QRgb colour;
    int count;
};

// Axis 0 is red, axis 1 is green, and any other axis is blue.
int channel(QRgb c, int axis)
{
    return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c);
}

// Median cut: split the box with the widest weighted spread at its weighted median until
// there are as many boxes as palette entries; each entry is its box's weighted mean.
std::vector<QRgb> medianCut(std::vector<Weighted> colours, size_t entries)
{
    struct Box {
        size_t begin, end;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    // Sets axis to the channel with the widest range in the box, with ties going to the lower
    // axis, and returns that range times the square root of the box's pixel count. For example, a
    // range of 40 over 100 pixels gives 400.
    auto spread = [&](const Box &box, int &axis) {
        int best = -1;
        for (int a = 0; a < 3; ++a) {
            int lo = 255, hi = 0;
            for (size_t k = box.begin; k < box.end; ++k) {
                lo = std::min(lo, channel(colours[k].colour, a));
                hi = std::max(hi, channel(colours[k].colour, a));
            }
            if (hi - lo > best) {
                best = hi - lo;
                axis = a;
            }
        }
        long weight = 0;
        for (size_t k = box.begin; k < box.end; ++k)
            weight += colours[k].count;
        return double(best) * std::sqrt(double(weight));
    };
    while (boxes.size() < entries) {
        size_t pick = 0;
        int axis = 0;
        double widest = -1;
        for (size_t b = 0; b < boxes.size(); ++b) {
            // A box of one colour cannot be split.
            if (boxes[b].end - boxes[b].begin < 2)
                continue;
            int a = 0;
            const double s = spread(boxes[b], a);
            if (s > widest) {
                widest = s;
                pick = b;
                axis = a;
            }
        }
        // When no splittable box has any spread, the loop stops early and the palette has fewer
        // entries than asked for.
        if (widest <= 0)
            break;
        Box box = boxes[pick];
        // Boxes are disjoint contiguous ranges of colours, so sorting one box's range leaves the
        // others intact.
        std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end),
                  [axis](const Weighted &l, const Weighted &r) {
                      return channel(l.colour, axis) < channel(r.colour, axis);
                  });
        long total = 0;
        for (size_t k = box.begin; k < box.end; ++k)
            total += colours[k].count;
        long running = 0;
        size_t split = box.begin + 1;
        // Splits just after the colour at which the running count first reaches half the total.
        // The loop stops at end - 1, so both halves keep at least one colour. With counts 1, 1, 5,
        // 1 (total 8), the running count reaches 7 at the third colour, so the split falls after
        // it, giving 3 colours and 1.
        for (size_t k = box.begin; k < box.end - 1; ++k) {
            running += colours[k].count;
            split = k + 1;
            if (running * 2 >= total)
                break;
        }
        boxes[pick] = {box.begin, split};
        boxes.push_back({split, box.end});
    }
    std::vector<QRgb> palette;
    for (const Box &box : boxes) {
        double r = 0, g = 0, b = 0, w = 0;
        for (size_t k = box.begin; k < box.end; ++k) {
            const double c = colours[k].count;
            r += qRed(colours[k].colour) * c;
            g += qGreen(colours[k].colour) * c;
            b += qBlue(colours[k].colour) * c;
            w += c;
        }
        // w is never 0, because every box holds at least one colour and every histogram count is
        // at least 1.
        palette.push_back(qRgb(int(r / w + 0.5), int(g / w + 0.5), int(b / w + 0.5)));
    }
    return palette;
}

int nearest(const std::vector<QRgb> &palette, QRgb c)
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (size_t k = 0; k < palette.size(); ++k) {
        const int dr = qRed(c) - qRed(palette[k]);
        const int dg = qGreen(c) - qGreen(palette[k]);
        const int db = qBlue(c) - qBlue(palette[k]);
        // A weighted squared distance that counts green most and blue least; the first entry wins
        // a tie. Its largest value, 9 * 255 * 255, fits an int.
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = int(k);
        }
    }
    return best;
}

// giflib's output callback. UserData is the QByteArray passed to EGifOpen, and returning length
// reports every byte as written.
int appendBytes(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

// Lets an early throw close the giflib handle; the close's error is ignored there.
struct GifCloser {
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

} // namespace

QByteArray encodeGif(const QImage &source)
{
    // Converting to RGB32 lets each scanline be read as QRgb values.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();

    QHash<QRgb, int> histogram;
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            ++histogram[line[x] | 0xFF000000u];
    }
    std::vector<Weighted> colours;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        colours.push_back({it.key(), it.value()});
    // QHash order is not fixed, so sorting by value makes the palette, and the median cut's input,
    // the same on every run.
    std::sort(colours.begin(), colours.end(),
              [](const Weighted &l, const Weighted &r) { return l.colour < r.colour; });

    std::vector<QRgb> palette;
    if (colours.size() <= 256) {
        for (const Weighted &w : colours)
            palette.push_back(w.colour);
    } else {
        palette = medianCut(colours, 256);
    }
    QHash<QRgb, uint8_t> lookup;
    // On the exact path, each colour's nearest entry is itself at distance 0.
    for (const Weighted &w : colours)
        lookup.insert(w.colour, uint8_t(nearest(palette, w.colour)));

    // A GIF colour table holds a power of two entries, at least 2. bits is the smallest such size
    // that fits the palette: 5 colours give bits 3 and 8 entries, the last 3 black.
    int bits = 1;
    while ((size_t(1) << bits) < palette.size())
        ++bits;
    std::vector<GifColorType> entries(size_t(1) << bits, GifColorType{0, 0, 0});
    for (size_t k = 0; k < palette.size(); ++k)
        entries[k] = {GifByteType(qRed(palette[k])), GifByteType(qGreen(palette[k])),
                      GifByteType(qBlue(palette[k]))};

    QByteArray bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, appendBytes, &error));
    if (!gif)
        throw std::runtime_error(std::string("cannot encode a GIF: ") + GifErrorString(error));
    ColorMapObject *map = GifMakeMapObject(1 << bits, entries.data());
    // The && chain stops at the first failure, so a null map skips both descriptor calls.
    const bool ok = map != nullptr &&
                    EGifPutScreenDesc(gif.get(), width, height, bits, 0, map) == GIF_OK &&
                    EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_OK;
    GifFreeMapObject(map);
    if (!ok)
        throw std::runtime_error(std::string("cannot encode a GIF: ") + GifErrorString(gif->Error));
    std::vector<GifPixelType> row(size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            row[size_t(x)] = lookup.value(line[x] | 0xFF000000u);
        if (EGifPutLine(gif.get(), row.data(), width) != GIF_OK)
            throw std::runtime_error(std::string("cannot encode a GIF: ") +
                                     GifErrorString(gif->Error));
    }
    // Releasing first keeps the deleter from closing the handle a second time, and lets the
    // close's result be checked.
    GifFileType *raw = gif.release();
    if (EGifCloseFile(raw, &error) != GIF_OK)
        throw std::runtime_error(std::string("cannot finish a GIF: ") + GifErrorString(error));
    // The close writes the rest of the file, so the bytes are complete only after it succeeds.
    return bytes;
}

void writeGif(const QImage &image, const QString &path)
{
    writeIfChanged(path, encodeGif(image));
}
