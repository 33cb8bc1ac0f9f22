#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace rousebeam {

// The text the error box shows: a "." is added when the message is not empty
// and its last byte, read unsigned, sorts after ".".
std::string WithFullStop(std::string_view message);

// The message of the exception being handled; call only inside a catch block.
std::string CurrentExceptionMessage();

// Shows `message` (full-stop rule applied) in the error box: captioned with the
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
template <class Sender, class Signal, class Receiver>
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*method)()) {
    return QObject::connect(sender, signal, receiver,
                            [receiver, method] { Guarded([&] { (receiver->*method)(); }); });
}

}  // namespace rousebeam
