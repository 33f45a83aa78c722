#pragma once

#include <string>
#include <string_view>

#include "core/diagnostic_test.h"

// The schemes of single-dose tests as small text files, which a user can
// copy and edit for a programme's own rules: one "key: value" to a line,
// "#" beginning a comment, blank lines ignored. Mortalities are percentages
// from 0 to 100 with at most one decimal, each bound written "below N",
// "up to N", "from N" or "above N":
//
//   name: WHO tube test (2016)            the scheme's name, shown with every result
//   no correction: below 5                the control's mortality needs no correction (below, up to)
//   void: above 20                        the test must be repeated (above, from)
//   susceptible: from 98                  (from, above)
//   possible resistance: from 90          optional: no middle category without it
//   fewest exposed: 100                   optional: fewer treated insects are flagged
//   fewest in control: 50                 optional
//   intensity: from 98                    optional: the level at 5x and 10x (the susceptible bound)
//   synergist restored: from 98           optional (the susceptible bound)
//   susceptible word: Susceptible         optional words of the categories
//   possible resistance word: Possible resistance
//   resistance word: Resistance
//
// Between the correction's bound and the void one Abbott's correction is
// applied; below the possible resistance bound is resistance.

// The two schemes built in, by their keys for probit-batch's --scheme.
inline constexpr const char* kWhoSchemeKey = "who";
inline constexpr const char* kCdcSchemeKey = "cdc";
extern const char* const kWhoSchemeText;
extern const char* const kCdcSchemeText;

struct SchemeRead {
    DiagnosticScheme scheme;
    std::string text;   // the scheme's text as read, to show the user
    std::string error;  // names the file and the line; empty when read

    bool Ok() const { return error.empty(); }
};

// Parses a scheme's text; `fileName` names it in messages.
SchemeRead ParseScheme(std::string_view text, const std::string& fileName);

// A built-in scheme by its key ("who", "cdc"), or a scheme file by its path
// (a file of at most a few megabytes, as every reader takes).
SchemeRead ReadScheme(const std::string& keyOrPath);

// The built-in schemes, parsed.
const SchemeRead& WhoScheme();
const SchemeRead& CdcScheme();
