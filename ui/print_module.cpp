// The module of printing and SVG drawing (print_module.h), loaded by the
// program on first use.
#include "ui/print_module.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSize>
#include <QString>
#include <QSvgGenerator>

#include "ui/paint_fitted.h"

// C linkage keeps each name unmangled, so it can be looked up by its plain text in the loaded
// module; default visibility exports it even when the build hides symbols.
#define PROBIT_MODULE_FUNCTION extern "C" __attribute__((visibility("default")))

PROBIT_MODULE_FUNCTION void probit_default_printer(QString* name) {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    *name = printer.isNull() ? QString() : printer.printerName();
}

PROBIT_MODULE_FUNCTION bool probit_print_image(const QString* printerName, const QImage* image) {
    QPrinter printer(QPrinterInfo::printerInfo(*printerName), QPrinter::HighResolution);
    // Set before painting begins, so that the page is laid out for it. A square image is printed
    // in portrait.
    printer.setPageOrientation(image->width() > image->height() ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    PaintFitted(painter, *image, printer.pageLayout().paintRectPixels(printer.resolution()));
    // The result is true only if the painter could also finish the job.
    return painter.end();
}

PROBIT_MODULE_FUNCTION bool probit_print_pages(const QString* printerName,
                                               bool (*paint)(QPagedPaintDevice* device, void* context),
                                               void* context) {
    QPrinter printer(QPrinterInfo::printerInfo(*printerName), QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName("probit-analysis");
    return paint(&printer, context) && printer.printerState() != QPrinter::Error;
}

PROBIT_MODULE_FUNCTION bool probit_write_svg(QIODevice* device, const QSize* size, const QString* title,
                                             const QString* description,
                                             void (*draw)(QPainter* painter, void* context),
                                             void* context) {
    QSvgGenerator svg;
    svg.setOutputDevice(device);
    svg.setSize(*size);
    svg.setViewBox(QRect(QPoint(0, 0), *size));
    svg.setTitle(*title);
    svg.setDescription(*description);
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    draw(&painter, context);
    return painter.end();
}
