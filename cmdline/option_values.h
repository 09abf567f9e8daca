#pragma once
// Option values as numbers: the whole text must be the number, read with a decimal point
// whatever the user's locale. Below them, the readers an option row names to take its value
// into one field of the program's record, given by its member pointer.
#include <limits>
#include <string>
#include <type_traits>

namespace cmdline {

// A finite decimal number ("2", "-0.5", "1e3"); with finite_only false also "inf" and "nan".
bool read_real(const std::string& text, double& value, bool finite_only = true);
// The decimal number that starts at first (an optional '+' or '-', then what read_real takes
// with finite_only false): where it ends, or nullptr when none starts there. Rows of numbers
// are read with it, so that a row's x is the double that --x gives for the same text.
const char* scan_real(const char* first, const char* last, double& value);
// Whether the whole text is a number as scan_real reads it, or one written so but too large or
// too small for a double ("1e309", "1e-400").
bool written_as_number(const char* first, const char* last);
// A whole number within low..high.
bool read_integer(const std::string& text, long low, long high, long& value);

template <class Member>
struct MemberOf;
template <class Record, class Field>
struct MemberOf<Field Record::*> {
  using record = Record;
  using field = Field;
};
template <auto FIELD>
using RecordOf = typename MemberOf<decltype(FIELD)>::record;
template <auto FIELD>
using FieldOf = typename MemberOf<decltype(FIELD)>::field;

// The value as it is.
template <auto FIELD>
bool take_text(const std::string& text, RecordOf<FIELD>& into) {
  into.*FIELD = text;
  return true;
}

// The value as one more of a list: a repeatable option.
template <auto FIELD>
bool add_text(const std::string& text, RecordOf<FIELD>& into) {
  (into.*FIELD).push_back(text);
  return true;
}

// A decimal number, finite unless FINITE_ONLY is false.
template <auto FIELD, bool FINITE_ONLY = true>
bool take_real(const std::string& text, RecordOf<FIELD>& into) {
  return read_real(text, into.*FIELD, FINITE_ONLY);
}

// A whole number within LOW..HIGH, by default any number the field holds.
template <auto FIELD, long LOW = std::numeric_limits<FieldOf<FIELD>>::min(),
          long HIGH = std::numeric_limits<FieldOf<FIELD>>::max()>
bool take_integer(const std::string& text, RecordOf<FIELD>& into) {
  static_assert(std::is_integral_v<FieldOf<FIELD>> && LOW >= std::numeric_limits<FieldOf<FIELD>>::min() &&
                HIGH <= std::numeric_limits<FieldOf<FIELD>>::max());
  long value = 0;
  if (!read_integer(text, LOW, HIGH, value)) return false;
  into.*FIELD = static_cast<FieldOf<FIELD>>(value);
  return true;
}

// An option without a value: being given turns the field on.
template <auto FIELD>
bool set_flag(const std::string&, RecordOf<FIELD>& into) {
  into.*FIELD = true;
  return true;
}

}  // namespace cmdline
