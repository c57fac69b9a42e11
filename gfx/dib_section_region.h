#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>

class cDIBSection;

// One window outline: a region that decides which pixels of a window exist on screen and take
// clicks. It is built from a bitmap (Create) or read from an outline file, saved to one, and
// applied to any number of windows.
//
// A window is any QWidget, held as a QObject so this data class needs no widget code; a listed
// widget that is destroyed simply drops out of the list. setApplied touches widgets and is
// therefore defined in the window library; everything else is plain code the art generator uses
// without widgets.
//
// Errors are MapError values whose source is the program's name + ".cDIBSectionRegion".
class cDIBSectionRegion
{
public:
    static constexpr int kErrNoRegion = 26010;
    static constexpr int kErrNoSize = 26011;
    static constexpr int kErrNoData = 26012;
    static constexpr int kErrNoLibrary = 26013;
    static constexpr int kErrNoResource = 26014;

    cDIBSectionRegion() = default;
    ~cDIBSectionRegion();
    cDIBSectionRegion(const cDIBSectionRegion &) = delete;
    cDIBSectionRegion &operator=(const cDIBSectionRegion &) = delete;

    // True when hWnd is in the window list.
    bool Applied(const QObject *hWnd) const;
    // bState True: lists hWnd (once) and makes the region its outline; with no region held this
    // removes any outline. An empty region leaves nothing of the window visible or clickable.
    // bState False: removes hWnd's outline (listed or not) and takes it off the list.
    // A null hWnd is ignored.
    void setApplied(QObject *hWnd, bool bState);
    int AppliedToCount() const;
    // The window at 1-based position lIndex of the list; outside the list raises error 9.
    QObject *hWndForIndex(int lIndex) const;

    // Takes the region off every listed window and frees it.
    void Destroy();
    // The region of every pixel of cDib not of colour lTransColor (red in the low byte, then
    // green, then blue). The pixels are read in place.
    void Create(const cDIBSection &cDib, std::uint32_t lTransColor);
    // Writes the outline file; True on success, else raises (26010 with no region, or the
    // file-system error with its errno and the path).
    bool Save(const QString &sPath);
    // Replaces the region by the file's. False when the bytes form no region; a file-system
    // error raises with its errno and the path, an empty file raises error 9.
    bool LoadFromFile(const QString &sFileName);
    // Replaces the region by a raw-data resource (see the .cpp for where resources live).
    // vID is a number (looked up as "#" + its digits) or a name.
    bool LoadFromResource(const QVariant &vID, const QString &sDLL = QString());

    // The region held, if any (for drawing and tests).
    const std::optional<QRegion> &region() const { return m_region; }

private:
    int WindowIndex(const QObject *hWnd) const;
    void RemoveFromAll();
    bool LoadFromData(const QByteArray &bytes);
    void dropDestroyedWindows() const;

    std::optional<QRegion> m_region;
    mutable QList<QPointer<QObject>> m_windows;
    // Removes a window's outline; set by setApplied, the only way a window enters the list.
    static inline void (*s_removeOutline)(QObject *window) = nullptr;
};

// One outline per item of a map. A region never moves (the shapes it is applied to keep its
// address), so the list is one block made at the map's size.
using RegionList = std::unique_ptr<cDIBSectionRegion[]>;
inline RegionList makeRegionList(int count)
{
    return std::make_unique<cDIBSectionRegion[]>(static_cast<std::size_t>(count));
}

// The source of the region object's errors.
QString regionErrorSource();
