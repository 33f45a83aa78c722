#include "ui/window_printer.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QWidget>

#include "ui/dialogs.h"
#include "ui/paint_fitted.h"
#include "ui/print_support.h"
#include "ui/save_from_window.h"
#include "ui/window_fit.h"

namespace {

constexpr const char* kPrintTitle = "Print";

}  // namespace

QString WriteImageAsPdf(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
        pdf.setResolution(150);
        pdf.setCreator("probit-analysis");
        QPainter painter;
        if (!painter.begin(&pdf)) {
            file.cancelWriting();
            return "the PDF could not be started";
        }
        PaintFitted(painter, image, QRect(QPoint(0, 0), pdf.pageLayout().paintRectPixels(150).size()));
        painter.end();
    }
    if (!file.commit()) return file.errorString();
    return {};
}

void PrintWindowImage(QWidget* window, Dialogs& dialogs, const InputFiles& dataFiles) {
    // The whole window, also the part of a fitted window's contents scrolled away.
    const QImage image = WindowContents(window)->grab().toImage();
    // Without the printing module the PDF, which needs no printer, is still offered.
    QString problem;
    const PrintSupport* printing = LoadPrintSupport(&problem);
    QString printer;
    if (printing) printing->defaultPrinter(&printer);
    if (!printer.isEmpty()) {
        if (printing->printImage(&printer, &image)) return;
        dialogs.MessageBox(window,
                           QString("The printer \"%1\" could not print this window.").arg(printer),
                           kPrintTitle);
        return;
    }

    const QString why = printing ? QString("No printer is installed.")
                                 : QString("Printing is not available: %1.").arg(problem);
    if (!dialogs.Question(window, why + " Save the image of this window as a PDF file instead?",
                          kPrintTitle)) {
        return;
    }
    QString path = dialogs.SaveFileName(window, "Save the image of the window as a PDF file",
                                        "PDF files (*.pdf)");
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) {
        // The dialog asked about the name as typed; the name with its ending may exist too.
        path += ".pdf";
        if (QFileInfo::exists(path) &&
            !dialogs.Question(window, QString("'%1' exists. Replace it?").arg(path), kPrintTitle))
            return;
    }
    const QString inTheWay = DataFileInTheWay(dataFiles, path);
    const QString error = inTheWay.isEmpty() ? WriteImageAsPdf(image, path) : inTheWay;
    if (!error.isEmpty()) {
        dialogs.MessageBox(window, QString("Cannot write '%1': %2.").arg(path, error), kPrintTitle);
        return;
    }
    dialogs.MessageBox(window, QString("The image of the window was saved in '%1'.").arg(path),
                       kPrintTitle);
}
