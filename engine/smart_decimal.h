#pragma once
// The Smart Decimal Handler: a decimal literal as an integer and a reduced fraction.
#include <cstdint>

namespace engine {

// Number text of a decimal literal: integer, numerator and denominator texts (buffers of 64).
void decimal_to_fraction(char* literal, char* integer_text, char* numerator_text, char* denominator_text);
std::int32_t gcd(std::int32_t a, std::int32_t b);
void reduce_fraction(std::int32_t& numerator, std::int32_t& denominator);

}  // namespace engine
