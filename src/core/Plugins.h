#pragma once

#include <QObject>
#include <QString>

namespace tarnwick::Plugins {

// The one way this program opens a library late: a plugin of its own, behind a C++
// interface, opened the first time something needs it (the transfers, the numbering
// plans), so that a start that never needs it does not load it and what it links.
//
// Plugins are looked for in the program's plugin folder: beside the program in a
// build tree, lib/<triplet>/tarnwick/ once installed; never in the current folder.

// A plugin as opening it went: its one object, or why it cannot be used, naming the
// file looked for.
struct Opened {
    QObject *instance = nullptr;
    QString error;
};

// Opens the plugin file (e.g. "tarnwick-transfers.so") once and keeps it open; every
// later call gives the same answer.
Opened open(const QString &fileName);

// Why a plugin that opened is not the one asked for.
QString notOffered(const QString &fileName, const char *interfaceId);

// The plugin's object as the interface it offers; nullptr, with error set, when the
// plugin cannot be opened or does not offer that interface.
template <class Interface>
Interface *load(const QString &fileName, QString *error = nullptr) {
    const Opened opened = open(fileName);
    auto *found = qobject_cast<Interface *>(opened.instance);
    if (!found && error) {
        *error = opened.instance ? notOffered(fileName, qobject_interface_iid<Interface *>()) : opened.error;
    }
    return found;
}

}  // namespace tarnwick::Plugins
