#include "machine/number_reading.h"

#include <cmath>
#include <cstddef>

namespace lexipond {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Fraction digits past this many cannot move a 16-bit result.
constexpr int kFractionDigitsUsed = 18;
// Digits are no longer added once the exponent reaches this, so it stays at most 3999 and cannot
// overflow an int.
constexpr int kExponentLimit = 400;

// The decimal number at the start of `text` after leading spaces; `end`
// receives the position just after it. Nothing when the text does not start
// with a number.
std::optional<double> ReadLeadingNumber(std::string_view text, std::size_t& end) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  double mantissa = 0;
  int scale = 0;  // the mantissa's digits are the value times 10^scale
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    mantissa = mantissa * 10 + (text[i] - '0');
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      anyDigit = true;
      if (scale < kFractionDigitsUsed) {
        mantissa = mantissa * 10 + (text[i] - '0');
        ++scale;
      }
    }
  }
  if (!anyDigit) return std::nullopt;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // A second index looks ahead, so an e with no digits after it stays unread: "5em" ends after
    // the 5.
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negativeExponent = text[j] == '-';
      ++j;
    }
    if (j < text.size() && IsDigit(text[j])) {
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        if (exponent < kExponentLimit) exponent = exponent * 10 + (text[j] - '0');
      }
      if (negativeExponent) exponent = -exponent;
      i = j;
    }
  }
  end = i;
  double value = mantissa;
  // For "1.25e1" the mantissa is 125, the scale 2 and the exponent 1, so the power is -1 and 125 /
  // 10 gives 12.5.
  const int power = exponent - scale;
  // Zero is left out because zero times an infinite power would be NaN.
  if (value != 0 && power > 0) value *= std::pow(10.0, power);
  // Dividing by an exact power of ten keeps halves such as 10.5 exact.
  if (value != 0 && power < 0) value /= std::pow(10.0, -power);
  return negative ? -value : value;
}

// To the nearest integer, halves away from zero; nothing outside the range.
std::optional<int> RoundToInteger(double value) {
  const double rounded = std::round(value);
  // Written as a negation so that NaN, which fails both comparisons, gives nothing too.
  if (!(rounded >= -32768 && rounded <= 32767)) return std::nullopt;
  return static_cast<int>(rounded);
}

}  // namespace

std::optional<int> ReadLeadingInteger(std::string_view text) {
  std::size_t end = 0;
  const std::optional<double> value = ReadLeadingNumber(text, end);
  if (!value) return std::nullopt;
  return RoundToInteger(*value);
}

std::optional<int> ReadIntegerItem(std::string_view text) {
  std::size_t end = 0;
  const std::optional<double> value = ReadLeadingNumber(text, end);
  if (!value || text.find_first_not_of(' ', end) != std::string_view::npos) return std::nullopt;
  return RoundToInteger(*value);
}

}  // namespace lexipond
