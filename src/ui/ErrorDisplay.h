#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "common/FullStop.h"

namespace rousebeam {

// The message of the exception being handled; call only inside a catch block.
std::string CurrentExceptionMessage();

// Shows `message` (in the user's language where the window knows it, full-stop rule
// applied) in the error box: captioned with the
// application title, error icon, one OK button, owned by the active window and
// modal to the program. Returns when the user has dismissed it; shows nothing once a
// termination signal has asked the program to end.
void ShowErrorMessage(std::string_view message);

// Shows the exception being handled in the error box; call only inside a catch block.
void ShowCurrentException() noexcept;

// Runs `handler`; whatever it throws is shown in the error box and goes no further,
// so no exception ever unwinds through Qt's frames.
template <class Handler>
void Guarded(Handler&& handler) noexcept {
    try {
        std::invoke(std::forward<Handler>(handler));
    } catch (...) {
        ShowCurrentException();
    }
}

// Connects `signal` to the handler `method` of `receiver`, guarded where Qt calls it.
// The handler takes no arguments: it reads what it needs from its controls.
// When `receiver` owns `sender`, as a window its buttons, the sender is the connection's
// context: the connection still ends no later than the receiver, and screen readers are not told
// that every button "controls" the whole window (Qt reports the receivers of a button's click).
template <class Sender, class Signal, class Receiver>
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*method)()) {
    const QObject* context = receiver;
    for (const QObject* owner = sender->parent(); owner != nullptr; owner = owner->parent()) {
        if (owner == receiver) {
            context = sender;
            break;
        }
    }
    return QObject::connect(sender, signal, context,
                            [receiver, method] { Guarded([&] { (receiver->*method)(); }); });
}

}  // namespace rousebeam
