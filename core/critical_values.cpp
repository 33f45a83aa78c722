#include "core/critical_values.h"

double ChiSquareCriticalValue(int df) {
    return df >= 1 && df <= kLastTabledDf ? kChiSquareFivePercentPoints[df] : 0;
}

double TCriticalValue(int df) {
    return df >= 1 && df <= kLastTabledDf ? kTFivePercentPoints[df] : 0;
}
