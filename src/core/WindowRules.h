#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include "core/AppState.h"

namespace tarnwick {

// Small rules of the main window's life: the tray icon record and the
// always-on-top switch.
namespace WindowRules {

// The tray icon's tip is the caption cut or filled out with blanks to this width.
inline constexpr int kTipWidth = 64;

// The record describing the tray icon, filled once at start-up.
TrayIconRecord trayIconRecord(quintptr window, quintptr icon, const QString &caption);

// The tip as the tray shows it: the record's tip without the blanks that fill it out.
QString shownTip(const TrayIconRecord &record);

// The always-on-top label holds the state: "On Top Most" while the window stacks
// normally (a click makes it top-most), "No Top Most" while it is top-most.
inline const QString kMakeTopMost = QStringLiteral("On Top Most");
inline const QString kMakeNormal = QStringLiteral("No Top Most");

struct TopMostSwitch {
    QString caption;  // the label's new caption
    bool topMost = false;
};
TopMostSwitch clickTopMost(const QString &caption);

// Where a window goes when it is centred: in the middle of the screen's free area
// (without panels and docks). A window larger than that area shrinks to it, as far
// as its smallest size allows; one that still does not fit keeps its top left corner,
// with the title and the menu bar, on the screen. frame: the window with its frame;
// frameMinimum: its smallest size with the frame. The result is the frame's place.
QRect centredPlace(const QRect &available, const QSize &frame, const QSize &frameMinimum);

}  // namespace WindowRules
}  // namespace tarnwick
