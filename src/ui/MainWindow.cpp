#include "ui/MainWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
#include "ui/ScreenPlacement.h"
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
constexpr int kLabelMargin = 11;  // left of the widest label at the design font

QFont WindowFont() {
    QFont design(QStringLiteral("Tahoma"), 8);
    if (QFontInfo(design).family() == QLatin1String("Tahoma"))
        return design;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

std::string ToText(const QString& text) {
    return text.toStdString();
}

// What the user sees of bytes read from the machine list.
QString Shown(std::string stored) {
    MakeShown(stored);
    return QString::fromStdString(stored);
}

// A field keeps the bytes it was filled from, so that a text left as it was shown goes back
// to the list, or to the wake, as those very bytes.
constexpr char kStoredBytes[] = "storedBytes";

void ShowStored(QLineEdit* field, const std::string& stored) {
    field->setProperty(kStoredBytes, QByteArray::fromStdString(stored));
    field->setText(Shown(stored));
}

std::string HandedBack(const QLineEdit* field) {
    return StoredText(ToText(field->text()),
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

// The name lookup of a wake can block for as long as the resolver takes.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : TfrmMain(ListSource([] { return LocateMachineList(); }), parent) {}

TfrmMain::TfrmMain(ListSource machineList, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      machineList_(std::move(machineList)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Rousebeam"));
    setFont(WindowFont());
    CreateControls();
    ConnectHandlers();
    LayOut();
    PlaceOnScreen(this, kDesignPosition);
}

void TfrmMain::CreateControls() {
    cbIdentifier = new IdentifierComboBox(this);
    btnWake = new QPushButton(tr("Wake"), this);
    btnAdd = new QPushButton(tr("Add/Update"), this);
    lblIdentifier = new QLabel(tr("Identifier"), this);
    edtMac = new QLineEdit(this);
    edtSubnet = new QLineEdit(this);
    btnRemove = new QPushButton(tr("Remove"), this);
    lblMac = new QLabel(tr("MAC Address"), this);
    lblSubnet = new QLabel(tr("Subnet"), this);

    cbIdentifier->setObjectName(QStringLiteral("cbIdentifier"));
    btnWake->setObjectName(QStringLiteral("btnWake"));
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    lblIdentifier->setObjectName(QStringLiteral("lblIdentifier"));
    edtMac->setObjectName(QStringLiteral("edtMac"));
    edtSubnet->setObjectName(QStringLiteral("edtSubnet"));
    btnRemove->setObjectName(QStringLiteral("btnRemove"));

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

    setTabOrder(cbIdentifier, edtMac);
    setTabOrder(edtMac, edtSubnet);
    setTabOrder(edtSubnet, btnWake);
    setTabOrder(btnWake, btnAdd);
    setTabOrder(btnAdd, btnRemove);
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
    edtMac->setGeometry(scaledRect(kMacRect).translated(shift, 0));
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
    wake.moveRight(edtMac->geometry().right());
    if (wake.left() < remove.right() + 1 + buttonGap)
        wake.moveLeft(remove.right() + 1 + buttonGap);
    btnWake->setGeometry(wake);

    const int rightMargin = scaled(kDesignClientSize.width() - kWakeRect.right() - 1);
    setFixedSize(
        std::max(scaled(kDesignClientSize.width()) + shift, wake.right() + 1 + rightMargin),
        scaled(kDesignClientSize.height()));
}

void TfrmMain::changeEvent(QEvent* event) {
    // The first font change comes before the controls exist.
    if (event->type() == QEvent::FontChange && cbIdentifier != nullptr)
        LayOut();
    QWidget::changeEvent(event);
}

std::string TfrmMain::Identifier() const {
    return ToText(cbIdentifier->currentText());
}

void TfrmMain::FormCreate() {
    const IniFile store(machineList_());
    std::vector<std::string> names = store.ListSections();
    for (std::string& name : names)
        MakeShown(name);
    cbIdentifier->AppendUtf8Entries(names);
    cbIdentifier->SelectEntry(0);
    cbIdentifierChange();
}

void TfrmMain::cbIdentifierChange() {
    if (cbIdentifier->currentText().isEmpty()) {
        ShowStored(edtMac, "");
        ShowStored(edtSubnet, "");
        return;
    }
    // Both values from one read: every keystroke in the field comes here, and a name that is
    // in no section is looked for through the whole list.
    const std::optional<SectionValues> section =
        IniFile(machineList_()).FindSections({Identifier()}, {kSubnetKey, kMacKey}).front();
    ShowStored(edtSubnet, section ? section->values[0] : "");
    ShowStored(edtMac, section ? section->values[1] : "");
}

void TfrmMain::btnAddClick() {
    // Blanks count as filled in.
    if (edtMac->text().isEmpty() || edtSubnet->text().isEmpty()) {
        ShowFillInError(this);
        return;
    }
    IniFile store(machineList_(), &TerminationRequested);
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
}

void TfrmMain::btnRemoveClick() {
    if (!ConfirmRemoval(this))
        return;
    IniFile store(machineList_(), &TerminationRequested);
    store.SaveMachines({{MachineEdit::Kind::kRemove, Identifier(), {}, {}}});
    cbIdentifier->DeleteSelectedEntry();
    cbIdentifier->SetIdentifierText(QString());
    ShowStored(edtMac, "");
    ShowStored(edtSubnet, "");
}

void TfrmMain::btnWakeClick() {
    // MAC positions count the characters shown; the host goes out as the bytes it was read as.
    const std::string macText = MacTextToSend(ToText(edtMac->text()));
    const std::string hostText = HandedBack(edtSubnet);
    const BusyCursor busy;
    SendWakeDatagram(macText, hostText);
}

}  // namespace rousebeam
