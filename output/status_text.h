#pragma once

#include <string>

#include "core/fit_status.h"
#include "core/lethal_levels.h"
#include "core/model_fit.h"
#include "core/strain_set.h"
#include "core/strain_tests.h"

// The words of the core's statuses, as every window, report and probit-batch
// says them. The core gives why something stopped as a value; these make the
// sentences, the same wherever they are shown.

// Why a Run or a fit stopped, as a sentence of its own or inside another
// (the analysed file's "the analysis stopped: ...", a dataset's "Not fitted:
// ..."): "Degree of freedom = 0, stop!", "Row 3: more dead (52) than tested
// (50).", "The classic logit fit did not settle within 100 passes.". The
// Run's own words for the classic probit, the model's for the others.
std::string FitStatusText(const FitStatus& status);

// The Run's stop as the main window's chart area shows it: FitStatusText,
// and the two stops whose caption has always begun with a blank (" Degree
// of freedom = 0, stop!", " NO. OF ITERATION >10, STOP!") with it.
std::string RunStopCaption(const FitStatus& status);

// Why a maximum-likelihood fit of lines has no estimates.
std::string LineFitStopText(LineFitStop stop);

// Why a likelihood-ratio test, or every test of a comparison, is missing.
std::string TestStatusText(const TestStatus& status);

// Why a dataset was not added to a comparison; `label` names it.
std::string StrainRefusalText(StrainRefusal refusal, const std::string& label);

// Why the mortality levels typed were refused, naming the entry at fault as
// every message quotes a value.
std::string LethalLevelsProblemText(const LethalLevels& levels);
