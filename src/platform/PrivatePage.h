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
    explicit PrivatePages(QObject *parent = nullptr, int keepMs = 120000);
    ~PrivatePages() override;

    // Writes the forwarding file for url; returns its file:// address, or an
    // empty text when no file could be written.
    QString write(const QString &url);

    // Files written and not yet removed.
    const QStringList &files() const { return files_; }

    // The folder for the files: the user's private runtime folder when there is
    // one, otherwise the temporary folder.
    static QString folder();

private:
    void remove(const QString &path);

    int keepMs_;
    QStringList files_;
};

}  // namespace tarnwick
