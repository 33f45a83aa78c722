#pragma once

#include <QString>

#include "ui/print_module.h"

// The functions of the printing and SVG module (print_module.h).
struct PrintSupport {
    ProbitDefaultPrinterFunction defaultPrinter = nullptr;
    ProbitPrintImageFunction printImage = nullptr;
    ProbitPrintPagesFunction printPages = nullptr;
    ProbitWriteSvgFunction writeSvg = nullptr;
};

// Loads the module on first use, from the program's own installation: the
// folder lib/probit-analysis/modules beside the folder the program is in, as
// it is installed and as it is built. Null, with the reason in `problem`, when it
// cannot be loaded.
const PrintSupport* LoadPrintSupport(QString* problem);

// Loads the module at `path` into `support`; false, with the reason in
// `problem`, when it cannot be loaded or lacks a function.
bool LoadPrintSupportFrom(const QString& path, PrintSupport* support, QString* problem);
