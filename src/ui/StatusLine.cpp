/*
 * Shows in one label whether the selected machine is awake and how its last wake went, with one
 * text drawn and one announced to screen readers. StartFollowing starts a one-second timer and a
 * waiting line; ShowWake puts where the wake went above that line, and CountSecond redraws the
 * elapsed seconds each tick without touching the accessible name. ShowAwakeAfter or ShowUnanswered
 * ends the following and keeps a result in wakeResult_, which ShowSeen keeps above later findings
 * until ShowNothing or the next StartFollowing clears it. Every change but the per-second redraw
 * goes through SetTexts, which emits textChanged only when something differs.
 */
#include "ui/StatusLine.h"

#include <QAccessible>
#include <QLocale>
#include <QTimer>

namespace rousebeam {
namespace {

using Reason = MachineSeen::Reason;

// The wording follows the kind of reply: an echo reply is a ping, an unreachable port or a TCP
// answer is a probe, anything else a plain answer.
QString AwakeText(const QString& name, const MachineSeen& seen) {
    using Evidence = net::StatusEvidence;
    const QString text =
        seen.proof == Evidence::kEchoReply
            ? StatusLine::tr("%1 is awake: %2 on %3 answered a ping %4 s ago.")
        : seen.proof == Evidence::kPortUnreachable || seen.proof == Evidence::kTcpAnswer
            ? StatusLine::tr("%1 is awake: %2 on %3 answered a probe %4 s ago.")
            : StatusLine::tr("%1 is awake: %2 on %3 answered %4 s ago.");
    // The count is taken as milliseconds: 2340 shows as "2.3", or "2,3" in a locale with a decimal
    // comma.
    const double seconds = static_cast<double>(seen.answeredAgo.count()) / 1000.0;
    return text.arg(name, seen.address, seen.interfaceName, QLocale().toString(seconds, 'f', 1));
}

// Why a check could not tell, and what would help.
QString CannotTellReason(const MachineSeen& seen) {
    // Each reason fills its %1 from a different MachineSeen field: address, router, interfaceName
    // or network.
    switch (seen.reason) {
        case Reason::kBroadcastBehindRouter:
            return StatusLine::tr(
                       "its Subnet %1 is a network behind the router %2; only a computer on that "
                       "network can see its machines.")
                .arg(seen.address, seen.router);
        case Reason::kOffLocalNetworks:
            return StatusLine::tr(
                       "its Subnet %1 is on none of this computer's networks; save the broadcast "
                       "address of the network it is on.")
                .arg(seen.address);
        case Reason::kNoRoute:
            return StatusLine::tr(
                       "there is no route to %1; check this computer's network connection.")
                .arg(seen.address);
        case Reason::kNameNotResolved:
            // A detail from the lookup, when there is one, is shown in parentheses.
            if (seen.detail.isEmpty()) {
                return StatusLine::tr(
                           "its Subnet %1 names no host that can be found; check the name, or "
                           "save an address.")
                    .arg(seen.address);
            }
            return StatusLine::tr(
                       "its Subnet %1 names no host that can be found (%2); check the name, or "
                       "save an address.")
                .arg(seen.address, seen.detail);
        case Reason::kNameTimedOut:
            return StatusLine::tr(
                       "its Subnet %1 did not resolve in time; it is asked again shortly.")
                .arg(seen.address);
        case Reason::kUndecided:
            return StatusLine::tr(
                       "this computer was still asking for it on %1; it is asked again shortly.")
                .arg(seen.interfaceName);
        case Reason::kInterfaceDown:
            return StatusLine::tr("the network interface %1 is down; connect it to its network.")
                .arg(seen.interfaceName);
        case Reason::kNotAsked:
        case Reason::kStopped:
            return StatusLine::tr("its network was not asked in time; it is asked again shortly.");
        case Reason::kIpv6Broadcast:
            return StatusLine::tr(
                       "its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; "
                       "save the broadcast address of its IPv4 network.")
                .arg(seen.address);
        case Reason::kNetworkTooLarge:
            return StatusLine::tr(
                       "its network %1 is too large to be asked address by address; save a "
                       "Subnet of a smaller network.")
                .arg(seen.network);
        case Reason::kBadMac:
            return StatusLine::tr("its MAC Address cannot be read; correct it and save it.");
        // These reasons, and any value outside the listed ones, leave the switch for the generic
        // no-answer text.
        case Reason::kNone:
        case Reason::kNoAnswerOnLink:
        case Reason::kNoAnswerBehindRouter:
            break;
    }
    return StatusLine::tr("no answer came in time; it is asked again shortly.");
}

}  // namespace

// The timer is owned by the label and started only by StartFollowing; whether it runs is what
// Following reports.
StatusLine::StatusLine(QWidget* parent) : QLabel(parent), seconds_(new QTimer(this)) {
    setObjectName(QStringLiteral("lblStatus"));
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so that machine names and messages are never taken as markup.
    setTextFormat(Qt::PlainText);
    // Its texts can be copied into a message or a search.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Each tick only triggers a redraw; the seconds come from waitingSince_, so a late tick does
    // not make the count drift.
    seconds_->setInterval(1000);
    connect(seconds_, &QTimer::timeout, this, &StatusLine::CountSecond);
}

QString StatusLine::SeenText(const QString& name, const MachineSeen& seen) {
    // kDown names an address and router for a machine behind a router, and an interface and
    // network for one on the local link; kUnknown gets the cannot-tell text with its reason.
    switch (seen.state) {
        case net::MachineState::kUp:
            return AwakeText(name, seen);
        case net::MachineState::kDown:
            if (seen.reason == Reason::kNoAnswerBehindRouter) {
                return tr("%1 is asleep: nothing answered from %2 behind the router %3.")
                    .arg(name, seen.address, seen.router);
            }
            return tr("%1 is asleep: nothing with its MAC Address answered on %2 (%3).")
                .arg(name, seen.interfaceName, seen.network);
        case net::MachineState::kUnknown:
            break;
    }
    return tr("Cannot tell whether %1 is awake: %2").arg(name, CannotTellReason(seen));
}

QString StatusLine::WakeText(const WakeSeen& seen) {
    using Kind = WakeSeen::Kind;
    // where stays empty for kUnreachable, whose line below names no interface.
    QString where;
    switch (seen.kind) {
        case Kind::kLimitedBroadcast:
            where = tr("the limited broadcast");
            break;
        case Kind::kDirectedBroadcast:
            where = tr("the directed broadcast of %1").arg(seen.network);
            break;
        case Kind::kSingleHost:
            where = tr("a single host on %1").arg(seen.network);
            break;
        case Kind::kBehindRouter:
            where = tr("an address behind the router %1").arg(seen.router);
            break;
        case Kind::kThisMachine:
            where = tr("an address of this computer");
            break;
        case Kind::kMulticast:
            where = tr("an IPv6 multicast group");
            break;
        case Kind::kUnreachable:
            break;
    }
    QStringList lines;
    if (seen.kind == Kind::kUnreachable) {
        // The port is a number and so gets its own arg call; interfaceName and where fill %3 and
        // %4 together.
        lines << tr("Sent to %1 port %2, for which there is no route from here.")
                     .arg(seen.address)
                     .arg(seen.port);
    } else {
        lines << tr("Sent to %1 port %2 by %3: %4.")
                     .arg(seen.address)
                     .arg(seen.port)
                     .arg(seen.interfaceName, where);
    }
    // Each warning adds its own line, in the order seen lists them.
    for (const WakeSeen::Warning& warning : seen.warnings) {
        switch (warning.kind) {
            case WakeSeen::Warning::Kind::kLimitedBroadcastLeavesByOne:
                lines << tr("Warning: 255.255.255.255 leaves by %1 only. To reach another "
                            "network, save its broadcast address as Subnet: %2.")
                             .arg(warning.interfaceName,
                                  QLocale().createSeparatedList(warning.broadcasts));
                break;
            case WakeSeen::Warning::Kind::kBehindRouter:
                lines << tr("Warning: %1 is behind the router %2, which must forward the wake. "
                            "Let it pass directed broadcasts, or forward a port to the machine.")
                             .arg(seen.address, warning.router);
                break;
        }
    }
    switch (seen.delivery) {
        case WakeSeen::Delivery::kLeft:
            lines << tr("It left for %1 (%2).").arg(seen.nextHop, seen.nextHopMac);
            break;
        case WakeSeen::Delivery::kDropped:
            lines << tr("Warning: nothing answered for %1 on %2, so the wake never left: a "
                        "sleeping machine answers for no address.")
                         .arg(seen.nextHop, seen.interfaceName);
            // The suggestion line appears only when at least one broadcast address was offered.
            if (!seen.dropSuggestions.isEmpty()) {
                lines << tr("Save the broadcast address of its network as Subnet: %1.")
                             .arg(QLocale().createSeparatedList(seen.dropSuggestions));
            }
            break;
        // Nothing is added about the wake's route when its delivery was not watched or not yet
        // decided.
        case WakeSeen::Delivery::kNotWatched:
        case WakeSeen::Delivery::kUndecided:
            break;
    }
    // A wake with one warning and a delivery that left gives three lines.
    return lines.join(QLatin1Char('\n'));
}

QString StatusLine::WaitingText(const QString& name) {
    return tr("waiting for %1…").arg(name);
}

void StatusLine::ShowNothing() {
    // Stops any wake being followed, so the timer cannot redraw the emptied label.
    EndFollowing();
    wakeResult_.clear();
    SetTexts(QString(), QString());
}

void StatusLine::ShowSeen(const QString& name, const MachineSeen& seen) {
    // What became of the last wake stays above while the same machine is shown.
    const QString shown = wakeResult_.isEmpty()
                              ? SeenText(name, seen)
                              : wakeResult_ + QLatin1Char('\n') + SeenText(name, seen);
    SetTexts(shown, shown);
}

void StatusLine::StartFollowing(const QString& name) {
    // Both wake texts are cleared so that an earlier wake's lines or result cannot appear above
    // the new waiting line.
    wakeLines_.clear();
    wakeResult_.clear();
    waitingFor_ = WaitingText(name);
    // The elapsed timer starts together with the one-second timer, so the first tick reads about
    // one second.
    waitingSince_.start();
    seconds_->start();
    SetTexts(waitingFor_, waitingFor_);
}

void StatusLine::ShowWake(const WakeSeen& seen) {
    // A wake reported after following ended, by an answer or by giving up, is dropped rather than
    // replacing the result shown.
    if (!Following())
        return;
    wakeLines_ = WakeText(seen);
    const QString announced = wakeLines_ + QLatin1Char('\n') + waitingFor_;
    // Screen readers get the wake lines and the waiting line once; CountSecond then redraws with
    // the current count, but only once at least a second has passed.
    SetTexts(announced, announced);
    CountSecond();
}

void StatusLine::CountSecond() {
    // Whole seconds: 1999 ms gives 1; during the first second nothing is redrawn and the text
    // SetTexts set stays.
    const auto seconds = waitingSince_.elapsed() / 1000;
    if (seconds == 0)
        return;
    // Drawn only: a screen reader that read out every second would drown everything else.
    const QString count = tr("%1 %2 s").arg(waitingFor_).arg(seconds);
    // setText bypasses SetTexts, so the accessible name keeps the text without the count and
    // textChanged is not emitted.
    setText(wakeLines_.isEmpty() ? count : wakeLines_ + QLatin1Char('\n') + count);
}

void StatusLine::ShowAwakeAfter(const QString& name, const MachineSeen& seen,
                                std::chrono::seconds after) {
    // The timer stops first so that CountSecond no longer overwrites the result; after is in whole
    // seconds, as in "PC is awake (after 14 s)".
    EndFollowing();
    wakeResult_ = tr("%1 is awake (after %2 s)").arg(name).arg(after.count());
    ShowSeen(name, seen);
}

void StatusLine::ShowUnanswered(const QString& name) {
    EndFollowing();
    // The finding and its likely causes, shown and announced alike and kept in wakeResult_ for
    // later calls to ShowSeen.
    wakeResult_ =
        tr("%1 did not answer within 2 minutes").arg(name) + QLatin1Char('\n') +
        tr("Likeliest reasons: waking is not enabled in its firmware or for its network card, "
           "it has no power, or the wake did not reach its network (see the warnings of the "
           "wake).");
    SetTexts(wakeResult_, wakeResult_);
}

bool StatusLine::Following() const {
    // StartFollowing starts the timer; EndFollowing, and through it ShowNothing, ShowAwakeAfter
    // and ShowUnanswered, stop it.
    return seconds_->isActive();
}

void StatusLine::EndFollowing() {
    seconds_->stop();
    // wakeResult_ is kept so that the outcome stays above later checks.
    wakeLines_.clear();
    waitingFor_.clear();
}

void StatusLine::SetTexts(const QString& shown, const QString& announced) {
    // Nothing to lay out again when nothing changed, as at start-up or for a check that
    // finds what the last one found.
    if (shown == text() && announced == accessibleName())
        return;
    setText(shown);
    // The accessible name is what screen readers announce; setting it tells them, and only when
    // it changed, so a check that finds the same again stays quiet. With a name of its own the
    // label no longer announces each text it is given.
    if (accessibleName() != announced)
        setAccessibleName(announced);
    // Emitted also when only the accessible name changed.
    emit textChanged();
}

}  // namespace rousebeam
