#pragma once

#include <string>
#include <vector>

#include "teaching/random_numbers.h"

// Number of sayings in the quotation table.
inline constexpr int quotationCount = 32;

// The sayings that the main window shows in its quotation boxes, most of them
// followed by " -" and the name of the person they come from.
const std::vector<std::string>& Quotations();

// One of the sayings, each equally likely.
std::string PickQuotation(RandomNumbers& random);

// A saying as a label shows it: the blank before its " -" cannot break and
// the dash holds to the author's name, so the name is never wrapped away
// from its dash.
std::string QuotationAsShown(const std::string& quotation);

// Number of characters (not bytes) of a text in UTF-8.
std::size_t CharacterCount(const std::string& text);

// Points of the small quotation box for a saying: one of more than 85
// characters gets 13 points so that it fits the box, a shorter one 16.
double QuotationFontSize(const std::string& quotation);
