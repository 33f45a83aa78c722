#include "ui/print_support.h"

#include <QCoreApplication>
#include <QLibrary>

bool LoadPrintSupportFrom(const QString& path, PrintSupport* support, QString* problem) {
    QLibrary module(path);  // stays loaded once loaded, until the program ends
    PrintSupport loaded;
    if (module.load()) {
        loaded.defaultPrinter =
            reinterpret_cast<ProbitDefaultPrinterFunction>(module.resolve(kProbitDefaultPrinterName));
        loaded.printImage =
            reinterpret_cast<ProbitPrintImageFunction>(module.resolve(kProbitPrintImageName));
        loaded.printPages =
            reinterpret_cast<ProbitPrintPagesFunction>(module.resolve(kProbitPrintPagesName));
        loaded.writeSvg = reinterpret_cast<ProbitWriteSvgFunction>(module.resolve(kProbitWriteSvgName));
    }
    if (!loaded.defaultPrinter || !loaded.printImage || !loaded.printPages || !loaded.writeSvg) {
        *problem = module.errorString();
        return false;
    }
    *support = loaded;
    return true;
}

const PrintSupport* LoadPrintSupport(QString* problem) {
    static PrintSupport support;
    static QString loadProblem;
    // The load runs once and its outcome is kept for the whole run: after a failure, later calls
    // give null and the same problem without trying again.
    static const bool loaded = LoadPrintSupportFrom(
        QCoreApplication::applicationDirPath() + "/../" PROBIT_PRINT_MODULE, &support, &loadProblem);
    if (loaded) return &support;
    if (problem) *problem = loadProblem;
    return nullptr;
}
