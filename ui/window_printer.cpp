#include "ui/window_printer.h"

#include <functional>

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QWidget>

#include "ui/dialogs.h"
#include "ui/paint_fitted.h"
#include "ui/print_support.h"
#include "ui/save_from_window.h"
#include "ui/window_fit.h"

namespace {

constexpr const char* kPrintTitle = "Print";
constexpr int kPdfResolution = 150;

// Writes a PDF file of A4 pages through `draw`, which gives false when it
// could not draw them; whole or not at all.
QString WritePdf(const QString& path, QPageLayout::Orientation orientation,
                 const std::function<bool(QPdfWriter&)>& draw) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    bool drawn = false;
    {
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(orientation);
        pdf.setResolution(kPdfResolution);
        pdf.setCreator("probit-analysis");
        drawn = draw(pdf);
    }
    if (!drawn) {
        file.cancelWriting();
        return "the PDF could not be started";
    }
    if (!file.commit()) return file.errorString();
    return {};
}

// What is printed, in the words of the messages, and how it goes onto a
// printer and into a PDF file.
struct PrintJob {
    QString what;          // "this window"
    QString pdfQuestion;   // "Save the image of this window as a PDF file instead?"
    QString pdfCaption;    // the save dialog's caption
    QString savedMessage;  // with %1 for the path of the PDF file
    QString suggestedPdf;
    std::function<bool(const PrintSupport&, const QString& printer)> print;
    std::function<QString(const QString& path)> writePdf;
};

// Prints on the default printer, or offers the PDF file where there is none,
// never written over one of `dataFiles`; gives the path of the PDF file
// written, if any.
QString Print(QWidget* window, Dialogs& dialogs, const PrintJob& job, const InputFiles& dataFiles) {
    // Without the printing module the PDF, which needs no printer, is still offered.
    QString problem;
    const PrintSupport* printing = LoadPrintSupport(&problem);
    QString printer;
    if (printing) printing->defaultPrinter(&printer);
    if (!printer.isEmpty()) {
        if (job.print(*printing, printer)) return {};
        dialogs.MessageBox(window,
                           QString("The printer \"%1\" could not print %2.").arg(printer, job.what),
                           kPrintTitle);
        return {};
    }

    const QString why = printing ? QString("No printer is installed.")
                                 : QString("Printing is not available: %1.").arg(problem);
    if (!dialogs.Question(window, why + " " + job.pdfQuestion, kPrintTitle)) return {};
    QString path = dialogs.SaveFileName(window, job.pdfCaption, "PDF files (*.pdf)", job.suggestedPdf);
    if (path.isEmpty()) return {};
    if (QFileInfo(path).suffix().isEmpty()) {
        // The dialog asked about the name as typed; the name with its ending may exist too.
        path += ".pdf";
        if (QFileInfo::exists(path) &&
            !dialogs.Question(window, QString("%1 exists. Replace it?").arg(QuotedInMessage(path)),
                              kPrintTitle))
            return {};
    }
    const QString inTheWay = DataFileInTheWay(dataFiles, path);
    const QString error = inTheWay.isEmpty() ? job.writePdf(path) : inTheWay;
    if (!error.isEmpty()) {
        dialogs.MessageBox(window, QString("Cannot write %1: %2.").arg(QuotedInMessage(path), error),
                           kPrintTitle);
        return {};
    }
    dialogs.MessageBox(window, job.savedMessage.arg(QuotedInMessage(path)), kPrintTitle);
    return path;
}

// Prints the document on whatever paged device is given (a printer or a PDF file).
bool PrintDocumentOn(QPagedPaintDevice* device, void* document) {
    static_cast<const QTextDocument*>(document)->print(device);
    return true;
}

}  // namespace

QString WriteImageAsPdf(const QImage& image, const QString& path) {
    const auto orientation =
        image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return WritePdf(path, orientation, [&](QPdfWriter& pdf) {
        QPainter painter;
        if (!painter.begin(&pdf)) return false;
        PaintFitted(painter, image,
                    QRect(QPoint(0, 0), pdf.pageLayout().paintRectPixels(kPdfResolution).size()));
        painter.end();
        return true;
    });
}

QString WriteDocumentAsPdf(const QTextDocument& document, const QString& path) {
    return WritePdf(path, QPageLayout::Portrait, [&](QPdfWriter& pdf) {
        pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        return PrintDocumentOn(&pdf, const_cast<QTextDocument*>(&document));
    });
}

void PrintWindowImage(QWidget* window, Dialogs& dialogs, const InputFiles& dataFiles) {
    // The whole window, also the part of a fitted window's contents scrolled away.
    const QImage image = WindowContents(window)->grab().toImage();
    PrintJob job;
    job.what = "this window";
    job.pdfQuestion = "Save the image of this window as a PDF file instead?";
    job.pdfCaption = "Save the image of the window as a PDF file";
    job.savedMessage = "The image of the window was saved in %1.";
    job.print = [&](const PrintSupport& printing, const QString& printer) {
        return printing.printImage(&printer, &image);
    };
    job.writePdf = [&](const QString& path) { return WriteImageAsPdf(image, path); };
    Print(window, dialogs, job, dataFiles);
}

QString PrintDocument(QWidget* window, Dialogs& dialogs, const QTextDocument& document,
                      const QString& suggestedPdf, const InputFiles& dataFiles) {
    const QString title = document.metaInformation(QTextDocument::DocumentTitle);
    PrintJob job;
    job.what = QString("\"%1\"").arg(title);
    job.pdfQuestion = QString("Save \"%1\" as a PDF file instead?").arg(title);
    job.pdfCaption = QString("Save \"%1\" as a PDF file").arg(title);
    job.savedMessage = QString("\"%1\" was saved in %2.").arg(title, "%1");
    job.suggestedPdf = suggestedPdf;
    job.print = [&](const PrintSupport& printing, const QString& printer) {
        return printing.printPages(&printer, PrintDocumentOn, const_cast<QTextDocument*>(&document));
    };
    job.writePdf = [&](const QString& path) { return WriteDocumentAsPdf(document, path); };
    return Print(window, dialogs, job, dataFiles);
}
