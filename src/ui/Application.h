#pragma once

#include <QApplication>
#include <memory>

#include "ui/ErrorDisplay.h"
#include "ui/MainWindow.h"

namespace rousebeam {

// The program's application object. Handlers are guarded where they are connected;
// notify() is only the backstop, so that no exception can ever end the event loop.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

// Title, icon and desktop entry name: what the task bar, the task switcher and every
// error box show; what screen readers get; the texts in the user's language. Needs the
// application object.
void SetUpApplication();

// Creates the main window as frmMain, then runs its FormCreate: what FormCreate throws
// is shown in the error box and start-up goes on. A failing constructor throws on.
template <class Form>
std::unique_ptr<TfrmMain> CreateMainForm() {
    auto form = std::make_unique<Form>();
    frmMain = form.get();
    Guarded([&form] { form->FormCreate(); });
    return form;
}

using MainFormFactory = std::unique_ptr<TfrmMain> (*)();

// The life of the program from the application object to its end; returns the exit
// status: 0 after the main window closed (or a termination signal closed it), 1 after
// the fatal start-up error. The program always builds a TfrmMain; another factory is a
// seam for test binaries only, which make start-up fail on purpose.
int RunApplication(const char* programPath,
                   MainFormFactory createMainForm = &CreateMainForm<TfrmMain>);

}  // namespace rousebeam
