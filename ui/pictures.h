#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the program's windows, drawn by the program itself.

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
