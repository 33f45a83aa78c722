#pragma once

// Printing and SVG drawing need Qt's printing and SVG libraries; they are
// built into a module of their own, which the program loads the first time a
// window is printed or a chart is saved as SVG (print_support.h), so that
// those libraries are not loaded at every start. These are its functions, by
// the names it gives them.

class QImage;
class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QSize;
class QString;

extern "C" {

// The name of the default printer, empty when no printer is installed.
using ProbitDefaultPrinterFunction = void (*)(QString* name);
inline constexpr const char* kProbitDefaultPrinterName = "probit_default_printer";

// Prints the image on the named printer, as large as the page allows; false
// when the printer could not begin printing.
using ProbitPrintImageFunction = bool (*)(const QString* printer, const QImage* image);
inline constexpr const char* kProbitPrintImageName = "probit_print_image";

// Prints pages on the named printer, portrait: `paint(device, context)` draws
// them on the printer as on any paged device (a document printed on it, say).
// False when the printer could not begin printing or `paint` failed.
using ProbitPrintPagesFunction = bool (*)(const QString* printer,
                                          bool (*paint)(QPagedPaintDevice* device, void* context),
                                          void* context);
inline constexpr const char* kProbitPrintPagesName = "probit_print_pages";

// Draws an SVG image of `size` on `device` with `draw(painter, context)`;
// false when the drawing could not be made.
using ProbitWriteSvgFunction = bool (*)(QIODevice* device, const QSize* size, const QString* title,
                                        const QString* description,
                                        void (*draw)(QPainter* painter, void* context), void* context);
inline constexpr const char* kProbitWriteSvgName = "probit_write_svg";
}
