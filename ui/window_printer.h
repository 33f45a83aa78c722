#pragma once

#include <QString>

class Dialogs;
class InputFiles;
class QImage;
class QTextDocument;
class QWidget;

// Prints an image of the whole window on the default printer, without a
// dialog. Where no printer is installed it says so and offers to save the
// image as a PDF file instead, never over one of `dataFiles` (those of the
// window's results); a failure is always said, never swallowed.
void PrintWindowImage(QWidget* window, Dialogs& dialogs, const InputFiles& dataFiles);

// Prints the document on the default printer, without a dialog, on as many
// pages as it takes. Where no printer is installed (or printing is not
// available) it says so and offers to save the document as a PDF file
// instead, the save dialog opening at `suggestedPdf`, never over one of
// `dataFiles` (those the document's results come from); a failure is always
// said. Gives the path of the PDF file when one was written, else nothing.
QString PrintDocument(QWidget* window, Dialogs& dialogs, const QTextDocument& document,
                      const QString& suggestedPdf, const InputFiles& dataFiles);

// Writes the image, scaled to fit an A4 page, as a one-page PDF file, whole or
// not at all. Gives an empty text when it worked, else what went wrong.
QString WriteImageAsPdf(const QImage& image, const QString& path);

// Writes the document on A4 pages, as many as it takes, as a PDF file, whole
// or not at all. Gives an empty text when it worked, else what went wrong.
QString WriteDocumentAsPdf(const QTextDocument& document, const QString& path);
