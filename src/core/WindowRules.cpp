/*
 * Works out plain values for the main window: the tray icon record with its padded tip, the
 * caption and state after a click on the always-on-top label, and a centred frame rectangle. The
 * functions share no state; shownTip undoes the padding that trayIconRecord adds.
 */
#include "core/WindowRules.h"

namespace tarnwick::WindowRules {

TrayIconRecord trayIconRecord(quintptr window, quintptr icon, const QString &caption) {
    TrayIconRecord record;
    record.size = 88;
    record.window = window;
    record.id = 1;
    record.flags = 7;              // callback message, icon and tip are valid
    record.callbackMessage = 512;  // mouse events on the icon arrive as mouse moves
    record.icon = icon;
    record.tip = caption.leftJustified(kTipWidth, QLatin1Char(' '), true);
    return record;
}

QString shownTip(const TrayIconRecord &record) {
    qsizetype end = record.tip.size();
    while (end > 0 && record.tip.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return record.tip.left(end);
}

TopMostSwitch clickTopMost(const QString &caption) {
    if (caption == kMakeTopMost) {
        return {kMakeNormal, true};
    }
    return {kMakeTopMost, false};
}

QRect centredPlace(const QRect &available, const QSize &frame, const QSize &frameMinimum) {
    // The minimum is applied last, so it wins over the screen: for width 800 at x 0 and minimum
    // 900, left becomes -50 and qMax moves it back to 0.
    const QSize size = frame.boundedTo(available.size()).expandedTo(frameMinimum);
    const int left = available.x() + (available.width() - size.width()) / 2;
    const int top = available.y() + (available.height() - size.height()) / 2;
    return QRect(QPoint(qMax(left, available.x()), qMax(top, available.y())), size);
}

}  // namespace tarnwick::WindowRules
