#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace tarnwick {

// Hands a browser a page whose address holds a secret without putting the
// address on any command line (where every local user can read it): the address
// goes into a small HTML file, readable by its owner only, that sends the browser
// on to the page; the launcher is given that file. The files are removed after a
// while, and the rest when this object goes.
class PrivatePages : public QObject {
    Q_OBJECT

public:
    explicit PrivatePages(QObject *parent = nullptr, int keepMs = kDefaultKeepMs);
    ~PrivatePages() override;

    // Writes the forwarding file for url; returns its file:// address, or an
    // empty text when no file could be written.
    QString write(const QString &url);

    // Files written and not yet removed.
    const QStringList &files() const { return files_; }

    // The folder for the files: the user's private runtime folder when there is
    // one, otherwise a folder of ours in the temporary folder, its owner's alone
    // (0700); empty when no such folder can be had.
    static QString folder();

    // Removes the forwarding files older than keepMs that an earlier run left
    // behind (it crashed, or was killed, before its timers ran). Run at start.
    static void removeExpired(int keepMs = kDefaultKeepMs);

    static constexpr int kDefaultKeepMs = 120000;

private:
    void remove(const QString &path);

    int keepMs_;
    QStringList files_;
};

}  // namespace tarnwick
