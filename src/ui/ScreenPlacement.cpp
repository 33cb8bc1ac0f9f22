#include "ui/ScreenPlacement.h"

#include <QEvent>
#include <QList>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace rousebeam {
namespace {

int FitAxis(int designed, int size, int availableStart, int availableSize) {
    // Towards the start last, so that a frame too large keeps its start on the screen.
    return std::max(std::min(designed, availableStart + availableSize - size), availableStart);
}

// Places the window when it is shown, with whatever frame the platform knows of by then (on
// X11 none: the window manager frames a window only when it maps it), and once more when the
// window is first exposed, framed. Later the window is the user's to move.
class ScreenPlacement : public QObject {
public:
    ScreenPlacement(QWidget* window, QPoint designed)
        : QObject(window), window_(window), designed_(designed) {
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && handle_ == nullptr &&
            window_->windowHandle() != nullptr) {
            handle_ = window_->windowHandle();
            Place(false);
            handle_->installEventFilter(this);
        } else if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed() &&
                   Place(true)) {
            handle_->removeEventFilter(this);
            window_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    // False when the frame cannot be trusted yet.
    bool Place(bool mapped) {
        QRect frame = handle_->frameGeometry();
        // While the window manager reframes a window, X11 can report a frame smaller than the
        // window itself.
        if (!frame.contains(handle_->geometry()))
            return false;
        // A maximised or full-screen window is the window manager's to place.
        if (handle_->windowStates() &
            (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
            return true;
        }
        // Scaled, the frame's edges come rounded to whole logical pixels: allow one more each side.
        const int slack = handle_->devicePixelRatio() == 1.0 ? 0 : 1;
        const QPoint outset(slack, slack);
        frame.adjust(-slack, -slack, slack, slack);

        const QRect available = AvailableAreaAt(designed_);
        const QPoint target =
            FitFrameOnScreen(designed_ - outset, frame.size(), available) + outset;
        if (!mapped) {
            // A position given before mapping is the window's inside unless the platform window
            // is told it is the frame's: X11 window managers would then hang the title bar above
            // it, beyond the edge the frame was fitted to. The widget is moved first, or showing
            // it would hand its own position back to the platform window as the inside's.
            window_->move(target);
            handle_->setFramePosition(target);
        } else if (target != frame.topLeft() + outset) {
            // Once mapped, the widget learns of its frame only with its next move or resize
            // event, while the platform window knows it already.
            handle_->setFramePosition(target);
        }
        return true;
    }

    // The available area of the screen under `point` among those the window can be on: a
    // second X screen has coordinates of its own, overlapping the first one's.
    QRect AvailableAreaAt(QPoint point) const {
        QScreen* own = handle_->screen();
        const QList<QScreen*> siblings = own->virtualSiblings();
        const auto under = std::find_if(siblings.begin(), siblings.end(), [point](QScreen* screen) {
            return screen->geometry().contains(point);
        });
        return (under != siblings.end() ? *under : own)->availableGeometry();
    }

    QWidget* window_;
    QWindow* handle_ = nullptr;
    QPoint designed_;
};

}  // namespace

QPoint FitFrameOnScreen(QPoint designed, QSize frameSize, const QRect& available) {
    return {FitAxis(designed.x(), frameSize.width(), available.x(), available.width()),
            FitAxis(designed.y(), frameSize.height(), available.y(), available.height())};
}

void PlaceOnScreen(QWidget* window, QPoint designed) {
    window->move(designed);
    new ScreenPlacement(window, designed);
}

}  // namespace rousebeam
