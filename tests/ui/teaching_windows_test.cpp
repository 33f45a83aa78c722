#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "output/save_operation.h"
#include "teaching/greeting.h"
#include "teaching/information_texts.h"
#include "teaching/quotations.h"
#include "tests/test_support.h"
#include "tests/ui/box_cells.h"
#include "tests/ui/program_fixture.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/window_key.h"

namespace fs = std::filesystem;

namespace {

// Compares with the form QuotationAsShown gives, not with the stored saying, because the two can
// differ in their characters, for instance at a dash.
bool IsQuotation(const QLabel* label) {
    const std::string text = label->text().toStdString();
    for (const std::string& saying : Quotations()) {
        if (QuotationAsShown(saying) == text) return true;
    }
    return false;
}

// The strings of looks built in the tests write 'y' for everything that is not WhiteOnRed, Other
// included; only a direct comparison with BlueOnYellow proves the yellow look.
enum class Look { BlueOnYellow, WhiteOnRed, Other };

// A line edit paints with Base and Text, a label with Window and WindowText, so the pair of roles
// depends on the widget's class. The Active group is read whatever the window's state, which keeps
// the answer the same when focus is elsewhere.
Look LookOf(const QWidget* widget) {
    const QPalette& palette = widget->palette();
    const QColor background = palette.color(
        QPalette::Active, widget->inherits("QLineEdit") ? QPalette::Base : QPalette::Window);
    const QColor text = palette.color(
        QPalette::Active, widget->inherits("QLineEdit") ? QPalette::Text : QPalette::WindowText);
    if (background == QColor(255, 255, 0) && text == QColor(0, 0, 255)) return Look::BlueOnYellow;
    if (background == QColor(255, 0, 0) && text == QColor(Qt::white)) return Look::WhiteOnRed;
    return Look::Other;
}

class TeachingWindowsTest : public ProgramFixture {
protected:
    void SetUp() override {
        form = ShowActive<MainWindow>(WindowKey::MainWindow);
        ASSERT_NE(form, nullptr);
        // The tests drive the ticks themselves.
        form->findChild<QTimer*>(Control(MainControl::ClockTimer).objectName)->stop();
        form->findChild<QTimer*>(Control(MainControl::WarningTimer).objectName)->stop();
    }

    template <class W = QWidget>
    W* Child(QWidget* window, const char* name) const {
        auto* child = window->findChild<W*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // The main window's controls by their role (ui/main_window_controls.h).
    using enum MainControl;
    QPushButton* Button(MainControl role) const {
        return Child<QPushButton>(form, Control(role).objectName);
    }
    QLabel* Label(MainControl role) const { return Child<QLabel>(form, Control(role).objectName); }
    QLineEdit* Box(MainControl role) const { return Child<QLineEdit>(form, Control(role).objectName); }
    BoxCell Grid(DoseRowValue column, int row) const {
        return BoxCell(Child<BoxTableView>(form, Control(DoseGrid).objectName), row,
                       static_cast<int>(column));
    }

    // Ctrl+A selects the old number so that the typed text replaces it, and Return confirms it. A
    // count that leads to a data file, such as 12, opens a file dialog during this call, so its
    // answer has to be queued first.
    void EnterDoseCount(const QString& text) {
        QLineEdit* box = Box(DoseCount);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // The slot is looked up by name at run time and, on the form's own thread, runs before
    // invokeMethod returns, so colours can be read straight after.
    void Tick(const char* slot, int times = 1) {
        for (int i = 0; i < times; ++i) QMetaObject::invokeMethod(form, slot);
    }

    // The window now on screen, after a click that leads there.
    QWidget* Shown(WindowKey key) {
        QWidget* window = navigator.Loaded(key);
        EXPECT_NE(window, nullptr) << key;
        if (window) {
            EXPECT_TRUE(window->isVisible()) << key;
        }
        return window;
    }

    MainWindow* form = nullptr;
};

}  // namespace

TEST_F(TeachingWindowsTest, StartUpShowsThePictureAQuotationAndPreparesTheGreeting) {
    EXPECT_TRUE(Label(StartUpPicture)->isVisible());
    EXPECT_FALSE(Label(StartUpPicture)->pixmap().isNull());
    EXPECT_TRUE(Label(Messages)->isVisible());
    EXPECT_TRUE(IsQuotation(Label(Messages))) << Label(Messages)->text().toStdString();
    EXPECT_EQ(Label(GridQuotation)->text(),
              "No matter how severe the winter, the joys of spring are sure to follow.");
    for (MainControl hidden : {ControlRowLabel, Instructions, GreetingLabel})
        EXPECT_FALSE(Label(hidden)->isVisible()) << Control(hidden).objectName;

    // The clock stands at 10:30: a morning greeting in 36 points.
    const std::string greeting = Label(GreetingLabel)->text().toStdString();
    EXPECT_TRUE(greeting == GreetingFor(10, 0).text || greeting == GreetingFor(10, 0.5).text ||
                greeting == GreetingFor(10, 0.9).text)
        << greeting;
    EXPECT_EQ(Label(GreetingLabel)->font().pointSizeF(), 36);
    EXPECT_EQ(Label(DateAndTime)->text().toStdString(), ClockTextsAt(clock.Seconds()).generalDateTime);
    EXPECT_EQ(form->findChild<QListWidget*>(Control(SampleRoster).objectName)->count(), 24);

    // A click on the picture puts the instructions and the greeting in its place.
    Click(Label(StartUpPicture));
    EXPECT_FALSE(Label(StartUpPicture)->isVisible());
    for (MainControl shown : {ControlRowLabel, Instructions, GreetingLabel, Messages})
        EXPECT_TRUE(Label(shown)->isVisible()) << Control(shown).objectName;
}

TEST_F(TeachingWindowsTest, QuotationsBelowTheGridAndOnClicks) {
    EnterDoseCount("8");
    EXPECT_FALSE(Label(GridQuotation)->isVisible());

    for (const QString count : {"5", "7"}) {
        EnterDoseCount(count);
        QLabel* quote = Label(GridQuotation);
        ASSERT_TRUE(quote->isVisible()) << count.toStdString();
        EXPECT_TRUE(IsQuotation(quote)) << quote->text().toStdString();
        // The held dash stands for the saying's " -": as many characters.
        const int characters = quote->text().size();
        // The limit itself belongs to the larger size: 85 characters give 16 points, 86 give 13.
        EXPECT_EQ(quote->font().pointSizeF(), characters > 85 ? 13 : 16) << characters;
    }

    // A click gives a new saying; the font size stays.
    QLabel* quote = Label(GridQuotation);
    const double points = quote->font().pointSizeF();
    // Seconds 6 to 29 give 24 clicks, each at a different clock time. The test asks only for a
    // valid saying, not for a changed one, since the same one may come up twice. The size must
    // hold even when the new saying falls on the other side of the 85 characters.
    for (int second = 6; second < 30; ++second) {
        clock.StandStillAt(2026, 12, 16, 10, 30, second);
        Click(quote);
        EXPECT_TRUE(IsQuotation(quote));
        EXPECT_EQ(quote->font().pointSizeF(), points);
    }
    Click(Label(Messages));
    EXPECT_TRUE(IsQuotation(Label(Messages)));

    // Run on typed data of fewer than 7 doses brings a fresh saying below the grid.
    EnterDoseCount("6");
    Click(Button(UseTheseData));
    // Hidden by hand so that only Run can be what makes it visible again.
    quote->hide();
    Click(Button(Run));
    EXPECT_TRUE(quote->isVisible());
    EXPECT_TRUE(IsQuotation(quote));
}

TEST_F(TeachingWindowsTest, EverySayingFitsItsBox) {
    QLabel* large = Label(Messages);
    QLabel* small = Label(GridQuotation);
    // heightForWidth gives the height the wrapped text needs at the label's present width. The
    // large label keeps its own font, while the small one gets the size chosen for each saying, so
    // a new long saying can fail on either.
    for (const std::string& saying : Quotations()) {
        large->setText(QString::fromStdString(QuotationAsShown(saying)));
        EXPECT_LE(large->heightForWidth(large->width()), large->height()) << saying;
        small->setText(QString::fromStdString(QuotationAsShown(saying)));
        QFont font = small->font();
        font.setPointSizeF(QuotationFontSize(saying));
        small->setFont(font);
        EXPECT_LE(small->heightForWidth(small->width()), small->height()) << saying;
    }
}

TEST_F(TeachingWindowsTest, TheNumberOfDosesBlinksUntilConfirmedWithAtMostSevenDoses) {
    QWidget* cues[] = {Box(DoseCount), Label(DoseCountPrompt)};
    std::string looks;
    for (int tick = 0; tick < 11; ++tick) {
        Tick("TickClock");
        looks += LookOf(cues[0]) == Look::WhiteOnRed ? 'R' : 'y';
        EXPECT_EQ(LookOf(cues[0]), LookOf(cues[1]));
    }
    EXPECT_EQ(looks, "yyyyyRRRRRy");

    // Confirmed with 8 doses it goes on blinking.
    EnterDoseCount("8");
    looks.clear();
    for (int tick = 0; tick < 11; ++tick) {
        Tick("TickClock");
        looks += LookOf(cues[0]) == Look::WhiteOnRed ? 'R' : 'y';
    }
    EXPECT_NE(looks.find('R'), std::string::npos) << looks;
    EXPECT_NE(looks.find('y'), std::string::npos) << looks;

    // With 4 to 7 doses it stays blue on yellow.
    EnterDoseCount("4");
    for (int tick = 0; tick < 25; ++tick) {
        Tick("TickClock");
        EXPECT_EQ(LookOf(cues[0]), Look::BlueOnYellow) << tick;
    }
}

TEST_F(TeachingWindowsTest, WhileADataFilesRowsAreLoadedTheNumberOfDosesDoesNotBlink) {
    QWidget* cues[] = {Box(DoseCount), Label(DoseCountPrompt)};
    const auto looksOverACycle = [&] {
        std::string looks;
        for (int tick = 0; tick < 11; ++tick) {
            Tick("TickClock");
            for (QWidget* cue : cues) looks += LookOf(cue) == Look::WhiteOnRed ? 'R' : 'y';
        }
        return looks;
    };
    dialogs.ExpectOpenFile(QString(PROBIT_EXAMPLES_DIR) + "/resistant.txt");
    EnterDoseCount("12");
    ASSERT_TRUE(session.FileDataLoaded());
    EXPECT_EQ(looksOverACycle(), std::string(22, 'y'));

    // Typed data again: the number of doses is the thing to type, and blinks.
    QTest::keyClicks(Box(DoseCount), "0");
    ASSERT_FALSE(session.FileDataLoaded());
    EXPECT_NE(looksOverACycle().find('R'), std::string::npos);
}

TEST_F(TeachingWindowsTest, TheGWarningBlinksWhileItIsShown) {
    // g far above 1.
    EnterDoseCount("4");
    const char* rows[4][3] = {{"0", "50", "0"}, {"1", "50", "20"}, {"2", "50", "21"}, {"4", "50", "25"}};
    for (int row = 0; row < 4; ++row) {
        Grid(DoseRowValue::Dose, row).Replace(rows[row][0]);
        Grid(DoseRowValue::SampleSize, row).Replace(rows[row][1]);
        Grid(DoseRowValue::DeadCount, row).Replace(rows[row][2]);
    }
    Click(Button(UseTheseData));
    Click(Button(Run));
    ASSERT_GT(session.RunFit().line.gValue, 1);
    ASSERT_TRUE(Box(GWarning)->isVisible());
    const QPalette resting = Box(LD90)->palette();

    std::string looks;
    for (int tick = 0; tick < 11; ++tick) {
        Tick("BlinkGWarning");
        looks += LookOf(Box(GWarning)) == Look::WhiteOnRed ? 'R' : 'y';
        EXPECT_EQ(LookOf(Box(GWarning)), LookOf(Box(LD90)));
    }
    EXPECT_EQ(looks, "yyyyyRRRRRy");

    // An edit takes the warning away; the LD90 box looks as before the blinking.
    Tick("BlinkGWarning", 6);
    ASSERT_EQ(LookOf(Box(LD90)), Look::WhiteOnRed);
    Grid(DoseRowValue::Dose, 1).Append("0");
    Tick("BlinkGWarning");
    EXPECT_EQ(Box(LD90)->palette(), resting);
}

TEST_F(TeachingWindowsTest, TheInformationWindowsLeadBackToTheMainWindow) {
    struct Road {
        MainControl button;  // on the main window
        WindowKey window;
        const char* back;  // the window's back button
    };
    const Road roads[] = {{HowTo, WindowKey::HowTo, "Command1"},
                          {Quiz, WindowKey::Quiz, "Command1"},
                          {References, WindowKey::References, "Command1"}};
    for (const Road& road : roads) {
        for (bool closeBox : {false, true}) {
            Click(Button(road.button));
            QWidget* window = Shown(road.window);
            ASSERT_NE(window, nullptr);
            EXPECT_FALSE(form->isVisible()) << road.window;
            if (closeBox) {
                window->close();
            } else {
                Click(Child<QPushButton>(window, road.back));
            }
            EXPECT_FALSE(window->isVisible()) << road.window << (closeBox ? " close box" : " back");
            EXPECT_TRUE(form->isVisible()) << road.window << (closeBox ? " close box" : " back");
            // Kept while hidden: the same window next time.
            EXPECT_EQ(navigator.Loaded(road.window), window);
        }
    }
    EXPECT_EQ(Child<QPlainTextEdit>(navigator.Loaded(WindowKey::HowTo), "txtHowTo")
                  ->toPlainText()
                  .toStdString(),
              HowToText());
    EXPECT_TRUE(
        Child<QLabel>(navigator.Loaded(WindowKey::References), "Label1")->text().contains("(2026)"));

    // "Quit" of the references leads to the closing notice.
    Click(Button(References));
    Click(Child<QPushButton>(navigator.Loaded(WindowKey::References), "Command2"));
    EXPECT_TRUE(Shown(WindowKey::ClosingNotice));
    EXPECT_FALSE(navigator.Loaded(WindowKey::References)->isVisible());
    EXPECT_FALSE(programEnded);
}

TEST_F(TeachingWindowsTest, QuitLeadsThroughTheClosingNoticeWhoseCloseBoxKeepsTheData) {
    EnterDoseCount("6");
    Click(Button(UseTheseData));
    Click(Button(Run));
    const QString slope = Box(Slope)->text();
    ASSERT_FALSE(slope.isEmpty());

    Click(Button(Quit));
    QWidget* notice = Shown(WindowKey::ClosingNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(form->isVisible());
    // Closing the notice counts as changing one's mind: the main window returns with its results
    // and the program goes on.
    notice->close();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Box(Slope)->text(), slope);
    EXPECT_TRUE(Button(SaveOutputFiles)->isEnabled());
    EXPECT_FALSE(programEnded);

    Click(Button(Quit));
    // Uses the pointer from the first visit, so the notice must have survived its close box and be
    // the same window now on screen.
    Click(Child<QPushButton>(notice, "Command1"));  // "OK"
    QWidget* dedication = Shown(WindowKey::Dedication);
    ASSERT_NE(dedication, nullptr);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(programEnded);
    Click(Child<QPushButton>(dedication, "Command1"));
    EXPECT_TRUE(programEnded);
}

TEST_F(TeachingWindowsTest, TheDedicationsCloseBoxEndsTheProgramToo) {
    // Goes straight to the dedication, without the closing notice in between.
    QWidget* dedication = navigator.Go(form, WindowKey::Dedication);
    ASSERT_NE(dedication, nullptr);
    auto* button = Child<QPushButton>(dedication, "Command1");
    const std::vector<std::string>& sayings = DedicationQuotations();
    // The saying is read from the button's accessible name, since its visible text sits in a label
    // laid on the button.
    EXPECT_NE(std::find(sayings.begin(), sayings.end(), button->accessibleName().toStdString()),
              sayings.end());
    // The saying fits its button.
    auto* caption = Child<QLabel>(button, "lblQuotation");
    EXPECT_LE(caption->heightForWidth(caption->width()), caption->height());
    dedication->close();
    EXPECT_TRUE(programEnded);
}

// The instructions of the chart area and the "How to" text send the user to
// buttons by name: each name in quotation marks is the caption of a button of
// the main window or of the results table (or the title of a window), and both
// lead to the comparison of strains.
TEST_F(TeachingWindowsTest, TheInstructionsNameButtonsByTheirCaptions) {
    QSet<QString> names;
    for (WindowKey key : {WindowKey::MainWindow, WindowKey::ResultsTable}) {
        QWidget* window = navigator.Window(key);
        ASSERT_NE(window, nullptr) << key;
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            names.insert(button->text());
    }
    for (const WindowName& window : kWindowNames)
        names.insert(navigator.Window(window.key)->windowTitle());

    Click(Label(StartUpPicture));
    const struct {
        const char* what;
        QString text;
        QStringList named;  // among them
    } texts[] = {{"the chart area's instructions",
                  Label(Instructions)->text(),
                  {"File", "Run", "Mortality-dose", "Probit-dose", "Table", "Probit-mort.", "Compare"}},
                 {"the \"How to\" text",
                  Child<QPlainTextEdit>(navigator.Window(WindowKey::HowTo), "txtHowTo")->toPlainText(),
                  {"Run", "Mortality-dose", "Probit-dose", "Table", "Save", "Compare"}}};
    for (const auto& c : texts) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Label(Instructions)->isVisible());
        const QStringList pieces = c.text.split('"');
        ASSERT_EQ(pieces.size() % 2, 1) << "a quotation mark without its pair";
        QStringList quoted;
        for (qsizetype i = 1; i < pieces.size(); i += 2) quoted << pieces[i];
        for (const QString& name : quoted)
            EXPECT_TRUE(names.contains(name)) << "no button or window \"" << name.toStdString() << "\"";
        for (const QString& button : c.named)
            EXPECT_TRUE(quoted.contains(button)) << button.toStdString();
        EXPECT_FALSE(c.text.contains(" sv ")) << c.text.toStdString();
    }
}

// Beside the textbooks of probit analysis, the references give the sources of
// the methods of "Compare strains" (the window fits a small screen:
// SmallScreen.EveryWindowFitsAndTabShowsEachOfItsControls).
TEST_F(TeachingWindowsTest, TheReferencesCiteTheSourcesOfTheComparison) {
    QWidget* window = navigator.Window(WindowKey::References);
    ASSERT_NE(window, nullptr);
    QString all;
    for (const QLabel* label : window->findChildren<QLabel*>()) all += label->text() + "\n";
    for (const char* source :
         {"Finney, D. J. (1971). Probit Analysis. 3rd edition. Cambridge University Press",
          "Robertson, J. L., Russell, R. M., Preisler, H. K. and Savin, N. E. (2007). Bioassays "
          "with Arthropods. 2nd edition. CRC Press",
          "Robertson, J. L. and Preisler, H. K. (1992), Pesticide Bioassays with Arthropods",
          "Savin, N. E., Robertson, J. L. and Russell, R. M. (1977). A critical evaluation of "
          "bioassay in insecticide research: likelihood ratio tests of dose-mortality "
          "regression. Bulletin of the Entomological Society of America 23, 257-266.",
          "Holm, S. (1979). A simple sequentially rejective multiple test procedure. "
          "Scandinavian Journal of Statistics 6, 65-70."})
        EXPECT_TRUE(all.contains(source)) << source;
}

TEST_F(TeachingWindowsTest, EveryControlOfTheInformationWindowsIsNamed) {
    for (WindowKey key : {WindowKey::HowTo, WindowKey::References, WindowKey::Quiz,
                          WindowKey::ClosingNotice, WindowKey::Dedication}) {
        const char* name = ObjectNameOf(key);
        // No step of this test has opened these windows, so they are asked for through Window and
        // not through Loaded.
        QWidget* window = navigator.Window(key);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_FALSE(window->windowTitle().isEmpty()) << name;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            // findChildren goes down through all levels and also returns parts that Qt makes for
            // itself, such as scroll bars and the contents of scroll areas. Those carry no names
            // of the program's own and are passed over.
            if (child->inherits("QScrollBar") ||
                child->parentWidget()->inherits("QAbstractScrollArea") ||
                child->objectName().startsWith("qt_"))
                continue;
            auto* label = qobject_cast<QLabel*>(child);
            const bool named = !child->accessibleName().isEmpty() ||
                               (label && !label->text().isEmpty()) ||
                               (qobject_cast<QPushButton*>(child) &&
                                !static_cast<QPushButton*>(child)->text().isEmpty());
            EXPECT_TRUE(named) << name << ": " << child->objectName().toStdString();
            // Every control lies inside its window.
            if (child->parentWidget() == window) {
                // A child's geometry is in its parent's coordinates, so only direct children can
                // be compared with the window's rectangle.
                EXPECT_TRUE(window->rect().contains(child->geometry()))
                    << name << ": " << child->objectName().toStdString();
            }
        }
    }
}

TEST_F(TeachingWindowsTest, TheStudentDataButtonWritesOneFilePerStudent) {
    TempFolder folder;
    const std::string roster = folder.Write("class.txt", "S01,Alpha\nS02,Beta\nS03\n");
    dialogs.ExpectOpenFile(QString::fromStdString(roster));
    dialogs.ExpectMessageBox();
    Click(Button(StudentData));
    ASSERT_FALSE(dialogs.shown().empty());
    const auto& message = dialogs.shown().back();
    EXPECT_EQ(message.title, "Files are ready");
    EXPECT_TRUE(message.text.startsWith("Files are ready! Congratulation!"))
        << message.text.toStdString();
    // OK and Cancel, whose answer is not used; news, not a warning.
    EXPECT_TRUE(message.okAndCancel);
    EXPECT_EQ(message.icon, MessageIcon::Information);
    EXPECT_TRUE(message.text.contains("Line 3: 'S03' has no name")) << message.text.toStdString();
    EXPECT_TRUE(fs::exists(folder.Path() / "class-S01-Alpha.txt"));
    EXPECT_TRUE(fs::exists(folder.Path() / "class-S02-Beta.txt"));
    // The date of the clock on line 3.
    EXPECT_NE(ReadWholeFile(folder.Path() / "class-S01-Alpha.txt")
                  .find("\"" + ClockTextsAt(clock.Seconds()).shortDate + "\""),
              std::string::npos);

    // A cancelled dialog writes nothing and says nothing.
    dialogs.ExpectOpenFile(QString());
    Click(Button(StudentData));
    EXPECT_TRUE(dialogs.AllAnswered());
}

// The start-up picture and the picture buttons' icons drawn ahead on a thread
// of their own are the very pictures drawn in place, each taken once; later
// calls draw their own.
TEST(PicturesDrawnAhead, GiveTheSamePicturesOnceAndLeaveTheRestAsBefore) {
    auto pictures = [] {
        return std::vector<QImage>{BehappyPicture().toImage(), QuizIcon().pixmap(36, 36).toImage(),
                                   StudentDataIcon().pixmap(32, 32).toImage()};
    };
    const std::vector<QImage> drawnInPlace = pictures();
    ASSERT_FALSE(drawnInPlace[0].isNull());
    {
        PicturesDrawnAhead ahead;
        PicturesDrawnAhead second;  // does nothing while the first lives
        EXPECT_EQ(pictures(), drawnInPlace);
        EXPECT_EQ(pictures(), drawnInPlace);  // drawn in place again
    }
    {
        PicturesDrawnAhead untaken;  // waits for its drawing as it goes
    }
    EXPECT_EQ(pictures(), drawnInPlace);
}
