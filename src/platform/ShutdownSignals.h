#pragma once

#include <QObject>

class QSocketNotifier;

namespace tarnwick {

// Turns the requests to end the program that do not come through its window
// into one signal on the user-interface thread: SIGTERM (a logout, systemctl,
// kill), SIGHUP (the terminal or session went away), SIGINT (Ctrl+C in a
// terminal) and the session manager's end of the session. One instance at a
// time; the signals' former handlers come back when it goes.
class ShutdownSignals : public QObject {
    Q_OBJECT

public:
    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

    // The session manager asks the program to save before the session ends.
    void sessionEnding();

signals:
    // Run the same shut-down as closing the main window. `reason` names what asked.
    void shutdownRequested(const QString &reason);

private:
    void readSignal();
    QSocketNotifier *notifier_ = nullptr;
};

}  // namespace tarnwick
