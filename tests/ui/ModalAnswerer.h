#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

// Answers every modal message box that opens while it lives, as Qt's own message box
// tests do: a timer finds QApplication::activeModalWidget(), records what the box
// shows, then clicks `answer`.
class ModalAnswerer : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        int buttonCount = 0;
        QPointer<QWidget> owner;
        Qt::WindowModality modality = Qt::NonModal;
        bool mainWindowVisible = false;
    };

    explicit ModalAnswerer(QWidget* mainWindow = nullptr,
                           QMessageBox::StandardButton answer = QMessageBox::Ok)
        : mainWindow_(mainWindow), answer_(answer) {
        connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Poll);
        timer_.start(10);
    }

    QList<Box> boxes;

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        boxes.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                      static_cast<int>(box->buttons().size()), box->parentWidget(),
                      box->windowModality(), mainWindow_ && mainWindow_->isVisible()});
        if (QAbstractButton* button = box->button(answer_)) {
            button->click();
        } else {
            box->reject();
        }
    }

    QPointer<QWidget> mainWindow_;
    QMessageBox::StandardButton answer_;
    QTimer timer_;
};
