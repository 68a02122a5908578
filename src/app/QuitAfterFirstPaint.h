// The start-up benchmark times a window program to its first painted window: this
// filter, installed on the window, ends the program right after that paint, without
// tidying up (nothing is saved). The benchmark's bare baseline window uses it too.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace tarnwick {

class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            // Once the paint is done: the time to the shown window is what is measured,
            // not the tidying up after it.
            QTimer::singleShot(0, qApp, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
            watched->removeEventFilter(this);
        }
        return false;
    }
};

}  // namespace tarnwick
