#include "ui/ErrorDisplay.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "common/Exception.h"
#include "common/TerminationRequest.h"
#include "ui/Translations.h"

namespace rousebeam {

std::string CurrentExceptionMessage() {
    try {
        throw;
    } catch (const Exception& error) {
        return error.Message();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}

void ShowErrorMessage(std::string_view message) {
    // The program is ending: a box would hold up the quit that the signal asked for (a save
    // that gave up waiting for that reason fails on its way out).
    if (TerminationRequested()) {
        return;
    }
    // A button held down must spring back before the box takes the input away from it.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    ShownErrorText(message), QMessageBox::Ok, previouslyActive);
    // Plain text: a message quoting a file name or host must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (previouslyActive && previouslyActive->isVisible()) {
        previouslyActive->activateWindow();
    }
}

void ShowCurrentException() noexcept {
    try {
        ShowErrorMessage(CurrentExceptionMessage());
    } catch (...) {
        // Only running out of memory gets here; the box cannot be built, so stderr is all left.
        std::fputs("rousebeam: an error could not be shown\n", stderr);
    }
}

}  // namespace rousebeam
