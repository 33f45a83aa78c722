#include <filesystem>

#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/test_support.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/navigator.h"
#include "ui/window_printer.h"

namespace {

// Two plain windows, made on first use and counted.
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"first", "second"}) {
            navigator.Register(name, [this, name] {
                ++made[name];
                return new QLabel(name);
            });
        }
    }
    Navigator navigator;
    std::map<std::string, int> made;
};

TEST_F(NavigatorTest, MakesEachWindowOnFirstUseAndShowsOneAtATime) {
    EXPECT_EQ(navigator.Loaded("first"), nullptr);
    QWidget* first = navigator.Show("first");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(first->objectName(), "first");

    QWidget* second = navigator.Go(first, "second");
    EXPECT_TRUE(QTest::qWaitForWindowActive(second));
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    // Back again: the same window, not a new one.
    EXPECT_EQ(navigator.Go(second, "first"), first);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(made["first"], 1);
    EXPECT_EQ(made["second"], 1);
    EXPECT_EQ(navigator.Show("nobody"), nullptr);
}

TEST_F(NavigatorTest, AWindowUnloadedByItsCloseBoxIsMadeAnewOnNextUse) {
    QPointer<QWidget> first = navigator.Show("first");
    navigator.Forget(first);
    EXPECT_EQ(navigator.Loaded("first"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    navigator.Show("first");
    EXPECT_EQ(made["first"], 2);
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
    ScriptedDialogs dialogs;
    TempFolder dir;
};

TEST_F(PrintWithoutPrinter, SavesTheWindowsImageAsAPdfFileWhenAsked) {
    const QString path = QString::fromStdString((dir.Path() / "window").string());
    dialogs.ExpectQuestion(true);
    dialogs.ExpectSaveFile(path);
    dialogs.ExpectMessageBox();
    PrintWindowImage(&window, dialogs);

    EXPECT_EQ(ReadWholeFile(dir.Path() / "window.pdf").substr(0, 5), "%PDF-");
    EXPECT_NE(dialogs.shown().back().text.indexOf("window.pdf"), -1);
}

TEST_F(PrintWithoutPrinter, WritesNothingWhenDeclinedAndSaysWhyWhenItCannotWrite) {
    dialogs.ExpectQuestion(false);
    PrintWindowImage(&window, dialogs);

    const std::filesystem::path missing = dir.Path() / "no such folder" / "window.pdf";
    dialogs.ExpectQuestion(true);
    dialogs.ExpectSaveFile(QString::fromStdString(missing.string()));
    dialogs.ExpectMessageBox();
    PrintWindowImage(&window, dialogs);
    EXPECT_TRUE(dialogs.shown().back().text.startsWith("Cannot write"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
