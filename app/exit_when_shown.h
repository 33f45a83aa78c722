#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <ctime>

// With PROBIT_EXIT_WHEN_SHOWN set, the program ends as soon as `window` has
// been drawn once, and first prints the moment it was drawn on standard
// output: "drawn at NANOSECONDS" on the real-time clock. bench/startup
// measures the start of the program and of its floor program this one way,
// so that the two are timed alike, from the start of the process to that
// moment (what the program does after it, ending included, is not counted).
//
// Drawn means the window's first paint has gone to the window system and the
// window system has taken it in: one round trip after the paint, asked for
// ahead of any other event the program has waiting.
class ExitWhenShown : public QObject {
public:
    explicit ExitWhenShown(QWidget* window) {
        if (qEnvironmentVariableIsSet("PROBIT_EXIT_WHEN_SHOWN")) window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Delivered once the paint, which has just begun, has been sent.
            QCoreApplication::postEvent(this, new QEvent(kDrawn), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != kDrawn) return QObject::event(event);
        QGuiApplication::sync();
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("drawn at %lld%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::quit();
        return true;
    }

private:
    static constexpr QEvent::Type kDrawn = QEvent::User;
};
