#pragma once

// One row of a dataset: row 0 is the untreated control, the others treatments.
struct DoseRow {
    double dose = 0;
    double sampleSize = 0;  // n, insects tested
    double deadCount = 0;   // r, insects dead

    bool operator==(const DoseRow&) const = default;
};

// The three values of a row.
enum class DoseRowValue { Dose, SampleSize, DeadCount };

// What is wrong with a row of a dataset.
enum class RowFault {
    SampleSizeNotAboveZero,  // n of 0 or below
    NegativeDeadCount,       // r below 0
    MoreDeadThanTested,      // r above n
    DoseNotAboveZero,        // a treated row's dose of 0 or below
    EveryControlInsectDead,  // the control's r equal to its n: a control mortality of 1
};

// The first fault of a dataset: the row (0 = control), the fault, the value
// that has to change and the row's values, which its message quotes.
struct DatasetProblem {
    int row = 0;
    RowFault fault = RowFault::SampleSizeNotAboveZero;
    DoseRowValue value = DoseRowValue::Dose;
    DoseRow values;
};
