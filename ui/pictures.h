#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the program's windows, drawn by the program itself.

// Draws the pictures the main window shows at start (the start-up picture and
// the icons of the two picture buttons) on a thread of its own from the
// moment it is made, so that they are ready by the time the main window is
// built; BehappyPicture, QuizIcon and StudentDataIcon take them from it, each
// once, and draw their own otherwise. Made after the application object and
// gone before it; waits for the drawing, if still going on, as it goes. While
// one lives, another does nothing.
class PicturesDrawnAhead {
public:
    PicturesDrawnAhead();
    ~PicturesDrawnAhead();
    PicturesDrawnAhead(const PicturesDrawnAhead&) = delete;
    PicturesDrawnAhead& operator=(const PicturesDrawnAhead&) = delete;

private:
    bool owner_ = false;
};

// The start-up picture of the main window: a smiling sun over a meadow.
QPixmap BehappyPicture();

// The quiz: questions on probit analysis, the answers upside down below.
QPixmap QuizPicture();

// The dedication: an open book with a seedling under a rising sun.
QPixmap DedicationPicture();

// The closing notice: a ladybird beside a probit line.
QPixmap ClosingPicture();

// The picture buttons of the main window.
QIcon QuizIcon();
QIcon StudentDataIcon();
