#include "ui/Application.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <filesystem>
#include <optional>
#include <string>

#include "ui/Accessibility.h"
#include "ui/NoDisplayGuard.h"
#include "ui/StartupError.h"
#include "ui/TerminationSignals.h"
#include "ui/Translations.h"

namespace rousebeam {
namespace {

// What title bars, task bars and switchers draw. The 128 and 256 pixel renderings go only
// to the icon theme: sent with the window they made it map about 15 ms later.
constexpr int kIconSizes[] = {16, 32, 48, 64};

std::string ModuleName(const std::string& programPath) {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path(programPath) : executable).filename().string();
}

// Closes what is open the way the user would, and ends every event loop, also a box's.
void CloseForTermination() {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

}  // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

void SetUpApplication() {
    // The title lives in the application name, which the display name and so the error box
    // read back. Setting the display name itself would make Qt append " — Rousebeam" to
    // every other window title on X11, the "Application Error" box's among them.
    QCoreApplication::setApplicationName(QStringLiteral("Rousebeam"));
    // The launcher's name, which Wayland compositors get as the app id and docks match the
    // window to; it is also the AppStream id.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.rousebeam.Rousebeam"));
    // Chosen by our own rule: Qt alone would read LANGUAGE even under LC_ALL=C.
    InstallTranslations(MessageLanguages());
    // The window and task bar icon, MAINICON, in each of its sizes; the widgets take the
    // desktop's own style.
    QIcon icon;
    for (const int size : kIconSizes) {
        // Read as PNG and nothing else: left to guess, Qt loads every image format plugin
        // (and the JPEG library) to ask each whether it knows the file.
        QImageReader reader(QStringLiteral(":/icons/rousebeam-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
    InstallAccessibility();
}

int RunApplication(const char* programPath, MainFormFactory createMainForm) {
    // Qt gets the program name and nothing else, so no argument changes what it does.
    std::string programName =
        programPath != nullptr && *programPath != '\0' ? programPath : "rousebeam";
    int argc = 1;
    char* argv[] = {programName.data(), nullptr};
    std::optional<Application> application;
    {
        const NoDisplayGuard guard;
        application.emplace(argc, argv);
    }

    std::uint32_t location = CodeLocation(&RunApplication);
    try {
        TerminationSignals termination;
        QObject::connect(&termination, &TerminationSignals::Received, &*application,
                         &CloseForTermination);
        location = CodeLocation(&SetUpApplication);
        SetUpApplication();
        location = CodeLocation(createMainForm);
        const std::unique_ptr<TfrmMain> form = createMainForm();
        // A signal during FormCreate's error box ends start-up here, as a close would.
        if (!termination.WasReceived()) {
            location = CodeLocation(&RunApplication);
            form->show();
            QApplication::exec();
        }
    } catch (...) {
        return ReportFatalStartupError(ModuleName(programName), location);
    }
    return 0;
}

}  // namespace rousebeam
