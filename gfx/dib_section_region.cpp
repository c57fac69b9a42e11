/*
 * Holds one outline region and the windows it was applied to, and moves the region to and from
 * outline files, byte blocks and raw-data resources. Loaders hand their bytes to LoadFromData,
 * which calls Destroy before parsing, so the old windows lose their outline first; Save goes back
 * out through regionData and writeWholeFile. Window queries first purge list entries whose object
 * was destroyed, so counts and 1-based indexes cover live windows only.
 */
#include "gfx/dib_section_region.h"

#include "gfx/region_data.h"
#include "platform/error.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace
{
// Raw-data resources. The program's own live in its Qt resources under ":/rcdata/"; a library
// file is a binary Qt resource file (made with rcc -binary) with the same layout, mapped under a
// root of its own for the time of one look-up. A numeric ID is the name "#" + its digits.
const QString kResourceFolder = QStringLiteral("rcdata/");

// Text that parses as an integer after trimming becomes "#" plus its plain digits, so " 007" and 7
// both give "#7"; any other text is used untrimmed.
QString resourceName(const QVariant &vID)
{
    const QString text = vID.toString();
    bool numeric = false;
    const qlonglong number = text.trimmed().toLongLong(&numeric);
    return numeric ? QStringLiteral("#") + QString::number(number) : text;
}

// Reads in 64 KiB chunks until read returns 0, retrying interrupted reads; errno is saved before
// close can change it.
QByteArray readWholeFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fileError(errno, path, regionErrorSource());
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw fileError(error, path, regionErrorSource());
        }
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    ::close(fd);
    return bytes;
}

// Loops because write may take fewer bytes than asked: 100 taken of 300 leaves 200 for the next
// call. A failing close is raised too, since it can report a late write error.
void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData()); // a file that cannot be deleted shows up when it is opened
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw fileError(errno, path, regionErrorSource());
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw fileError(error, path, regionErrorSource());
        }
        done += put;
    }
    if (::close(fd) != 0)
        throw fileError(errno, path, regionErrorSource());
}
} // namespace

QString regionErrorSource()
{
    return programName() + QStringLiteral(".cDIBSectionRegion");
}

cDIBSectionRegion::~cDIBSectionRegion()
{
    Destroy();
}

// Const so that read-only queries can tidy the mutable list; a QPointer turns null when its object
// is destroyed.
void cDIBSectionRegion::dropDestroyedWindows() const
{
    m_windows.removeIf([](const QPointer<QObject> &w) { return w.isNull(); });
}

// 0 means null or not listed, so found positions start at 1; callers subtract 1 to index.
int cDIBSectionRegion::WindowIndex(const QObject *hWnd) const
{
    dropDestroyedWindows();
    if (hWnd == nullptr)
        return 0;
    for (qsizetype i = 0; i < m_windows.size(); ++i) {
        if (m_windows[i].data() == hWnd)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool cDIBSectionRegion::Applied(const QObject *hWnd) const
{
    return WindowIndex(hWnd) != 0;
}

int cDIBSectionRegion::AppliedToCount() const
{
    dropDestroyedWindows();
    return static_cast<int>(m_windows.size());
}

QObject *cDIBSectionRegion::hWndForIndex(int lIndex) const
{
    dropDestroyedWindows();
    if (lIndex < 1 || lIndex > m_windows.size())
        raiseError(kErrSubscript, regionErrorSource(), QStringLiteral("Subscript out of range"));
    return m_windows[lIndex - 1].data();
}

// Goes through the pointer that setApplied sets, so this file needs no widget code; the list is
// emptied even when no pointer was set.
void cDIBSectionRegion::RemoveFromAll()
{
    dropDestroyedWindows();
    for (const QPointer<QObject> &window : std::as_const(m_windows)) {
        if (!window.isNull() && s_removeOutline != nullptr)
            s_removeOutline(window.data());
    }
    m_windows.clear();
}

void cDIBSectionRegion::Destroy()
{
    RemoveFromAll();
    m_region.reset();
}

// The size limit in numbers: 134,217,726 rectangles need 32 + 16 × 134,217,726 = 2,147,483,648
// bytes, one past the 32-bit maximum, and raise.
bool cDIBSectionRegion::Save(const QString &sPath)
{
    if (!m_region)
        raiseError(kErrNoRegion, regionErrorSource(), QStringLiteral("No region to save"));
    // The block's length is a 32-bit number in the format; a region too big for it has none.
    if (kRegionHeaderSize + static_cast<std::int64_t>(kRegionRectSize) * m_region->rectCount() >
        std::numeric_limits<std::int32_t>::max())
        raiseError(kErrNoSize, regionErrorSource(),
                   QStringLiteral("Unable to determine size of region"));
    const std::optional<QByteArray> block = regionData(*m_region);
    if (!block)
        raiseError(kErrNoData, regionErrorSource(), QStringLiteral("Unable to get region data"));
    writeWholeFile(sPath, *block);
    return true;
}

// The file is read before Destroy, so an unreadable or empty file raises and leaves the old region
// and windows in place.
bool cDIBSectionRegion::LoadFromFile(const QString &sFileName)
{
    const QByteArray bytes = readWholeFile(sFileName);
    if (bytes.isEmpty()) // a buffer of no bytes cannot be made
        raiseError(kErrSubscript, regionErrorSource(), QStringLiteral("Subscript out of range"));
    return LoadFromData(bytes);
}

// Destroy runs even when the bytes form no region, so a failed parse leaves no region and an empty
// window list.
bool cDIBSectionRegion::LoadFromData(const QByteArray &bytes)
{
    Destroy();
    m_region = regionFromData(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return m_region.has_value();
}

bool cDIBSectionRegion::LoadFromResource(const QVariant &vID, const QString &sDLL)
{
    const QString name = resourceName(vID);
    const QString id = vID.toString();
    if (sDLL.isEmpty()) {
        QFile resource(QStringLiteral(":/") + kResourceFolder + name);
        // A missing resource forms no region, like any other data that is not one.
        return LoadFromData(resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray());
    }

    // Each call mounts the library at its own root, e.g. "/maplore-library-0" then
    // "/maplore-library-1", so overlapping look-ups never share one.
    static QAtomicInt libraryCounter;
    const QString root =
        QStringLiteral("/maplore-library-%1").arg(libraryCounter.fetchAndAddOrdered(1));
    if (!QFileInfo(sDLL).isFile() || !QResource::registerResource(sDLL, root))
        raiseError(kErrNoLibrary, regionErrorSource(),
                   QStringLiteral("Can't open DLL for Resource Access"));
    const QString path = QStringLiteral(":") + root + u'/' + kResourceFolder + name;
    const QFileInfo info(path);
    QByteArray bytes;
    // 1 means the entry is missing, 2 that it is a directory or will not open; raising waits until
    // the library is unregistered, so the mount does not outlive the call.
    int error = 0;
    if (!info.exists()) {
        error = 1;
    } else {
        QFile resource(path);
        if (info.isDir() || !resource.open(QIODevice::ReadOnly))
            error = 2;
        else
            bytes = resource.readAll();
    }
    QResource::unregisterResource(sDLL, root);
    if (error == 1)
        raiseError(kErrNoResource, regionErrorSource(),
                   QStringLiteral("Resource with ID ") + id +
                       QStringLiteral(" could not be found"));
    if (error == 2)
        raiseError(kErrNoResource, regionErrorSource(),
                   QStringLiteral("Cannot access data for resource with ID ") + id);
    // An empty resource returns false before LoadFromData, so unlike a malformed one it keeps the
    // current region.
    if (bytes.isEmpty())
        return false;
    return LoadFromData(bytes);
}
