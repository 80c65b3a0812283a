/*
 * Checks the integer value types CInt and CLong: reading text, changing state, notifying of
 * changes and printing by a printf-like specification. A value is made valid, empty or invalid,
 * and its state, number and text are then compared with table rows. Formatted output goes through
 * FormatWith, which splits a specification into the arguments of Format, while PrintIntWithSpec is
 * also called directly. Empty and invalid values both hold zero, so their state has to be asked to
 * tell them from a real 0.
 */
#include "framework/values/intvalue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "framework/values/printspec.h"

namespace {

class CCountingInt : public CInt {
 public:
  void OnChanged() override { ++changes; }
  int changes = 0;
};

// Derives the last two arguments of Format from the specification: the final character is the
// letter, and the one before it is the prefix if it is one of hlLqm, otherwise a blank. "%08lX"
// gives 'X' and 'l', "%5d" gives 'd' and ' '. The specification must not be empty, since the
// letter is read at length - 1.
CString FormatWith(const CPFormatBaseClass& value, const char* spec) {
  const int length = int(strlen(spec));
  const char letter = spec[length - 1];
  const char before = length > 2 ? spec[length - 2] : ' ';
  const char prefix = strchr("hlLqm", before) ? before : ' ';
  return value.Format(spec, length, letter, prefix);
}

TEST(IntValues, TypeIdsAndDefaults) {
  const CInt i;
  const CLong l;
  EXPECT_EQ(i.GetTypeId(), 2);
  EXPECT_EQ(l.GetTypeId(), 4);
  EXPECT_FALSE(i.IsComposite());
  EXPECT_TRUE(i.HasValue());
  EXPECT_TRUE(l.IsValid());
  EXPECT_FALSE(l.IsNull());
  EXPECT_EQ(int(CInt(-7)), -7);
}

TEST(IntValues, SetTextTable) {
  struct Case {
    const char* text;
    bool result;
    int32_t state;
    int32_t value;
  };
  // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int. The
  // literal with \xA0 is split in two because a hex escape would otherwise take the zeros after it
  // as further digits.
  const Case cases[] = {
      {"2147483647", true, kStateValid, 2147483647},
      {"2147483648", false, kStateInvalid, 0},
      {"-2147483648", true, kStateValid, -2147483647 - 1},
      {"-2147483649", false, kStateInvalid, 0},
      {"999999999999", false, kStateInvalid, 0},
      {"1000000000000", false, kStateInvalid, 0},
      {"12,0", false, kStateInvalid, 0},
      {"1 000", false, kStateInvalid, 0},
      {"1\xA0" "000", false, kStateInvalid, 0},
      {"+5", false, kStateInvalid, 0},
      {"5x", false, kStateInvalid, 0},
      {"-0", true, kStateValid, 0},
      {"007", true, kStateValid, 7},
      {"", true, kStateEmpty, 0},
      {nullptr, false, kStateInvalid, 0},
  };
  for (const Case& c : cases) {
    const char* shown = c.text ? c.text : "(missing)";
    // Starting from 99 shows that a refused or empty text stores zero instead of leaving the old
    // number.
    CInt i(99);
    EXPECT_EQ(i.SetText(c.text), c.result) << shown;
    EXPECT_EQ(i.GetState(), c.state) << shown;
    EXPECT_EQ(int(i), c.value) << shown;
    CLong l;
    l = 99;
    EXPECT_EQ(l.SetText(c.text), c.result) << shown;
    EXPECT_EQ(l.GetState(), c.state) << shown;
    EXPECT_EQ(l.GetValue(), c.value) << shown;
  }
}

TEST(IntValues, ChangeHook) {
  CCountingInt i;
  CCountingInt copy(i);
  copy = i;
  EXPECT_EQ(copy.changes, 0);
  i.SetValue(3);
  EXPECT_EQ(i.changes, 1);
  i.SetText("");  // SetNull notifies, then the empty text once more
  EXPECT_EQ(i.changes, 3);
  i.SetText("12");  // SetState notifies, then once more
  EXPECT_EQ(i.changes, 5);
  i.SetText("x");
  EXPECT_EQ(i.changes, 6);
  i.SetText(nullptr);
  EXPECT_EQ(i.changes, 7);
}

TEST(IntValues, StatesZeroTheValue) {
  CInt i(5);
  i.SetNull();
  EXPECT_TRUE(i.IsNull());
  EXPECT_TRUE(i.IsValid());
  EXPECT_FALSE(i.HasValue());
  EXPECT_EQ(int(i), 0);
  i.SetValue(5);
  i.SetInvalid();
  EXPECT_FALSE(i.IsValid());
  EXPECT_EQ(int(i), 0);
  CLong l;
  l = 5;
  l.SetNull();
  EXPECT_TRUE(l.IsNull());
  EXPECT_EQ(l.GetValue(), 0);
}

TEST(IntValues, TextAndFormat) {
  struct Case {
    const char* spec;
    const char* valid;  // of -42
    const char* empty;
    const char* invalid;
  };
  // A refused prefix or letter gives "###" in all three states, as "%hd" and "%N" do. With "%*d"
  // and "%nd" the letter is served but the rest is not, and there an invalid value still answers
  // "#". The unsigned and hexadecimal rows show the 32-bit pattern of -42: 4294967296 - 42 is
  // 4294967254.
  const Case intCases[] = {
      {"%d", "-42", "0", "#"},
      {"%5d", "  -42", "    0", "#"},
      {"%-5d|", "###", "###", "###"},  // the letter must end the specification
      {"%05i", "-0042", "00000", "#"},
      {"%x", "ffffffd6", "0", "#"},
      {"%#X", "0XFFFFFFD6", "0", "#"},
      {"%u", "4294967254", "0", "#"},
      {"%md", "-42", "0", "0"},
      {"%mx", "###", "###", "###"},
      {"%hd", "###", "###", "###"},
      {"%ld", "###", "###", "###"},
      {"%N", "###", "###", "###"},
      {"%*d", "###", "###", "#"},
      {"%nd", "###", "###", "#"},
  };
  CInt value(-42), empty, invalid;
  empty.SetNull();
  invalid.SetInvalid();
  EXPECT_EQ(value.GetText(), "-42");
  EXPECT_EQ(empty.GetText(), "");
  EXPECT_EQ(invalid.GetText(), "#");
  for (const Case& c : intCases) {
    EXPECT_EQ(FormatWith(value, c.spec), c.valid) << c.spec;
    EXPECT_EQ(FormatWith(empty, c.spec), c.empty) << c.spec;
    EXPECT_EQ(FormatWith(invalid, c.spec), c.invalid) << c.spec;
  }

  // Unlike CInt, an invalid CLong prints "###" even for a specification it serves, although its
  // GetText still gives "#".
  const Case longCases[] = {
      {"%ld", "-42", "0", "###"},
      {"%Ld", "-42", "0", "###"},
      {"%d", "-42", "0", "###"},
      {"%08lX", "FFFFFFD6", "00000000", "###"},
      {"%md", "###", "###", "###"},
      {"%hd", "###", "###", "###"},
      {"%lE", "###", "###", "###"},
  };
  CLong lvalue, lempty, linvalid;
  lvalue = -42;
  lempty.SetNull();
  linvalid.SetInvalid();
  EXPECT_EQ(lvalue.GetText(), "-42");
  EXPECT_EQ(lempty.GetText(), "");
  EXPECT_EQ(linvalid.GetText(), "#");
  for (const Case& c : longCases) {
    EXPECT_EQ(FormatWith(lvalue, c.spec), c.valid) << c.spec;
    EXPECT_EQ(FormatWith(lempty, c.spec), c.empty) << c.spec;
    EXPECT_EQ(FormatWith(linvalid, c.spec), c.invalid) << c.spec;
  }
}

TEST(PrintIntWithSpec, ServesOnlyIntegerSpecifications) {
  struct Case {
    const char* spec;
    const char* prefixes;
    int32_t value;
    std::optional<const char*> text;
  };
  // The second column lists the length prefixes the caller allows. "%ld" is refused with none
  // allowed and served with "lL", while "%lld" is refused even then because it carries two.
  const Case cases[] = {
      {"%+.3d", "", 7, "+007"},
      {"% d", "", 7, " 7"},
      {"%o", "", 8, "10"},
      {"%-4dx", "", 7, std::nullopt},
      {"%ld", "", 7, std::nullopt},
      {"%ld", "lL", 7, "7"},
      {"%lld", "lL", 7, std::nullopt},
      {"%s", "", 7, std::nullopt},
      {"%n", "", 7, std::nullopt},
      {"%.*d", "", 7, std::nullopt},
      {"d", "", 7, std::nullopt},
      {"%", "", 7, std::nullopt},
      {"%99999999999d", "", 7, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<CString> text = PrintIntWithSpec(c.spec, int(strlen(c.spec)), c.prefixes, c.value);
    // A mismatch ends the test here, so c.text is known to be set wherever text is.
    ASSERT_EQ(text.has_value(), c.text.has_value()) << c.spec;
    if (text) {
      EXPECT_EQ(*text, *c.text) << c.spec;
    }
  }
  EXPECT_EQ(PrintIntWithSpec("%6d", 2, "", 7), std::nullopt);  // only the given length counts
  EXPECT_EQ(PrintIntWithSpec("%3dx", 3, "", 7), CString("  7"));
  EXPECT_EQ(PrintIntWithSpec("%\0d", 3, "", 7), std::nullopt);  // a zero inside never reaches printf
}

}  // namespace
