/*
 * Builds the text of a number in a print statement and gives sinks reached through the virtual
 * LineSink a compiled entry to the shared statement template. Digits picks whole-number or real
 * formatting from the magnitude alone; NumberText then puts the sign or a space in front, and
 * NumberForm adds the closing space.
 */
#include "machine/print_writer.h"

#include <cmath>
#include <cstdio>

namespace lexipond {

namespace {

// Single-precision form: at most seven significant digits, no trailing
// zeros, no leading zero before the point (".5"), exponent for the extremes.
std::string RealDigits(double value) {
  const double magnitude = std::fabs(value);
  char text[32];
  if (magnitude != 0 && (magnitude >= 1e7 || magnitude < 1e-7)) {
    std::snprintf(text, sizeof text, "%.6E", magnitude);
    std::string s = text;
    auto e = s.find('E');
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    return mantissa + exponent;
  }
  std::snprintf(text, sizeof text, "%.7g", magnitude);
  std::string s = text;
  // %g turns to an exponent below 0.0001, so such a value is printed again with seven fixed
  // decimals: 0.00001234 gives 0.0000123, then .0000123.
  if (s.find('e') != std::string::npos) {
    std::snprintf(text, sizeof text, "%.7f", magnitude);
    s = text;
  }
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  return s;
}

std::string Digits(const Number& number) {
  // A whole-valued real prints like an integer, so 1e7 gives 10000000; from 1e15 up the exponent
  // form takes over.
  if (number.integer || number.value == std::floor(number.value)) {
    const double magnitude = std::fabs(number.value);
    if (magnitude < 1e15) {
      char text[32];
      std::snprintf(text, sizeof text, "%.0f", magnitude);
      return text;
    }
  }
  return RealDigits(number.value);
}

}  // namespace

std::string NumberText(const Number& number) { return (number.value < 0 ? "-" : " ") + Digits(number); }

std::string NumberForm(const Number& number) { return NumberText(number) + " "; }

void WriteStatement(LineSink& sink, std::span<const PrintItem> items, Ending ending) {
  WriteStatementTo(sink, items, ending);
}

}  // namespace lexipond
