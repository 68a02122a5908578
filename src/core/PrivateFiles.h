#pragma once

#include <QString>

namespace tarnwick {

// The program's files hold the account's e-mail, its texts and its numbers: they
// are for their owner alone, whatever the umask says (folders 0700, files 0600).
namespace PrivateFiles {

// From now on files and folders this process creates get no rights for the group
// or others, unless it asks for them. Called first thing by the programs.
void restrictNewFiles();

// Creates the folder (and its parents) when it is missing, and takes the group's
// and others' rights away from it. False when it cannot be created.
bool makeFolder(const QString &path);

// Makes sure a database file exists and is its owner's alone before a database
// library opens it (SQLite gives its -wal and -shm files the database file's
// rights); an existing file, or its -wal and -shm companions, loses the group's
// and others' rights, set by path: no descriptor of an existing database is
// opened, so no lock of a connection this process holds on it is lost. False when
// the file cannot be created.
bool prepareDatabase(const QString &path);

}  // namespace PrivateFiles
}  // namespace tarnwick
