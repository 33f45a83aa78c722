#include "teaching/quotations.h"

const std::vector<std::string>& Quotations() {
    static const std::vector<std::string> quotations = {
        "A journey of a thousand miles begins with a single step. -Lao Tzu",
        "Well begun is half done. -Aristotle",
        "Knowing is not enough; we must apply. -Johann Wolfgang von Goethe",
        "Nothing in life is to be feared, it is only to be understood. -Marie Curie",
    };
    return quotations;
}

std::string PickQuotation(RandomNumbers& random) {
    const std::vector<std::string>& quotations = Quotations();
    auto entry = static_cast<std::size_t>(random.Next() * static_cast<double>(quotations.size()));
    if (entry >= quotations.size()) entry = quotations.size() - 1;
    return quotations[entry];
}

double QuotationFontSize(const std::string& quotation) {
    return quotation.size() > 85 ? 13 : 16;
}
