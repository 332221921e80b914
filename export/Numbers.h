// Numbers as German readers write them: a decimal comma.
#pragma once

#include <string>

// value with the given decimals, "." replaced by ","; a leading "+" if asked.
std::string GermanNumber(double value, int decimals, bool withSign = false);
