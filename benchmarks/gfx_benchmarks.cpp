// Outlines from pictures, resampling and loading the board's outlines, each next to Qt's own
// way of doing the same job on the same picture.
#include "gfx/dib_section.h"
#include "gfx/dib_section_region.h"
#include "gfx/outline_from_bitmap.h"

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace
{
// The transparent colour as Qt writes it; qRgb also sets the alpha byte to 0xFF.
const QRgb kMagenta = qRgb(255, 0, 255);
// The same red, green and blue without the alpha byte; this form is what cDIBSectionRegion::Create
// is given.
constexpr std::uint32_t kMagentaValue = 0xFF00FF;

// A large filled outline with lakes and islands on the transparent colour, no anti-aliasing.
QImage outlinePicture(int size)
{
    // Every pixel starts as the transparent colour, so only what is painted below ends up inside
    // the outline.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kMagenta);
    QPainter p(&image);
    // No pen and no antialiasing hint, so edges stay hard and every pixel is either exactly the
    // transparent colour or not.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 140, 60));
    QPolygonF coast;
    // The fixed seed gives the same picture on every run, so our conversion and Qt's are timed on
    // identical pixels.
    std::mt19937 random(11);
    for (int i = 0; i < 720; ++i) {
        // The 720 steps of pi/360 go once round the circle, from 0 to just under 2 pi.
        const double a = i * M_PI / 360.0;
        // With seven lobes of plus or minus 0.06 and up to 0.0099 of jitter, the radius stays
        // between 0.32 and 0.4499 of the size. At 4096 that is about 1311 to 1843 pixels, inside
        // the half width of 2048.
        const double r = size * (0.38 + 0.06 * std::sin(7 * a) + 0.01 * (random() % 100) / 100.0);
        coast << QPointF(size / 2.0 + r * std::cos(a), size / 2.0 + r * std::sin(a));
    }
    p.drawPolygon(coast);
    for (int i = 0; i < 40; ++i) {
        // Centres fall in the middle half of the picture, and radii range from 0.01 to 0.04 of the
        // size.
        const double cx = size * (0.25 + 0.5 * (random() % 1000) / 1000.0);
        const double cy = size * (0.25 + 0.5 * (random() % 1000) / 1000.0);
        const double r = size * (0.01 + 0.03 * (random() % 1000) / 1000.0);
        // The lake is painted in the transparent colour, which cuts a hole in the outline. The
        // island then refills 0.3 of its radius, so the brush must be set again on each pass.
        p.setBrush(QColor(kMagenta));
        p.drawEllipse(QPointF(cx, cy), r, r * 0.7);
        p.setBrush(QColor(200, 180, 20));
        p.drawEllipse(QPointF(cx, cy), r * 0.3, r * 0.3);
    }
    return image;
}

// Each pixel the transparent colour or another, at random.
QImage noisePicture(int size)
{
    // With independent random pixels, the outline breaks into very many tiny rectangles, which is
    // the hard case for both conversions.
    QImage image(size, size, QImage::Format_RGB32);
    std::mt19937 random(5);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, random() & 1 ? kMagenta : qRgb(20, 90, 200));
    return image;
}

// This picture has no transparent pixels. Its red channel carries up to 15 of jitter and wraps at
// 256, so resampling has detail to work through.
QImage photoPicture(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    std::mt19937 random(3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, qRgb((x + random() % 16) & 255, (y * 3) & 255, (x ^ y) & 255));
    return image;
}

// Qt's own path: the mask of the colour, as a bitmap, to a region. With MaskInColor the pixels
// of the colour are the bitmap's clear ones, so the region is every other pixel, as ours.
QRegion qtMaskRegion(const QImage &picture)
{
    return QRegion(QBitmap::fromImage(picture.createMaskFromColor(kMagenta, Qt::MaskInColor)));
}

void outlineOurs(benchmark::State &state, const QImage &picture)
{
    // The picture is converted once, outside the timing, and a first Create builds an outline to
    // check against Qt's.
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    cDIBSectionRegion region;
    region.Create(dib, kMagentaValue);
    // The same pixels; Qt's conversion may leave a few equal bands unjoined, so it can count
    // more rectangles than the canonical form ours gives.
    const QRegion qt = qtMaskRegion(picture);
    // The XOR of the two regions is empty only when both cover the same pixels; rectangle counts
    // are not compared.
    if (!(*region.region() ^ qt).isEmpty()) {
        state.SkipWithError("the two outlines differ");
        return;
    }
    // Only building the outline from the prepared DIB is timed.
    for (auto _ : state) {
        region.Create(dib, kMagentaValue);
        benchmark::DoNotOptimize(region.region()->rectCount());
    }
    // This is the rectangle count of the last build, reported next to Qt's.
    state.counters["rects"] = region.region()->rectCount();
}

void outlineQt(benchmark::State &state, const QImage &picture)
{
    int rects = 0;
    // Each pass times Qt's whole chain: the mask image, the bitmap and the region.
    for (auto _ : state) {
        const QRegion r = qtMaskRegion(picture);
        rects = r.rectCount();
        benchmark::DoNotOptimize(rects);
    }
    state.counters["rects"] = rects;
}

void BM_Outline_Shape4096_Create(benchmark::State &s)
{
    outlineOurs(s, outlinePicture(4096));
}
void BM_Outline_Shape4096_QtMask(benchmark::State &s)
{
    outlineQt(s, outlinePicture(4096));
}
void BM_Outline_Noise1024_Create(benchmark::State &s)
{
    outlineOurs(s, noisePicture(1024));
}
void BM_Outline_Noise1024_QtMask(benchmark::State &s)
{
    outlineQt(s, noisePicture(1024));
}
BENCHMARK(BM_Outline_Shape4096_Create)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Outline_Shape4096_QtMask)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Outline_Noise1024_Create)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Outline_Noise1024_QtMask)->Unit(benchmark::kMillisecond)->UseRealTime();

void megapixels(benchmark::State &state, int w, int h)
{
    // kIsRate divides by the elapsed time, so this reports output megapixels per second. For
    // example, 1600 by 1200 adds 1.92 per iteration.
    state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(w) * h *
                                                     static_cast<double>(state.iterations()) / 1e6,
                                                 benchmark::Counter::kIsRate);
}

void BM_Resample(benchmark::State &state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    cDIBSection dib;
    // The source is always the 1024 square picture, so 1600 by 1200 enlarges it and 300 by 300
    // shrinks it.
    dib.CreateFromPicture(photoPicture(1024));
    for (auto _ : state) {
        auto out = dib.Resample(h, w);
        benchmark::DoNotOptimize(out->DIBSectionBitsPtr());
    }
    megapixels(state, w, h);
}

// Qt's smooth scaling, on its fastest format and on the same byte layout as ours.
void BM_QtScaledSmooth(benchmark::State &state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // A third argument of 1 selects BGR888, three bytes a pixel; 0 selects RGB32. The label keeps
    // the two rows apart.
    const QImage picture = photoPicture(1024).convertToFormat(
        state.range(2) ? QImage::Format_BGR888 : QImage::Format_RGB32);
    state.SetLabel(state.range(2) ? "BGR888" : "RGB32");
    for (auto _ : state) {
        const QImage out = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(out.constBits());
    }
    megapixels(state, w, h);
}
BENCHMARK(BM_Resample)
    ->Args({1600, 1200})
    ->Args({300, 300})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_QtScaledSmooth)
    ->Args({1600, 1200, 0})
    ->Args({1600, 1200, 1})
    ->Args({300, 300, 0})
    ->Args({300, 300, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The board's fourteen outlines: the built program folder's when the art is there, else
// outlines of the same sizes made here from drawn shapes.
QStringList boardOutlines(QTemporaryDir &scratch, QString &from)
{
    QStringList files;
    // The environment variable overrides the folder built into the program.
    const QDir dir(
        qEnvironmentVariable("MAPLORE_OUTLINE_DIR", QStringLiteral(MAPLORE_OUTLINE_DIR)));
    for (int i = 0; i < 13; ++i)
        files << dir.filePath(QStringLiteral("%1.rgn").arg(i));
    files << dir.filePath(QStringLiteral("star.rgn"));
    bool present = true;
    // A missing file has size 0, so any missing or short file sends all fourteen to the drawn
    // shapes.
    for (const QString &f : files)
        present = present && QFileInfo(f).size() >= 32;
    if (present) {
        from = dir.path();
        return files;
    }
    from = QStringLiteral("drawn shapes");
    files.clear();
    for (int i = 0; i < 14; ++i) {
        // Thirteen outlines are 430 by 330 and the last is 10 by 9, each cut from the top-left
        // corner of one 430 picture.
        const QSize size = i < 13 ? QSize(430, 330) : QSize(10, 9);
        QImage picture = outlinePicture(430).copy(0, 0, size.width(), size.height());
        cDIBSection dib;
        dib.CreateFromPicture(picture);
        cDIBSectionRegion region;
        region.Create(dib, kMagentaValue);
        files << scratch.filePath(QStringLiteral("%1.rgn").arg(i));
        // The saved files live in the caller's temporary folder and vanish when that folder is
        // destroyed.
        region.Save(files.back());
    }
    return files;
}

void BM_LoadAndApplyBoardOutlines(benchmark::State &state)
{
    // The scratch folder must outlive the loop, because the drawn outlines' files are inside it.
    QTemporaryDir scratch;
    QString from;
    const QStringList files = boardOutlines(scratch, from);
    // There is one child widget per file, all at the origin at the outlines' 430 by 330, and the
    // board is shown before the loop starts.
    QWidget board;
    board.resize(640, 480);
    std::vector<QWidget *> pictures;
    for (int i = 0; i < files.size(); ++i) {
        pictures.push_back(new QWidget(&board));
        pictures.back()->setGeometry(0, 0, 430, 330);
    }
    board.show();
    for (auto _ : state) {
        std::vector<std::unique_ptr<cDIBSectionRegion>> regions;
        for (int i = 0; i < files.size(); ++i) {
            regions.push_back(std::make_unique<cDIBSectionRegion>());
            // A file that fails to load leaves its widget without an outline, but it still counts
            // in the per-file figure.
            if (regions.back()->LoadFromFile(files[i]))
                regions.back()->setApplied(pictures[static_cast<std::size_t>(i)], true);
        }
        benchmark::DoNotOptimize(regions.data());
        // Destroying the regions is left out of the timing.
        state.PauseTiming();
        regions.clear(); // takes the outlines off again
        state.ResumeTiming();
    }
    state.SetLabel(from.toStdString());
    // kIsRate with kInvert turns files per second into seconds per file.
    state.counters["per file"] = benchmark::Counter(
        static_cast<double>(files.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadAndApplyBoardOutlines)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    // Offscreen rendering lets the widgets run without a display; a platform the user has set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // An unknown argument ends the program with 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
