#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <type_traits>

namespace tarnwick {

// A window's control by its name, as a user-interface test reaches it from
// outside the window (the controls are the window's own).
inline QObject *asWindow(QObject *window) {
    return window;
}
template <typename W>
QObject *asWindow(const std::unique_ptr<W> &window) {
    return window.get();
}
template <typename W>
requires std::is_base_of_v<QObject, W> QObject *asWindow(W &window) {
    return &window;
}

template <typename T, typename W>
T *ctl(W &&window, const char *name) {
    QObject *w = asWindow(window);
    T *control = w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    Q_ASSERT_X(control, "ctl", name);
    return control;
}

}  // namespace tarnwick
