#pragma once

#include <string>
#include <vector>

#include "teaching/random_numbers.h"

// The sayings that the main window shows in its quotation boxes.
const std::vector<std::string>& Quotations();

// One of the sayings, each equally likely.
std::string PickQuotation(RandomNumbers& random);

// Points of the small quotation box for a saying: a long one gets a smaller
// font so that it fits the box.
double QuotationFontSize(const std::string& quotation);
