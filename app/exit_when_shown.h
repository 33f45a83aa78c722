#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

// With PROBIT_EXIT_WHEN_SHOWN set, the program ends as soon as `window` has
// been drawn once: bench/startup measures the start of the program and of its
// floor program this one way, so that the two are timed alike.
class ExitWhenShown : public QObject {
public:
    explicit ExitWhenShown(QWidget* window) {
        if (qEnvironmentVariableIsSet("PROBIT_EXIT_WHEN_SHOWN")) window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};
