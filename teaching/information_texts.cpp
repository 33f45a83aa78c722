#include "teaching/information_texts.h"

// PROBIT_VERSION, the program's version, comes from the build.

std::string HowToText() {
    // Each button is named by its caption, as the windows show it.
    const char* const pieces[] = {
        "Step 1.  Enter the number of different doses.  (The default is 6.). ",
        "For example, if there are seven treatments (seven different ",
        "concentrations) (e.g., 0.1ppm, 0.5ppm, 1ppm, 5ppm, 10ppm, ",
        "20ppm, 50ppm), and ",
        "a control treatment (without any insecticide), then you ",
        "should enter 8.  Then you press ENTER. ",
        "Step 2. You can enter data for each treatment. ",
        "Dose is the amount of insecticide (ppm, %, mg, etc.)  n is the ",
        "number of insects used in that treatment.  r is the number of ",
        "insect died in the treatment.  After you enter all data, ",
        "press ENTER.  Then you can click \"Run\" to run the analysis. ",
        "If there is no error, you will see the results.  The button ",
        "\"Mortality-dose\" (mortality plot) will be activated.  If you click ",
        "on \"Mortality-dose\", you will see the mortality plot.  Then you ",
        "can click on \"Probit-dose\" to see the probit graph.  If you click ",
        "on \"Table\", you will see the table of detailed ",
        "result.  On the table form, you can click on \"Save\" ",
        "to save the result in a text file and a graphic data ",
        "file (its name ends in -1_fig.txt). ",
        "To compare several strains (for example field strains with a ",
        "susceptible reference strain), click \"Compare\": the window ",
        "\"Compare strains\" shows their resistance ratios and tests ",
        "whether their lines are equal or parallel. ",
        "You should read the probit analysis before you use this ",
        "program.",
    };
    std::string text;
    for (const char* piece : pieces) text += piece;
    return text;
}

ReferenceTexts References(int year) {
    return {
        "The probit-analysis developers (" + std::to_string(year) +
            "). probit-analysis, version " PROBIT_VERSION
            ": probit analysis of quantal dose-response data from insecticide toxicity "
            "tests on insects. Computer program.",
        "Finney, D. J. (1971). Probit Analysis. 3rd edition. Cambridge University Press, "
        "Cambridge.",
        "Davies, R. G. (1971). Computer Programming in Quantitative Biology. Academic Press, "
        "London and New York.",
        "Martin, J. T. (1942), in the Annals of Applied Biology, volume 29: tests of rotenone "
        "on the chrysanthemum aphid Macrosiphoniella sanborni. Finney (1971) cites this work; "
        "its full title and pages are in his list of references.",
        "The example data built into this program (rotenone at 2.6, 3.8, 5.1, 7.7 and 10.2, "
        "with 46 to 50 aphids at each concentration) are Martin's results as Finney (1971) "
        "reports them in Probit Analysis.",
        "Robertson, J. L., Russell, R. M., Preisler, H. K. and Savin, N. E. (2007). Bioassays "
        "with Arthropods. 2nd edition. CRC Press, Boca Raton (1st edition: Robertson, J. L. and "
        "Preisler, H. K. (1992), Pesticide Bioassays with Arthropods). Compare strains: the "
        "ratio test of lethal doses, for the limits of the resistance ratios.",
        "Savin, N. E., Robertson, J. L. and Russell, R. M. (1977). A critical evaluation of "
        "bioassay in insecticide research: likelihood ratio tests of dose-mortality regression. "
        "Bulletin of the Entomological Society of America 23, 257-266. Compare strains: the "
        "likelihood-ratio tests of equal and of parallel lines.",
        "Holm, S. (1979). A simple sequentially rejective multiple test procedure. Scandinavian "
        "Journal of Statistics 6, 65-70. Compare strains: the adjustment of the p-values of the "
        "pairwise tests.",
    };
}

std::vector<std::string> ClosingNoticeTexts(int year) {
    return {
        "Thank you for using Probit Analysis",
        "probit-analysis, version " PROBIT_VERSION ": probit analysis of quantal dose-response data",
        "Copyright (C) " + std::to_string(year) + " the probit-analysis developers",
        "The results are only as good as the data. Before you rely on a lethal dose, look at "
        "the chi-square test of the fit and at g: with g of 1 or more the fiducial limits do "
        "not exist.",
        "Press OK to leave the program, or close this window to return to your data.",
    };
}

const std::vector<QuizQuestion>& QuizQuestions() {
    static const std::vector<QuizQuestion> questions = {
        {"What is the probit of 50 % mortality?", {"0", "5", "50"}, 1},
        {"What does LD50 mean?",
         {"The dose that kills half of the insects", "50 dead insects", "Half of the highest dose"},
         0},
        {"10 % of the control insects died. What corrects the treated mortalities for them?",
         {"Abbott's formula", "The heterogeneity factor", "The g value"},
         0},
        {"Why does a dose with a corrected mortality of 0 % or 100 % not enter the fit?",
         {"Its dose is too small", "Its empirical probit would be infinite", "It has too few insects"},
         1},
        {"The chi-square of the fit is above its 5 % critical value. What follows?",
         {"The analysis stops", "The fiducial limits become wider", "Nothing"},
         1},
        {"g is 1 or more. What about the fiducial limits?",
         {"They do not exist", "They are exact", "They are symmetric"},
         0},
    };
    return questions;
}

std::string QuizAnswers() {
    std::string text = "Answers:";
    const std::vector<QuizQuestion>& questions = QuizQuestions();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // Questions are numbered from 1 and choices lettered from a, while both indexes start at
        // 0: the first question has answer 1 and gives "1 b". The cast is needed because adding an
        // int to 'a' yields an int, not a character.
        text += (i == 0 ? " " : ", ") + std::to_string(i + 1) + " " +
                static_cast<char>('a' + questions[i].answer);
    }
    return text;
}

// The order matters: number n from DedicationQuotationNumber means entry n - 1 here, so a saying
// that moves takes on another one's probability.
const std::vector<std::string>& DedicationQuotations() {
    static const std::vector<std::string> quotations = {
        "I am indebted to my father for living, but to my teacher for living well. "
        "(Alexander the Great)",
        "A teacher affects eternity; he can never tell where his influence stops. "
        "(Henry Adams)",
        "While we teach, we learn. (Seneca)",
        "Who dares to teach must never cease to learn. (John Cotton Dana)",
    };
    return quotations;
}

int DedicationQuotationNumber(double u) {
    if (u < 0.1) return 1;
    if (u < 0.2) return 2;
    if (u < 0.3) return 1;  // the button keeps its first saying
    if (u < 0.9) return 3;
    return 4;
}
