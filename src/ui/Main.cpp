#include "ui/Main.h"

namespace rousebeam {

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Rousebeam"));
    // The designed client area.
    resize(277, 118);
}

void TfrmMain::FormCreate() {}

}  // namespace rousebeam
