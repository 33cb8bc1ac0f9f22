#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "machines/ListLocation.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rousebeam {

class IdentifierComboBox;

// The program's one window: one machine at a time, three buttons acting on it.
// Handlers read their controls, call the machine list or the wake, and write
// their controls; they catch nothing, since the error display shows what escapes.
class TfrmMain : public QWidget {
    Q_OBJECT

public:
    // Where the machine list lives, asked anew by every handler that uses it.
    using ListSource = std::function<MachineListFiles()>;

    explicit TfrmMain(QWidget* parent = nullptr);
    explicit TfrmMain(ListSource machineList, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Runs once the controls exist, before the window is shown; start-up calls it.
    void FormCreate();

private slots:
    void btnAddClick();
    void cbIdentifierChange();
    void btnRemoveClick();
    void btnWakeClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void LayOut();
    std::array<std::pair<QLabel*, QWidget*>, 3> LabelledFields() const;
    std::string Identifier() const;

    ListSource machineList_;

    IdentifierComboBox* cbIdentifier = nullptr;
    QPushButton* btnWake = nullptr;
    QPushButton* btnAdd = nullptr;
    QLabel* lblIdentifier = nullptr;
    QLineEdit* edtMac = nullptr;
    QLineEdit* edtSubnet = nullptr;
    QPushButton* btnRemove = nullptr;
    QLabel* lblMac = nullptr;
    QLabel* lblSubnet = nullptr;
};

// The main window while it exists: set by start-up once it is built, cleared by its
// destructor, so also when start-up fails after building it.
extern TfrmMain* frmMain;

}  // namespace rousebeam
