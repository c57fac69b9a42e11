// The part of the region object that touches widgets: giving a window its outline.
#include "gfx/dib_section_region.h"

#include <QWidget>

namespace
{
// QWidget::setMask with an empty region means "no mask". A window whose outline is empty must
// show and take nothing, so it gets a one-pixel mask that lies outside its own rectangle.
const QRegion kNothingVisible(-1, -1, 1, 1);

void giveOutline(QObject *window, const std::optional<QRegion> &region)
{
    auto *widget = qobject_cast<QWidget *>(window);
    if (widget == nullptr)
        return;
    if (!region)
        widget->clearMask();
    else if (region->isEmpty())
        widget->setMask(kNothingVisible);
    else
        widget->setMask(*region);
    widget->update();
}

void removeOutline(QObject *window)
{
    giveOutline(window, std::nullopt);
}
} // namespace

void cDIBSectionRegion::setApplied(QObject *hWnd, bool bState)
{
    if (hWnd == nullptr)
        return;
    s_removeOutline = &removeOutline;
    const int i = WindowIndex(hWnd);
    if (bState) {
        if (i == 0)
            m_windows.append(QPointer<QObject>(hWnd));
        giveOutline(hWnd, m_region);
        return;
    }
    giveOutline(hWnd, std::nullopt);
    if (i != 0)
        m_windows.removeAt(i - 1);
}
