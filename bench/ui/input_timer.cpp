// input_timer PROGRAM [OPENS] [KEYSTROKES] [scan|still]: starts PROGRAM, waits for its window and
// times input
// as the user meets it, from a key sent through XTest to the first drawing it causes on session
// (XDamage), one line each:
//   "dropdown MS"   Alt+Down until the drop-down's first drawing; Escape closes it again
//   "keystroke MS"  a letter that no entry starts with, typed at the end of the identifier,
//                   until the window's redraw (after one such letter not timed)
// With scan, "Find machines" (the last control in tab order) is opened first, and the keystrokes
// are typed into the identifier while its scan runs; still takes the same steps without opening
// it. Either way only the main window's own drawing counts, not the dialog's.
// Needs a display with no window manager, so that the maps reach the root window unchanged.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Session {
    Display* display = nullptr;
    int damageEvent = 0;
    Damage damage = 0;  // the whole session: every drawing of every window
};

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Handles events until done says so or the time is up (those already queued in any case);
// false on timeout.
bool WaitFor(Session& session, int timeoutMs, const std::function<bool(const XEvent&)>& done) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (XPending(session.display) > 0) {
            XEvent event;
            XNextEvent(session.display, &event);
            if (done(event)) {
                return true;
            }
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        pollfd descriptor{ConnectionNumber(session.display), POLLIN, 0};
        poll(&descriptor, 1, 5);
    }
}

void Drain(Session& session) {
    XDamageSubtract(session.display, session.damage, None, None);
    XSync(session.display, False);
    WaitFor(session, 0, [](const XEvent&) { return false; });
}

// Waits until nothing has been drawn for quietMs.
void WaitForQuiet(Session& session, int quietMs) {
    while (WaitFor(session, quietMs, [&](const XEvent& event) {
        return event.type == session.damageEvent + XDamageNotify;
    })) {
    }
}

bool IsDamageInside(const Session& session, const XEvent& event, const XRectangle& area) {
    if (event.type != session.damageEvent + XDamageNotify) {
        return false;
    }
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    const XRectangle& drawn = damage.area;
    return drawn.x < area.x + area.width && area.x < drawn.x + drawn.width &&
           drawn.y < area.y + area.height && area.y < drawn.y + drawn.height;
}

XRectangle AreaOf(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    return {static_cast<short>(attributes.x), static_cast<short>(attributes.y),
            static_cast<unsigned short>(attributes.width),
            static_cast<unsigned short>(attributes.height)};
}

void Key(Display* display, KeySym symbol, bool press) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), press ? True : False,
                      CurrentTime);
}

void Tap(Display* display, KeySym symbol) {
    Key(display, symbol, true);
    Key(display, symbol, false);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: input_timer PROGRAM [OPENS] [KEYSTROKES] [scan|still]\n");
        return 2;
    }
    const std::string mode = argc > 4 ? argv[4] : "";
    const int opens = argc > 2 ? std::atoi(argv[2]) : 5;
    const int keystrokes = argc > 3 ? std::atoi(argv[3]) : 11;
    Session session;
    session.display = XOpenDisplay(nullptr);
    int damageError = 0;
    int ignored = 0;
    if (session.display == nullptr ||
        !XDamageQueryExtension(session.display, &session.damageEvent, &damageError) ||
        !XTestQueryExtension(session.display, &ignored, &ignored, &ignored, &ignored)) {
        std::fprintf(stderr, "input_timer: needs a display with XDamage and XTest\n");
        return 1;
    }
    Display* display = session.display;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    session.damage = XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    Window window = None;
    if (!WaitFor(session, 20000, [&](const XEvent& event) {
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                window = event.xmap.window;
                return true;
            }
            return false;
        })) {
        std::fprintf(stderr, "input_timer: %s mapped no window\n", argv[1]);
        status = 1;
    }
    if (status == 0) {
        // Idle first: start-up work that follows the map (fonts, first paint) is not timed.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        XRectangle windowArea = AreaOf(display, window);
        // The window redraws as it becomes active, and the first letter typed may find work
        // still to do: both settle before anything is timed.
        WaitForQuiet(session, 300);
        Tap(display, XK_q);
        WaitForQuiet(session, 300);
        if (!mode.empty()) {
            Key(display, XK_Shift_L, true);
            Tap(display, XK_Tab);
            Key(display, XK_Shift_L, false);
            XFlush(display);
            if (mode == "scan") {
                Tap(display, XK_space);
                if (!WaitFor(session, 5000, [&](const XEvent& event) {
                        return event.type == MapNotify && !event.xmap.override_redirect &&
                               event.xmap.window != window;
                    })) {
                    std::fprintf(stderr, "input_timer: Find machines did not open\n");
                    status = 1;
                }
                // The dialog takes the focus once it is shown; then the focus goes back.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Tap(display, XK_Tab);
            // From here only the main window's drawing: the dialog draws its rows as they come.
            XDamageDestroy(display, session.damage);
            session.damage = XDamageCreate(display, window, XDamageReportRawRectangles);
            windowArea = {0, 0, windowArea.width, windowArea.height};
            XSync(display, False);
            WaitForQuiet(session, 300);
        }

        for (int i = 0; i < keystrokes && status == 0; ++i) {
            Drain(session);
            const auto start = Clock::now();
            Tap(display, XK_q);
            if (!WaitFor(session, 5000, [&](const XEvent& event) {
                    return IsDamageInside(session, event, windowArea);
                })) {
                std::fprintf(stderr, "input_timer: a keystroke drew nothing\n");
                status = 1;
                break;
            }
            std::printf("keystroke %.2f\n", MillisecondsSince(start));
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }

        for (int i = 0; i < opens && status == 0; ++i) {
            Drain(session);
            const auto start = Clock::now();
            Key(display, XK_Alt_L, true);
            Tap(display, XK_Down);
            Key(display, XK_Alt_L, false);
            XFlush(display);
            Window popup = None;
            XRectangle popupArea{};
            bool drawn = WaitFor(session, 10000, [&](const XEvent& event) {
                if (event.type == MapNotify && event.xmap.override_redirect && popup == None) {
                    popup = event.xmap.window;
                    popupArea = AreaOf(display, popup);
                    return false;
                }
                return popup != None && IsDamageInside(session, event, popupArea);
            });
            if (!drawn) {
                std::fprintf(stderr, "input_timer: the drop-down did not open\n");
                status = 1;
                break;
            }
            std::printf("dropdown %.2f\n", MillisecondsSince(start));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Tap(display, XK_Escape);
            WaitFor(session, 5000, [&](const XEvent& event) {
                return event.type == UnmapNotify && event.xunmap.window == popup;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    std::fflush(stdout);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return status;
}
