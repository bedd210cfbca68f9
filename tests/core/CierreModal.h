#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>

// Waits (on the event loop) for the next modal window, hands it to `revisar`
// while it is open, then closes it, so that a test never blocks on it.
// Returns the timer so a test can check it fired; gives up after 5 s.
inline QTimer *cerrarModalAlAbrir(std::function<void(QWidget *)> revisar = {})
{
    auto *timer = new QTimer;
    auto inicio = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, revisar, inicio] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (++*inicio > 500)
                timer->deleteLater();
            return;
        }
        timer->stop();
        if (revisar)
            revisar(modal);
        // A check that opened a nested modal window may have closed it again.
        if (QPointer<QWidget> m = QApplication::activeModalWidget())
            m->close();
        timer->deleteLater();
    });
    timer->start();
    return timer;
}
