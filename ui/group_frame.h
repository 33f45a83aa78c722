#pragma once

#include <QGroupBox>

// A group box of the windows' frames. Under the desktop style the program
// uses by default it draws the frame itself, with the same pixels, instead of
// letting the style load the frame's picture from a PNG, which makes Qt load
// every image-format plugin during the window's first paint. Under any other
// style, or on a high-density screen, the style draws it as for any group box.
class GroupFrame : public QGroupBox {
public:
    explicit GroupFrame(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
