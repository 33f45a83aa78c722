#pragma once

#include <QString>

class Dialogs;
class InputFiles;
class QImage;
class QWidget;

// Prints an image of the whole window on the default printer, without a
// dialog. Where no printer is installed it says so and offers to save the
// image as a PDF file instead, never over one of `dataFiles` (those of the
// window's results); a failure is always said, never swallowed.
void PrintWindowImage(QWidget* window, Dialogs& dialogs, const InputFiles& dataFiles);

// Writes the image, scaled to fit an A4 page, as a one-page PDF file, whole or
// not at all. Gives an empty text when it worked, else what went wrong.
QString WriteImageAsPdf(const QImage& image, const QString& path);
