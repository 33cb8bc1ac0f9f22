// The reference of the start-up benchmark: the main window's controls at their designed
// places, with no program logic, so what any Qt window with text fields costs (font
// database, accessibility bridge, cursors) counts on both sides and only our own code
// makes the difference.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Reference"));
    window.setFixedSize(277, 118);
    auto* identifier = new QComboBox(&window);
    identifier->setEditable(true);
    identifier->setGeometry(81, 8, 191, 21);
    (new QLineEdit(&window))->setGeometry(81, 35, 191, 21);
    (new QLineEdit(&window))->setGeometry(81, 62, 191, 21);
    (new QLabel(QStringLiteral("Identifier"), &window))->move(31, 11);
    (new QLabel(QStringLiteral("MAC Address"), &window))->move(11, 39);
    (new QLabel(QStringLiteral("Subnet"), &window))->move(41, 66);
    (new QPushButton(QStringLiteral("Add/Update"), &window))->setGeometry(4, 89, 75, 25);
    (new QPushButton(QStringLiteral("Remove"), &window))->setGeometry(85, 89, 75, 25);
    (new QPushButton(QStringLiteral("Wake"), &window))->setGeometry(197, 89, 75, 25);
    // Where the main window opens, so the pointer of the benchmark's screen is over a text
    // field in both and both load its cursor.
    window.move(343, 360);
    window.show();
    return QApplication::exec();
}
