// The reference for the start-up benchmark: the least a Qt 6 Widgets window of the
// main window's size costs.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Reference"));
    window.resize(277, 118);
    window.show();
    return QApplication::exec();
}
