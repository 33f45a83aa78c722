#pragma once

#include <cstddef>
#include <iterator>

#include "ui/control_names.h"

// The controls of the information windows ("How to", "References", "Quiz",
// the closing notice and the dedication) by role, each window's with its size
// and places in twips. A picture is centred on its window, and the
// references and the dedication's saying take the height of their texts:
// their tops follow from what stands above them.

// "How to": HowToWindow.
enum class HowToControl { Text, BackToMainWindow };
inline constexpr ControlName<HowToControl> kHowToControls[] = {
    {HowToControl::Text, "txtHowTo", "", "How to use the program"},
    {HowToControl::BackToMainWindow, "Command1", "Back to the main form", "Back to the main form"},
};
inline constexpr TwipsRect kHowToWindowSize = {0, 0, 9600, 7200};
inline constexpr ControlPlace<HowToControl> kHowToPlaces[] = {
    {HowToControl::Text, {240, 240, 9120, 5880}},
    {HowToControl::BackToMainWindow, {3300, 6360, 3000, 540}},
};

// "Quiz": QuizWindow. The picture stands 400 twips above the window's middle.
enum class QuizControl { Picture, BackToMainWindow };
inline constexpr ControlName<QuizControl> kQuizControls[] = {
    {QuizControl::Picture, "Image1", "", "Quiz on probit analysis"},
    {QuizControl::BackToMainWindow, "Command1", "Back to the mainform", "Back to the mainform"},
};
inline constexpr TwipsRect kQuizWindowSize = {0, 0, 11700, 8400};
inline constexpr int kQuizPictureRaised = 400;
inline constexpr ControlPlace<QuizControl> kQuizPlaces[] = {
    {QuizControl::Picture, {}},
    {QuizControl::BackToMainWindow, {4350, 7620, 3000, 540}},
};

// The closing notice: ClosingNoticeWindow. Title, version and copyright
// beside the picture; the notes below it.
enum class ClosingControl { Picture, Title, Version, Copyright, Caution, HowToLeave, Ok };
inline constexpr ControlName<ClosingControl> kClosingControls[] = {
    {ClosingControl::Picture, "Image1", "", "A ladybird beside a probit line"},
    {ClosingControl::Title, "Label1"},
    {ClosingControl::Version, "Label2"},
    {ClosingControl::Copyright, "Label3"},
    {ClosingControl::Caution, "Label4"},
    {ClosingControl::HowToLeave, "Label5"},
    {ClosingControl::Ok, "Command1", "OK", "OK"},
};
inline constexpr TwipsRect kClosingWindowSize = {0, 0, 9000, 5400};
inline constexpr ControlPlace<ClosingControl> kClosingPlaces[] = {
    {ClosingControl::Picture, {360, 360, 3000, 2250}},
    {ClosingControl::Title, {3600, 360, 5040, 900}},
    {ClosingControl::Version, {3600, 1320, 5040, 600}},
    {ClosingControl::Copyright, {3600, 1980, 5040, 600}},
    {ClosingControl::Caution, {360, 2760, 8280, 900}},
    {ClosingControl::HowToLeave, {360, 3720, 8280, 480}},
    {ClosingControl::Ok, {3600, 4440, 1800, 540}},
};

// The dedication: DedicationWindow. The picture stands an eighth of the free
// height from the top, the saying's button 400 twips below it, 80 pixels
// narrower than the window.
enum class DedicationControl { Picture, Saying };
inline constexpr ControlName<DedicationControl> kDedicationControls[] = {
    {DedicationControl::Picture, "Image1", "",
     "An open book with a seedling under a rising sun: dedicated to the teachers who showed us the "
     "way"},
    {DedicationControl::Saying, "Command1"},
};
inline constexpr TwipsRect kDedicationWindowSize = {0, 0, 13500, 8100};
inline constexpr int kDedicationSayingGap = 400;

// "References": ReferencesWindow. The title on top; the references one under
// the other in the column below it, each as high as its text and
// kReferenceGap apart, from kReferencesTop; the two buttons side by side in
// the middle below them. The window is wide enough that the eight references
// stand whole on a screen 720 pixels high.
enum class ReferencesControl {
    Title,
    ThisProgram,
    ProbitTextbook,
    ProgrammingTextbook,
    ExampleDataSource,
    ExampleDataNote,
    RatioTest,
    LineTests,
    MultipleTests,
    BackToMainWindow,
    Quit,
};
inline constexpr ControlName<ReferencesControl> kReferencesControls[] = {
    {ReferencesControl::Title, "lblTitle", "References"},
    {ReferencesControl::ThisProgram, "Label1"},
    {ReferencesControl::ProbitTextbook, "Label2"},
    {ReferencesControl::ProgrammingTextbook, "Label3"},
    {ReferencesControl::ExampleDataSource, "Label4"},
    {ReferencesControl::ExampleDataNote, "Label5"},
    {ReferencesControl::RatioTest, "Label6"},
    {ReferencesControl::LineTests, "Label7"},
    {ReferencesControl::MultipleTests, "Label8"},
    {ReferencesControl::BackToMainWindow, "Command1", "Back to main form", "Back to main form"},
    {ReferencesControl::Quit, "Command2", "Quit", "Quit"},
};
inline constexpr int kReferencesWidth = 14400;
inline constexpr int kReferencesTop = 960;
inline constexpr int kReferenceGap = 240;
inline constexpr int kReferencesBottomMargin = 360;
// The buttons' tops are below the last reference, kReferenceGap further.
inline constexpr ControlPlace<ReferencesControl> kReferencesPlaces[] = {
    {ReferencesControl::Title, {240, 180, kReferencesWidth - 480, 600}},
    {ReferencesControl::ThisProgram, {360, 0, kReferencesWidth - 720, 0}},
    {ReferencesControl::ProbitTextbook, {360, 0, kReferencesWidth - 720, 0}},
    {ReferencesControl::ProgrammingTextbook, {360, 0, kReferencesWidth - 720, 0}},
    {ReferencesControl::ExampleDataSource, {360, 0, kReferencesWidth - 720, 0}},
    {ReferencesControl::ExampleDataNote, {360, 0, kReferencesWidth - 720, 0}},
    {ReferencesControl::RatioTest, {360, 0, kReferencesWidth - 720, 0}},
    {ReferencesControl::LineTests, {360, 0, kReferencesWidth - 720, 0}},
    {ReferencesControl::MultipleTests, {360, 0, kReferencesWidth - 720, 0}},
    {ReferencesControl::BackToMainWindow, {kReferencesWidth / 2 - 180 - 2880, 0, 2880, 540}},
    {ReferencesControl::Quit, {kReferencesWidth / 2 + 180, 0, 2880, 540}},
};

// Each table holds every role once, in its enum's order.
static_assert(InRoleOrder(kHowToControls) && InRoleOrder(kHowToPlaces));
static_assert(InRoleOrder(kQuizControls) && InRoleOrder(kQuizPlaces));
static_assert(InRoleOrder(kClosingControls) && InRoleOrder(kClosingPlaces));
static_assert(InRoleOrder(kDedicationControls));
static_assert(InRoleOrder(kReferencesControls) && InRoleOrder(kReferencesPlaces));
static_assert(std::size(kHowToPlaces) == std::size(kHowToControls) &&
              std::size(kQuizPlaces) == std::size(kQuizControls) &&
              std::size(kClosingPlaces) == std::size(kClosingControls) &&
              std::size(kReferencesPlaces) == std::size(kReferencesControls));

constexpr const ControlName<HowToControl>& Control(HowToControl role) {
    return kHowToControls[static_cast<std::size_t>(role)];
}
constexpr const TwipsRect& PlaceOf(HowToControl role) {
    return kHowToPlaces[static_cast<std::size_t>(role)].place;
}
constexpr const ControlName<QuizControl>& Control(QuizControl role) {
    return kQuizControls[static_cast<std::size_t>(role)];
}
constexpr const TwipsRect& PlaceOf(QuizControl role) {
    return kQuizPlaces[static_cast<std::size_t>(role)].place;
}
constexpr const ControlName<ClosingControl>& Control(ClosingControl role) {
    return kClosingControls[static_cast<std::size_t>(role)];
}
constexpr const TwipsRect& PlaceOf(ClosingControl role) {
    return kClosingPlaces[static_cast<std::size_t>(role)].place;
}
constexpr const ControlName<ReferencesControl>& Control(ReferencesControl role) {
    return kReferencesControls[static_cast<std::size_t>(role)];
}
constexpr const TwipsRect& PlaceOf(ReferencesControl role) {
    return kReferencesPlaces[static_cast<std::size_t>(role)].place;
}
constexpr const ControlName<DedicationControl>& Control(DedicationControl role) {
    return kDedicationControls[static_cast<std::size_t>(role)];
}
