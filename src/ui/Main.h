#pragma once

#include <QWidget>

namespace rousebeam {

// The program's one window. Its controls and handlers fill in here; every handler
// is connected through ConnectGuarded so what it throws reaches the error display.
class TfrmMain : public QWidget {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);

public slots:
    // Runs once the controls exist, before the window is shown.
    void FormCreate();
};

// The main window while it exists; set by start-up, cleared when it is destroyed.
extern TfrmMain* frmMain;

}  // namespace rousebeam
