#include "ui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "common/TerminationRequest.h"
#include "machines/IniFile.h"
#include "machines/ListEncoding.h"
#include "machines/ListLocation.h"
#include "machines/MachineKeys.h"
#include "ui/ErrorDisplay.h"
#include "ui/IdentifierComboBox.h"
#include "ui/MachineFinder.h"
#include "ui/ScreenPlacement.h"
#include "ui/StatusLine.h"
#include "wake/MacText.h"
#include "wake/WakeDatagram.h"

namespace rousebeam {

TfrmMain* frmMain = nullptr;

TfrmMain::~TfrmMain() {
    if (frmMain == this)
        frmMain = nullptr;
}

namespace {

// The window as designed for "Tahoma" 8 pt, whose text height is 13 pixels.
constexpr int kDesignTextHeight = 13;
constexpr QSize kDesignClientSize(277, 118);
constexpr QPoint kDesignPosition(343, 360);
constexpr QRect kIdentifierRect(81, 8, 191, 21);
constexpr QRect kMacRect(81, 35, 191, 21);
constexpr QRect kSubnetRect(81, 62, 191, 21);
constexpr QRect kAddRect(4, 89, 75, 25);
constexpr QRect kRemoveRect(85, 89, 75, 25);
constexpr QRect kWakeRect(197, 89, 75, 25);
constexpr int kLabelSpacing = 6;
// "Find machines" beside the MAC field, which gives it the room; the status line under the
// buttons, as wide as the window's rows.
constexpr int kFindSize = 21;
constexpr int kFindGap = 4;
constexpr int kStatusTop = 118;
constexpr int kStatusLines = 2;
constexpr int kBottomMargin = 4;
// A check runs at most this often, and only while the window can be seen.
constexpr auto kCheckEvery = std::chrono::seconds(5);
constexpr int kLabelMargin = 11;  // left of the widest label at the design font

QFont WindowFont() {
    QFont design(QStringLiteral("Tahoma"), 8);
    if (QFontInfo(design).family() == QLatin1String("Tahoma"))
        return design;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

// What the user sees of bytes read from the machine list.
QString Shown(std::string_view stored) {
    return QString::fromStdString(ShownText(stored));
}

// A field keeps the bytes it was filled from, so that a text left as it was shown goes back
// to the list, or to the wake, as those very bytes.
constexpr char kStoredBytes[] = "storedBytes";

void ShowStored(QLineEdit* field, const std::string& stored) {
    field->setProperty(kStoredBytes, QByteArray::fromStdString(stored));
    field->setText(Shown(stored));
}

std::string HandedBack(const QLineEdit* field) {
    return StoredText(field->text().toStdString(),
                      field->property(kStoredBytes).toByteArray().toStdString());
}

void ShowFillInError(QWidget* parent) {
    QMessageBox box(QMessageBox::Critical, TfrmMain::tr("Error"),
                    TfrmMain::tr("Both the MAC Address and Subnet must be filled in"),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool ConfirmRemoval(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, TfrmMain::tr("Confirm"),
                    TfrmMain::tr("Are you sure you want to remove this item?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);  // closing the box answers No too
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Rousebeam"));
    setFont(WindowFont());
    CreateControls();
    ConnectHandlers();
    LayOut();
    PlaceOnScreen(this, kDesignPosition);
}

void TfrmMain::CreateControls() {
    auto named = [](auto* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        return control;
    };
    cbIdentifier = named(new IdentifierComboBox(this), "cbIdentifier");
    btnWake = named(new QPushButton(tr("Wake"), this), "btnWake");
    btnAdd = named(new QPushButton(tr("Add/Update"), this), "btnAdd");
    lblIdentifier = named(new QLabel(tr("Identifier"), this), "lblIdentifier");
    edtMac = named(new QLineEdit(this), "edtMac");
    edtSubnet = named(new QLineEdit(this), "edtSubnet");
    btnRemove = named(new QPushButton(tr("Remove"), this), "btnRemove");
    lblMac = new QLabel(tr("MAC Address"), this);
    lblSubnet = new QLabel(tr("Subnet"), this);
    btnFind = named(new QToolButton(this), "btnFind");
    lblStatus = new StatusLine(this);
    watch_ = new NetworkWatch(this);
    checkTimer_ = new QTimer(this);

    btnFind->setText(QStringLiteral("…"));
    btnFind->setToolTip(tr("Find machines on the local networks"));
    btnFind->setAccessibleName(tr("Find machines"));
    btnFind->setFocusPolicy(Qt::StrongFocus);
    lblStatus->setAccessibleDescription(tr("Status"));
    checkTimer_->setInterval(kCheckEvery);

    // Screen readers announce each field by its label; no label has an access key.
    for (auto [label, field] : LabelledFields()) {
        label->setBuddy(field);
        field->setAccessibleName(label->text());
    }
    // No text is cut: the list sets no limit on a name or value.
    for (QLineEdit* field : {cbIdentifier->lineEdit(), edtMac, edtSubnet})
        field->setMaxLength(INT_MAX);
    // Enter clicks a button only while it has the focus; no button is the default.
    for (QPushButton* button : {btnWake, btnAdd, btnRemove})
        button->setAutoDefault(true);

    // "Find machines" last, so that the keys of the first three controls and buttons go where
    // they always went.
    const std::array<QWidget*, 7> focusChain{cbIdentifier, edtMac,    edtSubnet, btnWake,
                                             btnAdd,       btnRemove, btnFind};
    for (std::size_t i = 1; i < focusChain.size(); ++i)
        setTabOrder(focusChain[i - 1], focusChain[i]);
    cbIdentifier->setFocus();
}

std::array<std::pair<QLabel*, QWidget*>, 3> TfrmMain::LabelledFields() const {
    return {{{lblIdentifier, cbIdentifier}, {lblMac, edtMac}, {lblSubnet, edtSubnet}}};
}

void TfrmMain::ConnectHandlers() {
    ConnectGuarded(cbIdentifier, &IdentifierComboBox::changedByUser, this,
                   &TfrmMain::cbIdentifierChange);
    ConnectGuarded(btnAdd, &QPushButton::clicked, this, &TfrmMain::btnAddClick);
    ConnectGuarded(btnRemove, &QPushButton::clicked, this, &TfrmMain::btnRemoveClick);
    ConnectGuarded(btnWake, &QPushButton::clicked, this, &TfrmMain::btnWakeClick);
    ConnectGuarded(btnFind, &QToolButton::clicked, this, &TfrmMain::FindMachines);
    connect(checkTimer_, &QTimer::timeout, this, &TfrmMain::CheckShownMachine);
    connect(watch_, &NetworkWatch::machineSeen, this, &TfrmMain::OnMachineSeen);
    connect(watch_, &NetworkWatch::wakeSeen, lblStatus, &StatusLine::ShowWake);
    connect(watch_, &NetworkWatch::wakeAnswered, this, &TfrmMain::OnWakeAnswered);
    connect(watch_, &NetworkWatch::wakeUnanswered, this, &TfrmMain::OnWakeUnanswered);
    connect(lblStatus, &StatusLine::textChanged, this, &TfrmMain::LayOutStatus);
}

// Every design figure grows with the font's text height, and the input column
// moves right when a label would not fit, so nothing is clipped at any font.
void TfrmMain::LayOut() {
    const double scale =
        std::max(1.0, QFontMetrics(font()).height() / static_cast<double>(kDesignTextHeight));
    auto scaled = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    auto scaledRect = [&](const QRect& r) {
        return QRect(scaled(r.left()), scaled(r.top()), scaled(r.width()), scaled(r.height()));
    };

    for (QLabel* label : {lblIdentifier, lblMac, lblSubnet})
        label->adjustSize();
    const int widestLabel = std::max({lblIdentifier->width(), lblMac->width(), lblSubnet->width()});
    const int shift = std::max(0, scaled(kLabelMargin) + widestLabel + scaled(kLabelSpacing) -
                                      scaled(kIdentifierRect.left()));

    cbIdentifier->setGeometry(scaledRect(kIdentifierRect).translated(shift, 0));
    QRect mac = scaledRect(kMacRect).translated(shift, 0);
    const QRect find(mac.right() + 1 - scaled(kFindSize), mac.top(), scaled(kFindSize),
                     mac.height());
    mac.setRight(find.left() - 1 - scaled(kFindGap));
    edtMac->setGeometry(mac);
    btnFind->setGeometry(find);
    edtSubnet->setGeometry(scaledRect(kSubnetRect).translated(shift, 0));

    for (auto [label, field] : LabelledFields()) {
        label->move(field->x() - label->width() - scaled(kLabelSpacing),
                    field->y() + (field->height() - label->height()) / 2);
    }

    auto buttonRect = [&](QPushButton* button, const QRect& design) {
        QRect rect = scaledRect(design);
        rect.setWidth(std::max(rect.width(), button->sizeHint().width()));
        return rect;
    };
    const int buttonGap = scaled(kRemoveRect.left() - kAddRect.right() - 1);
    const QRect add = buttonRect(btnAdd, kAddRect);
    btnAdd->setGeometry(add);
    QRect remove = buttonRect(btnRemove, kRemoveRect);
    remove.moveLeft(std::max(remove.left(), add.right() + 1 + buttonGap));
    btnRemove->setGeometry(remove);
    // "Wake" ends in line with the inputs unless the other buttons need the room.
    QRect wake = buttonRect(btnWake, kWakeRect);
    wake.moveRight(edtSubnet->geometry().right());
    if (wake.left() < remove.right() + 1 + buttonGap)
        wake.moveLeft(remove.right() + 1 + buttonGap);
    btnWake->setGeometry(wake);

    const int rightMargin = scaled(kDesignClientSize.width() - kWakeRect.right() - 1);
    const int width =
        std::max(scaled(kDesignClientSize.width()) + shift, wake.right() + 1 + rightMargin);
    lblStatus->setGeometry(add.left(), scaled(kStatusTop), wake.right() + 1 - add.left(), 0);
    setFixedWidth(width);
    LayOutStatus();
}

// The status line takes the lines its text needs, at least two, so that a short finding does
// not make the window jump.
void TfrmMain::LayOutStatus() {
    const double scale =
        std::max(1.0, QFontMetrics(font()).height() / static_cast<double>(kDesignTextHeight));
    const int least = lblStatus->fontMetrics().lineSpacing() * kStatusLines;
    const int height = std::max(least, lblStatus->heightForWidth(lblStatus->width()));
    lblStatus->resize(lblStatus->width(), height);
    setFixedHeight(lblStatus->geometry().bottom() + 1 +
                   static_cast<int>(std::lround(kBottomMargin * scale)));
}

void TfrmMain::changeEvent(QEvent* event) {
    // The first font change comes before the controls exist.
    if (event->type() == QEvent::FontChange && cbIdentifier != nullptr)
        LayOut();
    if (event->type() == QEvent::WindowStateChange && checkTimer_ != nullptr) {
        // Nothing is checked while minimised; restored, the machine is checked at once.
        watch_->SetPaused(isMinimized());
        if (isMinimized())
            checkTimer_->stop();
        else
            QTimer::singleShot(0, this, &TfrmMain::CheckShownMachine);
    }
    QWidget::changeEvent(event);
}

std::string TfrmMain::Identifier() const {
    return cbIdentifier->currentText().toStdString();
}

void TfrmMain::FormCreate() {
    std::vector<std::string> names = IniFile(LocateMachineList()).ListSections();
    for (std::string& name : names)
        MakeShown(name);
    cbIdentifier->AppendUtf8Entries(names);
    cbIdentifier->SelectEntry(0);
    cbIdentifierChange();
}

void TfrmMain::cbIdentifierChange() {
    // Both values from one read: every keystroke in the field comes here, and a name that is
    // in no section is looked for through the whole list.
    std::optional<SectionValues> section;
    if (!cbIdentifier->currentText().isEmpty())
        section = IniFile(LocateMachineList())
                      .FindSections({Identifier()}, {kSubnetKey, kMacKey})
                      .front();
    ShowStored(edtSubnet, section ? section->values[0] : "");
    ShowStored(edtMac, section ? section->values[1] : "");
    WatchMachine(
        section ? std::optional(WatchedMachine{cbIdentifier->currentText(),
                                               edtMac->text().toStdString(), section->values[0]})
                : std::nullopt);
}

void TfrmMain::btnAddClick() {
    // Blanks count as filled in.
    if (edtMac->text().isEmpty() || edtSubnet->text().isEmpty()) {
        ShowFillInError(this);
        return;
    }
    IniFile store(LocateMachineList(), &TerminationRequested);
    const std::string name = Identifier();
    const std::string mac = HandedBack(edtMac);
    const std::string subnet = HandedBack(edtSubnet);
    // Whether a machine is new is the file's to say, not the list's: the save's answer, or, for
    // a save that failed and so left the file as it was, the file's as it stands. A new one
    // stays in the list either way.
    auto listIfNew = [this](bool found) {
        if (!found) {
            cbIdentifier->SelectEntry(cbIdentifier->AppendEntry(cbIdentifier->currentText()));
        }
    };
    try {
        listIfNew(store.SaveMachines({{MachineEdit::Kind::kWrite, name, mac, subnet}}).found[0]);
    } catch (...) {
        listIfNew(store.HasSection(name));
        throw;
    }
    // Saved now: the status line follows it.
    WatchMachine(WatchedMachine{cbIdentifier->currentText(), edtMac->text().toStdString(),
                                HandedBack(edtSubnet)});
}

void TfrmMain::btnRemoveClick() {
    if (!ConfirmRemoval(this))
        return;
    IniFile(LocateMachineList(), &TerminationRequested)
        .SaveMachines({{MachineEdit::Kind::kRemove, Identifier(), {}, {}}});
    cbIdentifier->DeleteSelectedEntry();
    FillFields(QString(), QString(), QString());
}

void TfrmMain::btnWakeClick() {
    // MAC positions count the characters shown; the host goes out as the bytes it was read as.
    const std::string macText = MacTextToSend(edtMac->text().toStdString());
    const std::string hostText = HandedBack(edtSubnet);
    Ipv4Address sentTo{};
    {
        // The name lookup of a wake can block for as long as the resolver takes.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        sentTo = SendWakeDatagram(macText, hostText, WakeRoute{});
    }
    // Then the wake is followed, saved machine or not: the texts that were sent say which.
    const QString name =
        cbIdentifier->currentText().isEmpty() ? edtMac->text() : cbIdentifier->currentText();
    followedName_ = name;
    lblStatus->StartFollowing(name);
    watch_->FollowWake(WatchedMachine{name, edtMac->text().toStdString(), hostText}, sentTo);
}

void TfrmMain::WatchMachine(std::optional<WatchedMachine> machine) {
    // Whatever ran for the machine shown before, its check or its wake, ends here.
    watch_->ForgetMachine();
    shownMachine_ = std::move(machine);
    lblStatus->ShowNothing();
    CheckShownMachine();
}

void TfrmMain::CheckShownMachine() {
    if (!shownMachine_ || !isVisible() || isMinimized() || lblStatus->Following() ||
        watch_->MachineBusy())
        return;
    watch_->CheckMachine(*shownMachine_);
    // The next round a few seconds after this one began, never sooner.
    checkTimer_->start();
}

void TfrmMain::OnMachineSeen(const MachineSeen& seen) {
    if (shownMachine_ && !lblStatus->Following())
        lblStatus->ShowSeen(shownMachine_->name, seen);
}

void TfrmMain::OnWakeAnswered(const MachineSeen& seen, std::chrono::seconds after) {
    lblStatus->ShowAwakeAfter(followedName_, seen, after);
    checkTimer_->start();
}

void TfrmMain::OnWakeUnanswered() {
    lblStatus->ShowUnanswered(followedName_);
    checkTimer_->start();
}

void TfrmMain::FindMachines() {
    if (finder_ != nullptr) {
        finder_->raise();
        finder_->activateWindow();
        return;
    }
    // The saved names by MAC, read once for the whole scan.
    QMultiHash<QString, QString> savedByMac;
    for (const SectionValues& section : IniFile(LocateMachineList()).ReadSections({kMacKey})) {
        try {
            const MacBytes mac =
                DecodeMacText(MacTextToSend(Shown(section.values[0]).toStdString()));
            savedByMac.insert(QString::fromStdString(MacNotation(mac)), Shown(section.name));
        } catch (const Exception&) {
            // A MAC no wake could use matches no host either.
        }
    }
    auto* finder = new MachineFinder(watch_, std::move(savedByMac), this);
    finder->setAttribute(Qt::WA_DeleteOnClose);
    connect(finder, &MachineFinder::used, this, &TfrmMain::FillFields);
    // Not modal: the window takes keys and clicks while the scan runs, and the dialog opens
    // beside it, right, below or left, where the screen has the room.
    const QRect room = screen()->availableGeometry();
    const QRect window = frameGeometry();
    const QSize size = finder->size();
    for (const QPoint corner :
         {QPoint(window.right() + 1, window.top()), QPoint(window.left(), window.bottom() + 1),
          QPoint(window.left() - size.width(), window.top())}) {
        if (room.contains(QRect(corner, size))) {
            finder->move(corner);
            break;
        }
    }
    finder->show();
    finder_ = finder;
    finder->StartScan();
}

void TfrmMain::FillFields(const QString& identifier, const QString& mac, const QString& subnet) {
    // Filled, not saved: "Add/Update" saves it as always.
    cbIdentifier->SetIdentifierText(identifier);
    ShowStored(edtMac, mac.toStdString());
    ShowStored(edtSubnet, subnet.toStdString());
    WatchMachine(std::nullopt);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the first frame: start-up waits for no check.
    QTimer::singleShot(0, this, &TfrmMain::CheckShownMachine);
}

void TfrmMain::hideEvent(QHideEvent* event) {
    checkTimer_->stop();
    QWidget::hideEvent(event);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Every thread is asked to end now; they are joined when the window is destroyed.
    checkTimer_->stop();
    watch_->StopAll();
    QWidget::closeEvent(event);
}

}  // namespace rousebeam
