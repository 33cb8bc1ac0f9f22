#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <chrono>

#include "ui/NetworkWatch.h"

class QTimer;

namespace rousebeam {

// The line under the buttons: whether the machine shown is awake, and what became of its wake.
// Screen readers hear each new finding once; the seconds counted while a wake is followed
// change only what is drawn.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    void ShowNothing();
    void ShowSeen(const QString& name, const MachineSeen& seen);
    // "waiting for NAME…", counting the seconds from now.
    void StartFollowing(const QString& name);
    // Where the wake went and its warnings, above the count.
    void ShowWake(const WakeSeen& seen);
    void ShowAwakeAfter(const QString& name, const MachineSeen& seen, std::chrono::seconds after);
    void ShowUnanswered(const QString& name);
    // Whether a wake is being followed: checks of the machine then show nothing of their own.
    bool Following() const;
    void EndFollowing();

    // The texts, in the user's language; the window's tests read them too.
    static QString SeenText(const QString& name, const MachineSeen& seen);
    static QString WakeText(const WakeSeen& seen);
    static QString WaitingText(const QString& name);

signals:
    // The text now needs another height.
    void textChanged();

private:
    void SetTexts(const QString& shown, const QString& announced);
    void CountSecond();

    QTimer* seconds_ = nullptr;
    QElapsedTimer waitingSince_;
    QString wakeLines_;
    QString wakeResult_;  // of the last wake followed to its end
    QString waitingFor_;
};

}  // namespace rousebeam
