#include <gtest/gtest.h>
#include <QApplication>
#include <QStandardPaths>

// The window tests need no display: they draw offscreen, on a screen of a
// desktop's size unless another screen is given with the platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PROBIT_UI_DESKTOP_SCREEN);
    QApplication app(argc, argv);
    // What the windows keep from one run to the next goes to a folder of the tests' own.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
