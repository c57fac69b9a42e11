#pragma once

#include "game/map_colors.h"

#include <QColor>
#include <QFont>

// The colours and fonts the pictures share.
namespace art
{

inline const QColor kWater = toQColor(kMapWater);
inline const QColor kGraticule{0x6e, 0x9d, 0xd3};
inline const QColor kShore{0x2c, 0x58, 0x8c};
inline const QColor kNeighbourLand{0x4a, 0x4f, 0x47};
inline const QColor kProvinceLand{0xdc, 0xdc, 0xd6};
inline const QColor kUncoveredLand{0x96, 0x96, 0x8e};
inline const QColor kProvinceBorder{0x3a, 0x3a, 0x3a};
inline const QColor kCountryBorder{0x24, 0x24, 0x24};

inline const QColor kRaised{0xe8, 0xb8, 0x4e};

// Right and wrong: bluish green and vermilion tell apart for every kind of colour vision, and
// the tick and the cross tell apart without colour at all.
inline const QColor kRightFace{0x00, 0x9e, 0x73};
inline const QColor kWrongFace{0xd5, 0x5e, 0x00};
inline const QColor kPlainFace{0xee, 0xec, 0xe4};

inline const QColor kMenuBlue{0x48, 0x7c, 0xd0};
inline const QColor kFrameBlue{0x4f, 0x57, 0xbf};
inline const QColor kBoardBlue = toQColor(::kBoardBlue);
inline const QColor kStripPurple{80, 60, 80};

inline const QColor kLedOn{0xff, 0x3a, 0x2a};
inline const QColor kLedOff{0x34, 0x0c, 0x0a};

inline QFont sans(double pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(int(pixelSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

inline QFont narrow(double pixelSize, bool bold = false)
{
    QFont font = sans(pixelSize, bold);
    font.setFamily(QStringLiteral("Liberation Sans Narrow"));
    return font;
}

} // namespace art
