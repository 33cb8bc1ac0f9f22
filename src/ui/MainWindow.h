#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "ui/NetworkWatch.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace rousebeam {

class IdentifierComboBox;
class MachineFinder;
class StatusLine;

// The program's one window: one machine at a time, three buttons acting on it.
// Handlers read their controls, call the machine list or the wake, and write
// their controls; they catch nothing, since the error display shows what escapes.
class TfrmMain : public QWidget {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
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
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The status line: the machine shown, checked when shown and every few seconds while the
    // window can be seen; answers for another machine never reach it.
    void WatchMachine(std::optional<WatchedMachine> machine);
    void CheckShownMachine();
    void OnMachineSeen(const MachineSeen& seen);
    void OnWakeAnswered(const MachineSeen& seen, std::chrono::seconds after);
    void OnWakeUnanswered();
    void FindMachines();
    void FillFields(const QString& identifier, const QString& mac, const QString& subnet);
    void LayOutStatus();

    void CreateControls();
    void ConnectHandlers();
    void LayOut();
    std::array<std::pair<QLabel*, QWidget*>, 3> LabelledFields() const;
    std::string Identifier() const;

    IdentifierComboBox* cbIdentifier = nullptr;
    QPushButton* btnWake = nullptr;
    QPushButton* btnAdd = nullptr;
    QLabel* lblIdentifier = nullptr;
    QLineEdit* edtMac = nullptr;
    QLineEdit* edtSubnet = nullptr;
    QPushButton* btnRemove = nullptr;
    QLabel* lblMac = nullptr;
    QLabel* lblSubnet = nullptr;
    QToolButton* btnFind = nullptr;
    StatusLine* lblStatus = nullptr;

    NetworkWatch* watch_ = nullptr;
    QTimer* checkTimer_ = nullptr;
    QPointer<MachineFinder> finder_;
    std::optional<WatchedMachine> shownMachine_;
    QString followedName_;
    bool shownOnce_ = false;
};

// The main window while it exists: set by start-up once it is built, cleared by its
// destructor, so also when start-up fails after building it.
extern TfrmMain* frmMain;

}  // namespace rousebeam
