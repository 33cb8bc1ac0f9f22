#include "ui/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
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

        QScreen* screen = QGuiApplication::screenAt(designed_);
        if (screen == nullptr)
            screen = handle_->screen();
        const QPoint target =
            FitFrameOnScreen(designed_ - outset, frame.size(), screen->availableGeometry()) +
            outset;
        if (target == frame.topLeft() + outset)
            return true;
        // Once mapped, the widget learns of its frame only with its next move or resize event,
        // while the platform window knows it already; before, both take it to have none.
        if (mapped)
            handle_->setFramePosition(target);
        else
            window_->move(target);
        return true;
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
