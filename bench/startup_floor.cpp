// The floor that bench/startup measures the program against: the least a Qt
// program of the main window's kind does to start. One window of the main
// window's size with a few dozen buttons and boxes, and one chart view that
// is made but hidden, as the main window's chart is before the first Run.
//
// With PROBIT_EXIT_WHEN_SHOWN set it ends as soon as its window has been
// drawn once, as the program does.
#include <QApplication>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/exit_when_shown.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Start-up floor");
    window.setFixedSize(1169, 708);
    // Three columns of labelled boxes on the left, a row of buttons below
    // the chart's place on the right.
    for (int row = 0; row < 12; ++row) {
        auto* label = new QLabel(QString("Row %1").arg(row), &window);
        label->setGeometry(10, 20 + 32 * row, 60, 24);
        for (int column = 0; column < 3; ++column) {
            auto* box = new QLineEdit(QString::number(row * 3 + column), &window);
            box->setGeometry(80 + 100 * column, 20 + 32 * row, 90, 24);
        }
    }
    for (int i = 0; i < 24; ++i) {
        auto* button = new QPushButton(QString("Button %1").arg(i + 1), &window);
        button->setGeometry(440 + 90 * (i % 8), 530 + 40 * (i / 8), 84, 30);
    }
    auto* chart = new QChartView(&window);
    chart->setGeometry(440, 16, 720, 500);
    chart->hide();

    ExitWhenShown exitWhenShown(&window);
    window.show();
    return app.exec();
}
