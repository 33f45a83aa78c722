#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/number_text.h"

// Any bytes as the text of a box: the loose reading of the number of doses and
// the converters, and the strict reading of a grid box. A number read strictly
// and written back as plain number text reads back to the same value to 15
// significant digits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double loose = NumericValueOfBox(text);
    RoundToInt32(loose);
    for (int decimals : {0, 2, 4, 5}) ScaledRound(loose, decimals);
    PlainNumberText(loose);

    const StrictNumber strict = ParseStrictNumber(text);
    if (strict.value.has_value() != (strict.problem == NumberProblem::None)) std::abort();
    if (!strict.value || !std::isfinite(*strict.value)) return 0;
    const double value = *strict.value;
    const StrictNumber again = ParseStrictNumber(PlainNumberText(value));
    if (!again.value) std::abort();
    if (std::fabs(*again.value - value) > 1e-14 * std::fabs(value)) std::abort();
    return 0;
}
