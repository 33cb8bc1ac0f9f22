#pragma once

#include <QDialog>
#include <QMultiHash>
#include <QPointer>
#include <vector>

#include "ui/NetworkWatch.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace rousebeam {

// "Find machines": scans the local networks through the window's watch, a row for each host as
// it answers, and hands the chosen row to the window, which fills its fields without saving.
class MachineFinder : public QDialog {
    Q_OBJECT

public:
    // savedByMac: the saved machines' names by MAC in the window's notation.
    MachineFinder(NetworkWatch* watch, QMultiHash<QString, QString> savedByMac,
                  QWidget* parent = nullptr);
    ~MachineFinder() override;

    void StartScan();
    // The texts of an ended scan; the tests read them too.
    static QString EndText(const ScanEnd& end, int found);

signals:
    // The identifier (the reverse name, else the address), MAC and Subnet of the chosen row.
    void used(const QString& identifier, const QString& mac, const QString& subnet);

protected:
    void done(int result) override;

private:
    struct Row {
        ScannedHost host;
        QString name;
    };
    void AddHost(const ScannedHost& host);
    void NameHost(const QString& address, const QString& name);
    void ShowProgress(quint64 asked, quint64 total);
    void ShowEnd(const ScanEnd& end);
    void StopOrScanAgain();
    void UseChosen();
    void UpdateUse();

    // The window deletes its watch before its children, this dialog among them.
    QPointer<NetworkWatch> watch_;
    QMultiHash<QString, QString> savedByMac_;
    std::vector<Row> rows_;
    bool scanning_ = false;

    QLabel* lblProgress = nullptr;
    QProgressBar* barProgress = nullptr;
    QTableWidget* tblHosts = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnUse = nullptr;
    QPushButton* btnClose = nullptr;
};

}  // namespace rousebeam
