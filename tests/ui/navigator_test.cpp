#include <filesystem>
#include <map>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QTest>

#include "output/input_files.h"
#include "tests/test_support.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/navigator.h"
#include "ui/print_support.h"
#include "ui/window_printer.h"

namespace {

// Two plain windows, made on first use and counted.
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (WindowKey key : {WindowKey::HowTo, WindowKey::Quiz}) {
            navigator.Register(key, [this, key] {
                ++made[key];
                return new QLabel(ObjectNameOf(key));
            });
        }
    }
    Navigator navigator;
    std::map<WindowKey, int> made;
};

TEST_F(NavigatorTest, MakesEachWindowOnFirstUseAndShowsOneAtATime) {
    EXPECT_EQ(navigator.Loaded(WindowKey::HowTo), nullptr);
    QWidget* first = navigator.Show(WindowKey::HowTo);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(first->objectName(), "Howto");

    QWidget* second = navigator.Go(first, WindowKey::Quiz);
    EXPECT_TRUE(QTest::qWaitForWindowActive(second));
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    // Back again: the same window, not a new one.
    EXPECT_EQ(navigator.Go(second, WindowKey::HowTo), first);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(made[WindowKey::HowTo], 1);
    EXPECT_EQ(made[WindowKey::Quiz], 1);

    // A window nobody registered: nothing is shown and the user stays where they are.
    EXPECT_EQ(navigator.Show(WindowKey::Dedication), nullptr);
    EXPECT_EQ(navigator.Go(first, WindowKey::Dedication), nullptr);
    EXPECT_TRUE(first->isVisible());
}

// The first window, which asks for the focus only once it has been drawn,
// is shown and then has the focus.
TEST_F(NavigatorTest, TheFirstWindowIsActivatedOnceDrawn) {
    QWidget* first = navigator.ShowAtStart(WindowKey::HowTo);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
}

TEST_F(NavigatorTest, AWindowUnloadedByItsCloseBoxIsMadeAnewOnNextUse) {
    QPointer<QWidget> first = navigator.Show(WindowKey::HowTo);
    navigator.Forget(first);
    EXPECT_EQ(navigator.Loaded(WindowKey::HowTo), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    navigator.Show(WindowKey::HowTo);
    EXPECT_EQ(made[WindowKey::HowTo], 2);
}

// The windows still loaded go with the navigator, the last made first: the
// main window, adopted at start-up, goes last, and a window made anew after
// its close box counts from when it was made again.
TEST(NavigatorTeardown, DeletesTheLoadedWindowsLastMadeFirst) {
    std::vector<QString> deleted;
    const auto counted = [&deleted](QWidget* window) {
        QObject::connect(window, &QObject::destroyed,
                         [&deleted](QObject* gone) { deleted.push_back(gone->objectName()); });
        return window;
    };
    {
        Navigator navigator;
        auto* main = new QLabel("main");
        main->setObjectName("main");
        navigator.Adopt(WindowKey::MainWindow, counted(main));
        for (WindowKey key : {WindowKey::ResultsTable, WindowKey::Quiz, WindowKey::HowTo}) {
            navigator.Register(key, [&counted] { return counted(new QLabel); });
        }
        navigator.Window(WindowKey::Quiz);
        QWidget* table = navigator.Window(WindowKey::ResultsTable);
        navigator.Window(WindowKey::HowTo);
        navigator.Forget(table);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        navigator.Window(WindowKey::ResultsTable);
    }
    EXPECT_EQ(deleted, (std::vector<QString>{"dataform", "dataform", "Howto", "Quiz", "main"}));
}

TEST_F(NavigatorTest, EndingTheProgramGoesThroughOnePlace) {
    bool ended = false;
    navigator.SetEndProgram([&] { ended = true; });
    navigator.EndProgram();
    EXPECT_TRUE(ended);
}

// These machines have no printer: printing offers a PDF file instead.
class PrintWithoutPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed here";
        window.resize(300, 200);
        window.show();
    }
    QLabel window{"A window to print"};
    const InputFiles noDataFiles{"a data file"};
    ScriptedDialogs dialogs;
    TempFolder dir;
};

TEST_F(PrintWithoutPrinter, SavesTheWindowsImageAsAPdfFileWhenAsked) {
    const QString path = QString::fromStdString((dir.Path() / "window").string());
    dialogs.ExpectQuestion(true);
    dialogs.ExpectSaveFile(path);
    dialogs.ExpectMessageBox();
    PrintWindowImage(&window, dialogs, noDataFiles);

    EXPECT_EQ(ReadWholeFile(dir.Path() / "window.pdf").substr(0, 5), "%PDF-");
    EXPECT_NE(dialogs.shown().back().text.indexOf("window.pdf"), -1);
}

TEST_F(PrintWithoutPrinter, WritesNothingWhenDeclinedAndSaysWhyWhenItCannotWrite) {
    dialogs.ExpectQuestion(false);
    PrintWindowImage(&window, dialogs, noDataFiles);

    const std::filesystem::path missing = dir.Path() / "no such folder" / "window.pdf";
    dialogs.ExpectQuestion(true);
    dialogs.ExpectSaveFile(QString::fromStdString(missing.string()));
    dialogs.ExpectMessageBox();
    PrintWindowImage(&window, dialogs, noDataFiles);
    EXPECT_TRUE(dialogs.shown().back().text.startsWith("Cannot write"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// The printing module is found where the programs of the build look for it
// and has every function; a module that is not there is named in the reason.
TEST(PrintSupport, LoadsTheBuiltModuleAndNamesOneThatCannotBeLoaded) {
    QString problem;
    EXPECT_NE(LoadPrintSupport(&problem), nullptr) << problem.toStdString();

    PrintSupport support;
    EXPECT_FALSE(LoadPrintSupportFrom("/nonexistent/libprobit-print.so", &support, &problem));
    EXPECT_NE(problem.indexOf("/nonexistent/libprobit-print.so"), -1) << problem.toStdString();
    EXPECT_EQ(support.writeSvg, nullptr);
}

}  // namespace
