/*
 * A non-modal dialog that asks the shared NetworkWatch to scan, and keeps rows_ and the table's
 * rows at the same indices, both sorted by address. Each hostFound signal inserts a row, hostNamed
 * fills the name column, and scanProgress and scanEnded update the label and bar. The Stop button
 * stops the scan or starts it again, depending on scanning_. Use, or a double click, emits the
 * chosen row and accepts. Both done and the destructor stop the scan, but only while the QPointer
 * still holds the watch.
 */
#include "ui/MachineFinder.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace rousebeam {
namespace {

// kColumns is the column count: it sizes the table and the texts array in AddHost.
enum Column { kName, kAddress, kMac, kSavedAs, kColumns };

// The rows in the order of their addresses, as a user reads a network.
bool AddressBefore(const QString& a, const QString& b) {
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    // Anything that is not four dotted parts, such as an IPv6 text, falls back to plain string
    // order.
    if (left.size() != 4 || right.size() != 4)
        return a < b;
    for (int i = 0; i < 4; ++i) {
        if (left[i].toInt() != right[i].toInt())
            return left[i].toInt() < right[i].toInt();
    }
    // Equal addresses are not before each other, which keeps the order strict.
    return false;
}

}  // namespace

// The saved names are taken by value and moved in, so the dialog holds its own copy for the whole
// scan.
MachineFinder::MachineFinder(NetworkWatch* watch, QMultiHash<QString, QString> savedByMac,
                             QWidget* parent)
    : QDialog(parent), watch_(watch), savedByMac_(std::move(savedByMac)) {
    setObjectName(QStringLiteral("dlgFindMachines"));
    setWindowTitle(tr("Find machines"));

    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setWordWrap(true);
    barProgress = new QProgressBar(this);
    barProgress->setObjectName(QStringLiteral("barProgress"));
    barProgress->setAccessibleName(tr("Addresses asked"));
    barProgress->setTextVisible(false);
    tblHosts = new QTableWidget(0, kColumns, this);
    tblHosts->setObjectName(QStringLiteral("tblHosts"));
    tblHosts->setAccessibleName(tr("Machines found"));
    tblHosts->setHorizontalHeaderLabels(
        {tr("Name"), tr("Address"), tr("MAC Address"), tr("Saved as")});
    tblHosts->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblHosts->setSelectionMode(QAbstractItemView::SingleSelection);
    tblHosts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblHosts->setTabKeyNavigation(false);
    tblHosts->verticalHeader()->hide();
    tblHosts->setWordWrap(false);
    // Addresses and MACs whole; the names share what is left.
    QHeaderView* header = tblHosts->horizontalHeader();
    // Stretch is set for every column first; Address and MAC then override it with their contents'
    // width.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(kAddress, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kMac, QHeaderView::ResizeToContents);
    btnStop = new QPushButton(tr("Stop"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnUse = new QPushButton(tr("Use"), this);
    btnUse->setObjectName(QStringLiteral("btnUse"));
    btnUse->setAccessibleDescription(
        tr("Fills the window's fields with the chosen machine, without saving it"));
    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Enter in the dialog uses the chosen row.
    btnUse->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnStop);
    buttons->addStretch();
    buttons->addWidget(btnUse);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProgress);
    layout->addWidget(barProgress);
    layout->addWidget(tblHosts, 1);
    layout->addLayout(buttons);

    connect(btnStop, &QPushButton::clicked, this, &MachineFinder::StopOrScanAgain);
    connect(btnUse, &QPushButton::clicked, this, &MachineFinder::UseChosen);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(tblHosts, &QTableWidget::itemSelectionChanged, this, &MachineFinder::UpdateUse);
    connect(tblHosts, &QTableWidget::itemDoubleClicked, this, &MachineFinder::UseChosen);
    connect(watch_, &NetworkWatch::hostFound, this, &MachineFinder::AddHost);
    connect(watch_, &NetworkWatch::hostNamed, this, &MachineFinder::NameHost);
    connect(watch_, &NetworkWatch::scanProgress, this, &MachineFinder::ShowProgress);
    connect(watch_, &NetworkWatch::scanEnded, this, &MachineFinder::ShowEnd);
    // Nothing is selected yet, so Use starts disabled.
    UpdateUse();

    // Whole on the smallest screen we support, at any scale.
    QSize size(fontMetrics().averageCharWidth() * 80, fontMetrics().height() * 20);
    // The size is 80 average characters by 20 lines, capped at nine tenths of the parent's screen,
    // or of the primary screen without a parent.
    if (const QScreen* screen =
            parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    // Expanding after bounding lets the layout's minimum win over the screen cap.
    resize(size.expandedTo(minimumSizeHint()));
}

MachineFinder::~MachineFinder() {
    // The QPointer is null once the window has deleted its watch.
    if (watch_ != nullptr) {
        watch_->StopScan();
    }
}

// The list and the table are emptied together so their indices stay paired; a 0..0 range shows the
// bar as busy until the first progress.
void MachineFinder::StartScan() {
    rows_.clear();
    tblHosts->setRowCount(0);
    barProgress->setRange(0, 0);
    lblProgress->setText(tr("Asking the local networks…"));
    btnStop->setText(tr("Stop"));
    scanning_ = true;
    watch_->StartScan();
}

// Accept, reject and close all pass through here, so each one ends a running scan.
void MachineFinder::done(int result) {
    if (watch_ != nullptr) {
        watch_->StopScan();
    }
    QDialog::done(result);
}

void MachineFinder::AddHost(const ScannedHost& host) {
    const auto at = std::find_if(rows_.begin(), rows_.end(), [&](const Row& shown) {
        return AddressBefore(host.address, shown.host.address);
    });
    const int row = static_cast<int>(at - rows_.begin());
    rows_.insert(at, Row{host, QString()});
    // Every saved name with this MAC, sorted and joined, as in "db, files".
    QStringList saved = savedByMac_.values(host.mac);
    saved.sort();
    tblHosts->insertRow(row);
    // The name stays empty until hostNamed arrives for this address.
    const QString texts[kColumns] = {QString(), host.address, host.mac,
                                     saved.join(QStringLiteral(", "))};
    for (int column = 0; column < kColumns; ++column)
        tblHosts->setItem(row, column, new QTableWidgetItem(texts[column]));
}

void MachineFinder::NameHost(const QString& address, const QString& name) {
    // Every row with the address gets the name, not only the first one.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].host.address == address) {
            rows_[row].name = name;
            tblHosts->item(static_cast<int>(row), kName)->setText(name);
        }
    }
}

void MachineFinder::ShowProgress(quint64 asked, quint64 total) {
    // A progress bar counts in int; the scan never asks for more than a few thousand.
    barProgress->setRange(0, static_cast<int>(std::min<quint64>(total, INT_MAX)));
    barProgress->setValue(static_cast<int>(std::min<quint64>(asked, INT_MAX)));
    // The answered count is the number of rows so far.
    lblProgress->setText(
        tr("Asked %1 of %2 addresses; %3 answered.").arg(asked).arg(total).arg(rows_.size()));
}

QString MachineFinder::EndText(const ScanEnd& end, int found) {
    using Reason = ScanEnd::NotAsked::Reason;
    // A failure replaces every other line.
    if (!end.failure.isEmpty())
        return tr("The scan failed: %1").arg(end.failure);
    // With no network at all there is nothing else to say.
    const bool noNetwork =
        std::any_of(end.notAsked.begin(), end.notAsked.end(),
                    [](const ScanEnd::NotAsked& n) { return n.reason == Reason::kNoLocalNetwork; });
    if (noNetwork)
        return tr("No network interface has an IPv4 network, so there is nothing to scan.");
    QStringList lines;
    // The first line sums up the scan; one line per network that was not asked follows.
    lines << (end.notAsked.empty()
                  ? tr("Every address was asked; %1 answered.").arg(found)
                  : tr("%1 answered, but not every address was asked.").arg(found));
    for (const ScanEnd::NotAsked& notAsked : end.notAsked) {
        switch (notAsked.reason) {
            // No local network returned early above, so this case adds nothing.
            case Reason::kNoLocalNetwork:  // said alone above
                break;
            case Reason::kInterfaceDown:
                lines << tr("%1 was not asked: its interface %2 is down.")
                             .arg(notAsked.network, notAsked.interfaceName);
                break;
            case Reason::kTooLarge:
                lines << tr("%1 was not asked: it has more addresses than can be asked one by "
                            "one.")
                             .arg(notAsked.network);
                break;
            case Reason::kTableFull:
                lines << tr("%1 addresses of %2 were not asked: this computer's neighbour table "
                            "is full.")
                             .arg(notAsked.addresses)
                             .arg(notAsked.network);
                break;
            case Reason::kTimedOut:
                lines << tr("%1 addresses of %2 did not answer in time.")
                             .arg(notAsked.addresses)
                             .arg(notAsked.network);
                break;
            case Reason::kStopped:
                lines << tr("Stopped: %1 addresses of %2 were not asked.")
                             .arg(notAsked.addresses)
                             .arg(notAsked.network);
                break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void MachineFinder::ShowEnd(const ScanEnd& end) {
    barProgress->setRange(0, 1);
    barProgress->setValue(1);
    scanning_ = false;
    // The found count is the number of rows shown at the end.
    const QString text = EndText(end, static_cast<int>(rows_.size()));
    lblProgress->setText(text);
    btnStop->setText(tr("Scan again"));
    // The end of a scan is news; its progress was not.
    QAccessibleEvent event(lblProgress, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void MachineFinder::StopOrScanAgain() {
    // The same button stops a running scan, and scans again after one has ended.
    if (scanning_) {
        watch_->StopScan();
    } else {
        StartScan();
    }
}

void MachineFinder::UpdateUse() {
    // Use is enabled only while a row is selected.
    btnUse->setEnabled(!tblHosts->selectedItems().isEmpty());
}

void MachineFinder::UseChosen() {
    const QList<QTableWidgetItem*> chosen = tblHosts->selectedItems();
    if (chosen.isEmpty())
        return;
    // Single-row selection makes any selected item's row the chosen row; a row index beyond rows_
    // is ignored.
    const auto row = static_cast<std::size_t>(chosen.front()->row());
    if (row >= rows_.size())
        return;
    const Row& used = rows_[row];
    // A row without a reverse name is identified by its address; its broadcast is handed over as
    // the subnet.
    emit this->used(used.name.isEmpty() ? used.host.address : used.name, used.host.mac,
                    used.host.broadcast);
    // Accepting goes through done, which stops the scan.
    accept();
}

}  // namespace rousebeam
