#pragma once

#include <QWidget>

// The dark, borderless background that fills the screen behind the program's
// windows for as long as the program runs. It takes no input.
class backform : public QWidget {
    Q_OBJECT
public:
    explicit backform(QWidget* parent = nullptr);

    // Fills the screen and stays behind every other window of the program.
    void ShowBehind();
};
