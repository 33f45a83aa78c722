#pragma once

#include <vector>

#include "core/dose_row.h"

// Whether the replicate batches of a bioassay agree: at each dose tested in
// two or more batches, Pearson's chi-square test of homogeneity of their
// mortalities (the 2 x k table of dead and alive), and the sum over the doses.
// The heterogeneity chi-square of a line fitted to every replicate row
// carries the same scatter among others; this test says where it lies.

struct DoseAgreement {
    double dose = 0;  // 0 for the control's batches
    int batches = 0;
    double tested = 0;
    double dead = 0;
    // sum of (r_i - n_i p)^2 / (n_i p (1 - p)) with p the pooled mortality;
    // df = batches - 1. A dose whose batches all died, or none of them, has
    // nothing to compare: chi-square 0 and df 0 (`uniform`).
    double chiSquare = 0;
    int df = 0;
    double pValue = 1;
    bool uniform = false;
    // Some expected count n_i p or n_i (1 - p) is below 5: the chi-square's
    // p-value is only approximate.
    bool smallExpected = false;
};

struct ReplicateAgreement {
    std::vector<DoseAgreement> doses;  // the doses with two or more batches, in dose order
    double chiSquare = 0;              // summed over those doses
    int df = 0;
    double pValue = 1;  // of the sum; 1 when df is 0

    // Some dose was tested in two or more batches.
    bool Tested() const { return df > 0; }
    // The batches of some dose differ at the 5 % level (the sum's p below 0.05).
    bool Disagree() const { return Tested() && pValue < 0.05; }
};

// The test over the batches of a bioassay, each a row of dose, n and r (the
// control's batches at dose 0 among them), in any order; rows of the same dose
// are that dose's batches.
ReplicateAgreement TestReplicateAgreement(const std::vector<DoseRow>& batches);
