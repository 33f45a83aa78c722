#pragma once

#include <string>
#include <vector>

// The texts of the information windows.

// The step-by-step text of the "How to" window.
std::string HowToText();

// The references of the "References" window: those of the probit analysis
// and its example, then the sources of the methods of "Compare strains".
struct ReferenceTexts {
    std::string program;              // how to cite this program; `year` is the current year
    std::string probitTextbook;       // a textbook on probit analysis
    std::string programmingTextbook;  // a textbook on programming in quantitative biology
    std::string exampleDataSource;    // where the built-in example data come from
    std::string exampleDataNote;      // how they reached this program
    std::string ratioTest;            // the ratio test of lethal doses (resistance ratios)
    std::string lineTests;            // likelihood-ratio tests of equality and parallelism
    std::string multipleTests;        // Holm's adjustment of the pairwise tests
};
ReferenceTexts References(int year);

// The notices of the closing window, top to bottom; `year` is the current year.
std::vector<std::string> ClosingNoticeTexts(int year);

// A question of the quiz with its choices; `answer` indexes `choices`.
struct QuizQuestion {
    std::string question;
    std::vector<std::string> choices;
    int answer = 0;
};
const std::vector<QuizQuestion>& QuizQuestions();

// The answers in one line: "Answers: 1 b, 2 a, ...".
std::string QuizAnswers();

// The four sayings about teachers of the dedication window, each followed by
// its author in parentheses; the first is the button's caption until one is
// drawn.
const std::vector<std::string>& DedicationQuotations();

// The saying (1..4) for u, uniform in [0, 1): 1 below 0.1, 2 from 0.1 to
// below 0.2, 3 from 0.3 to below 0.9, 4 from 0.9; between 0.2 and 0.3 the
// button keeps its first saying. So 1 shows with probability 0.2, 2 with
// 0.1, 3 with 0.6 and 4 with 0.1.
int DedicationQuotationNumber(double u);
