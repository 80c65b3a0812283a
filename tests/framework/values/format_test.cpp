/*
 * Checks printf-like formatting at two levels: one argument holder with one specification, then
 * whole format texts with several arguments. The single-argument tests go through FormatOne, which
 * has the holder test and format itself while the log is captured, and ExpectCases compares text
 * and warnings with a table. The later tests call Format, FormatParts and FormatRes and cover how
 * specifications are found, how holders are used up in order and what is left as plain text. A
 * refused specification gives "###", with or without a warning, and the tables state which.
 */
#include "framework/values/format.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "framework/values/intvalue.h"
#include "framework/messages/logsink.h"
#include "framework/values/num.h"
#include "framework/text/strutil.h"
#include "framework/values/valuetype.h"
#include "platform/base/resources.h"

namespace {

// The warning texts are compared in full, so a changed wording in the formatter must be changed
// here too.
constexpr const char* kWarnBadSpec = "Felaktig formatangivelse.";
constexpr const char* kWarnI64 = "Typprefixet I64 stöds ej.";
constexpr const char* kWarnChar =
    "Tecken kommer att skrivas ut som tal! För att slippa varning gör en explicit cast till int.";
constexpr const char* kWarnIntPrefix = "Felktigt typprefix vid datatyperna int/long.";
constexpr const char* kWarnShort = "Typprefixet 'h' saknas vid datatypen short.";

// A value object that answers only 'D' and remembers what the holder handed it.
class CRecordingValue : public CPFormatBaseClass {
 public:
  CString Format(const char* spec, int specLength, char letter, char prefix) const override {
    lastSpec = spec;
    lastLength = specLength;
    lastLetter = letter;
    lastPrefix = prefix;
    // Refusing a letter is the value's own decision; the holder turns this answer into "###"
    // without a warning.
    if (letter != 'D') return kFormatMismatch;
    return prefix == 'm' ? "2012-02-09" : "9 februari 2012";
  }
  // Mutable because Format is const. The tests read these fields from the object they passed in,
  // although FormatOne copies the holder, so the holder must refer to the value and not copy it;
  // the value has to outlive its holders.
  mutable CString lastSpec;
  mutable int lastLength = 0;
  mutable char lastLetter = 0;
  mutable char lastPrefix = 0;
};

// The warning texts written while formatting one argument with one specification.
struct Formatted {
  CString text;
  std::vector<CString> warnings;
};

// Formats in the order a holder requires: GetFormattedLength checks the specification and produces
// the text, then Format hands it out.
Formatted FormatOne(const char* spec, const CPFContainer& argument) {
  CLogSinkCapture log;
  Formatted result;
  // Works on a copy, because GetFormattedLength changes the holder: whatever kind it had, it ends
  // as kText.
  CPFContainer holder = argument;
  const int length = holder.GetFormattedLength(spec);
  result.text = holder.Format();
  EXPECT_EQ(length, result.text.GetLength());
  EXPECT_EQ(holder.GetKind(), CPFContainer::kText);
  for (const CString& line : log.Lines()) {
    // A log entry is a place line, a line break and the warning. Skipping the two characters of
    // the break leaves the bare text, so the tables need not know any source position.
    const int body = line.Find("\r\n");
    result.warnings.push_back(body < 0 ? line : line.Mid(body + 2));
  }
  return result;
}

struct SpecCase {
  const char* name;
  CPFContainer argument;
  const char* spec;
  const char* expected;
  // Expected warnings in the order they are written; an empty list means that none may appear.
  std::vector<const char*> warnings;
};

void ExpectCases(const std::vector<SpecCase>& cases) {
  for (const SpecCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with " + c.spec);
    const Formatted result = FormatOne(c.spec, c.argument);
    EXPECT_EQ(result.text, c.expected);
    // Stops before the loop could index past the shorter list. ASSERT only returns from this
    // function, so the remaining rows are skipped but the calling test goes on.
    ASSERT_EQ(result.warnings.size(), c.warnings.size());
    for (size_t i = 0; i < c.warnings.size(); ++i) EXPECT_EQ(result.warnings[i], c.warnings[i]);
  }
}

}  // namespace

TEST(FormatArguments, Integers) {
  // Integers are treated as 32 bits even when passed as long: -1L gives eight f's, and 1L << 40,
  // which needs a 64-bit long, is refused and not cut off. The prefix 'm' drops the width, so
  // "%8md" gives a bare "5", while 'h' is refused with a warning.
  ExpectCases({
      {"int 5", 5, "%d", "5", {}},
      {"int 5", 5, "%5d", "    5", {}},
      {"int 5", 5, "%-3d|", "###", {}},  // the last character is the letter, one no integer knows
      {"int 5", 5, "%ld", "5", {}},
      {"int 5", 5, "%md", "5", {}},
      {"int 5", 5, "%8md", "5", {}},
      {"int 5", 5, "%hd", "###", {kWarnIntPrefix}},
      {"int 5", 5, "%mx", "###", {kWarnIntPrefix}},
      {"int 5", 5, "%s", "###", {}},
      {"int 5", 5, "%f", "###", {}},
      {"int 5", 5, "%N", "###", {}},
      {"int -1", -1, "%lx", "ffffffff", {}},
      {"int -1", -1, "%u", "4294967295", {}},
      {"int 255", 255, "%04X", "00FF", {}},
      {"int 8", 8, "%#o", "010", {}},
      {"int 42", 42, "%+.4i", "+0042", {}},
      {"long 7", 7L, "%ld", "7", {}},
      {"long -1", -1L, "%lx", "ffffffff", {}},
      {"long beyond 32 bits", 1L << 40, "%ld", "###", {}},
  });
}

TEST(FormatArguments, SpecificationsPrintfMustNotReadFurther) {
  // A '*' or a second size modifier would make printf read a value that was never handed to it.
  ExpectCases({
      {"int 5", 5, "%*d", "###", {}},
      {"int 5", 5, "%.*d", "###", {}},
      {"int 5", 5, "%lld", "###", {}},
      {"int 5", 5, "%zd", "###", {}},
      {"double", 2.5, "%Lf", "2.500000", {}},
      {"double", 2.5, "%llf", "###", {}},
  });
}

TEST(FormatArguments, WidthsAndPrecisionsHaveALimit) {
  // The limit is 4096 for width and precision alike, and digits too many for an int must be
  // refused as well. It holds for texts too, although they ignore an accepted width.
  ExpectCases({
      {"int 5", 5, "%2147483647d", "###", {}},
      {"int 5", 5, "%.4097d", "###", {}},
      {"double", 2.5, "%4097f", "###", {}},
      {"double", 2.5, "%.99999999999f", "###", {}},
      {"text", CString("x"), "%5000ls", "###", {}},
  });
  EXPECT_EQ(Format("%4096d", 5).GetLength(), 4096);
  // The limit applies to the number in the specification, not to the length of the result: "0."
  // plus 4096 decimals makes 4098 characters.
  EXPECT_EQ(Format("%.4096f", 0.5).GetLength(), 4098);
}

TEST(FormatArguments, Shorts) {
  // A typed constant, since a bare -2 would choose the int holder. Without 'h' the value is
  // widened with its sign and gives fffffffe plus a warning; with 'h' it stays at 16 bits, fffe.
  const short minusTwo = -2;
  ExpectCases({
      {"short -2", minusTwo, "%hd", "-2", {}},
      {"short -2", minusTwo, "%d", "-2", {kWarnShort}},
      {"short -2", minusTwo, "%x", "fffffffe", {kWarnShort}},
      {"short -2", minusTwo, "%hx", "fffe", {}},
      {"short -2", minusTwo, "%4hd", "  -2", {}},
      {"short -2", minusTwo, "%hs", "###", {}},
  });
}

TEST(FormatArguments, CharactersAndBytes) {
  const char a = 'A';
  // The same bits as the byte below, but a signed char holds 229 - 256 = -27, so "%d" must print
  // different numbers for the two.
  const char aRing = '\xE5';
  const BYTE aRingByte = 0xE5;
  ExpectCases({
      {"char A", a, "%c", "A", {}},
      {"char A", a, "%C", "A", {}},
      {"char A", a, "%5c", "###", {}},
      {"char A", a, "%lc", "###", {}},
      {"char A", a, "%s", "###", {}},
      {"char A", a, "%d", "65", {kWarnChar}},
      {"char A", a, "%hd", "###", {kWarnChar, kWarnIntPrefix}},
      {"char <", '<', "%mc", "&lt;", {}},
      {"char E5", aRing, "%d", "-27", {kWarnChar}},
      {"byte E5", aRingByte, "%d", "229", {kWarnChar}},
      {"byte E5", aRingByte, "%c", "\xE5", {}},
  });
}

TEST(FormatArguments, Texts) {
  // The outer blanks and the markup characters show what 'm' does: it trims and escapes, while
  // plain "%s" changes nothing. "%10ls" and "%.2hs" pass the whole text through, with neither
  // padding nor cutting, but a width without a size prefix, or with 'm', is refused.
  const CString name = "  Ärlig & <Söner>  ";
  ExpectCases({
      {"text", name, "%s", "  Ärlig & <Söner>  ", {}},
      {"text", name, "%S", "  Ärlig & <Söner>  ", {}},
      {"text", name, "%-10s", "###", {}},
      {"text", name, "%10ls", "  Ärlig & <Söner>  ", {}},
      {"text", name, "%.2hs", "  Ärlig & <Söner>  ", {}},
      {"text", name, "%ms", "Ärlig &amp; &lt;Söner&gt;", {}},
      {"text", "'x'", "%ms", "&#x27;x&#x27;", {}},
      {"text", name, "%5ms", "###", {}},
      {"text", name, "%d", "###", {}},
      {"null text", static_cast<const char*>(nullptr), "%s", "", {}},
  });
}

TEST(FormatArguments, Doubles) {
  // Asking for an integer or a text must give "###" and not let printf read the bits of a double
  // as something else.
  ExpectCases({
      {"double", 2.5, "%.2f", "2.50", {}},
      {"double", 2.5, "%e", "2.500000e+00", {}},
      {"double", 2.5, "%lg", "2.5", {}},
      {"double", 2.5, "%d", "###", {}},
      {"double", 2.5, "%s", "###", {}},
  });
}

TEST(FormatArguments, MismatchesEveryKindShares) {
  // Declared before the list, whose last holder refers to it.
  const CRecordingValue date;
  const std::vector<std::pair<const char*, CPFContainer>> arguments = {
      {"int", 5}, {"short", short(5)}, {"double", 1.0}, {"char", 'x'}, {"text", "abc"}, {"object", date}};
  for (const auto& [name, argument] : arguments) {
    // These refusals come before the checks of each kind: the char holder warns about "%d"
    // elsewhere, yet "%qd" gives no warning here.
    ExpectCases({
        {name, argument, "%I64d", "###", {kWarnI64}},
        {name, argument, "%qs", "###", {}},
        {name, argument, "%qd", "###", {}},
        {name, argument, "%5%", "###", {kWarnBadSpec}},
        {name, argument, "", "###", {}},
        {name, argument, "%", "###", {}},
    });
  }
}

TEST(FormatArguments, ValueObjectsFormatThemselves) {
  const CRecordingValue date;
  ExpectCases({
      {"object", date, "%D", "9 februari 2012", {}},
      {"object", date, "%mD", "2012-02-09", {}},
      {"object", date, "%N", "###", {}},
  });
  // Only what the object recorded matters here. The specification arrives whole, '%' included, so
  // its length is 6, and the width is left for the object to handle.
  FormatOne("%-12mD", date);
  EXPECT_EQ(date.lastSpec, "%-12mD");
  EXPECT_EQ(date.lastLength, 6);
  EXPECT_EQ(date.lastLetter, 'D');
  EXPECT_EQ(date.lastPrefix, 'm');
  FormatOne("%-12D", date);
  // A missing prefix is handed over as a blank, not as a zero character.
  EXPECT_EQ(date.lastPrefix, ' ');
}

TEST(FormatArguments, HolderNeverTestedGivesItsRawText) {
  EXPECT_EQ(CPFContainer("abc").Format(), "abc");
  // A holder with a number has no text until GetFormattedLength has run, so Format alone gives an
  // empty one.
  EXPECT_EQ(CPFContainer(5).Format(), "");
}

TEST(FormatArguments, WarningNamesFilePlaceAndText) {
  CLogSinkCapture log;
  Format("%hd", 5);
  ASSERT_EQ(log.Lines().size(), 1u);
  const CString line = log.Lines()[0];
  // Only the start and the end of the entry are compared; the line number between them may change
  // when the formatter is edited.
  EXPECT_TRUE(StartsWith(line, "framework/values/formatargs.cpp (", true)) << line.c_str();
  EXPECT_TRUE(EndsWith(line, CString(", CPFContainer::GetFormattedLength):\r\n") + kWarnIntPrefix, true));

  log.Clear();
  // Without a function name the place line leaves out the comma and the name.
  WarnFormatMismatch("strutil.cpp", 12, "text", nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "strutil.cpp (12):\r\ntext");
}

TEST(Format, WalksTheFormatText) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"%d%%", "5%"},                // "%%" is one literal percent
      {"abc%", "abc"},               // a lone '%' at the very end produces nothing
      {"%d and %d", "5 and 7"},
      {"%d, %d and %d", "5, 7 and d"},  // no argument left: the characters behind the '%' are text
      {"x", "x"},                    // surplus arguments are ignored
      {"%5", "###"},                 // a specification without a letter runs to the end of the text
      {"%s%d", "###7"},
  };
  // Every row gets the arguments 5 and 7. A refused specification still uses up its holder: in
  // "%s%d" the 5 gives "###" and "%d" goes on with 7.
  for (const Case& c : cases) EXPECT_EQ(Format(c.format, 5, 7), c.expected) << c.format;
}

TEST(Format, SpecificationsLongerThanTheBufferGoToEveryRemainingHolder) {
  // 25 dashes and the digit 5 make the 26 characters that still fit. Repeated dashes mean no more
  // than one, so the result is 5, left-aligned in a width of 5.
  const std::string fits = "%" + std::string(25, '-') + "5d";  // 26 characters between '%' and letter
  EXPECT_EQ(Format(fits.c_str(), 5), "5" + std::string(4, ' '));
  const std::string tooLong = "%" + std::string(26, '-') + "5d";
  // With 27 characters each of the two holders answers "###", which makes "######", and everything
  // behind the '%' then follows as plain text.
  EXPECT_EQ(Format(tooLong.c_str(), 5, 7), "######" + std::string(26, '-') + "5d");
}

TEST(Format, OneWarningForAMismatchNoneForACleanText) {
  CLogSinkCapture log;
  EXPECT_EQ(Format("%s: %d", "Konto", 1930), "Konto: 1930");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Format("%s (%hd)", "Konto", 1930), "Konto (###)");
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(Format, CallerArgumentsAreNotChanged) {
  const CString name = "abc";
  // One const holder fills two places with different specifications, so formatting the first must
  // not affect the second.
  const CPFContainer holder = name;
  EXPECT_EQ(Format("%ms|%s", holder, holder), "abc|abc");
  EXPECT_EQ(holder.GetKind(), CPFContainer::kText);
  EXPECT_EQ(holder.Format(), "abc");
}

TEST(Format, PartsFormatLikeTheJoinedText) {
  const CString name = "Kassa";
  // Pieces of format text and arguments alternate, and the result must equal one call with the
  // pieces joined and the arguments in the same order.
  EXPECT_EQ(FormatParts("%s", name, " %d", 1910), Format("%s %d", name, 1910));
  EXPECT_EQ(FormatParts("<%d", 5, ">"), "<5>");
  EXPECT_EQ(FormatParts("%d\t", 1, "%s\t", "a", "%d", 2), "1\ta\t2");
  EXPECT_EQ(FormatParts(nullptr, 1, "%d", 2), "1");  // a null piece is empty; the holders keep their order
  const CString pieceText = "%d!";
  EXPECT_EQ(FormatParts("", 3, pieceText), "3!");  // a piece is format text, never an argument
  // Joined, the pieces read "%d%d!", so 3 and 4 fill them in turn.
  EXPECT_EQ(FormatParts("%d", 3, pieceText, 4), "34!");
}

TEST(Format, ResourceFormats) {
  static constexpr StringResource kTexts[] = {{60001, "Konto %d saknas i %s."}};
  AddStringTable(GetProgramModule(), kTexts);
  EXPECT_EQ(FormatRes(60001, 1930, "planen"), "Konto 1930 saknas i planen.");
  // An id without a registered text gives an empty result, not "###", and the argument is ignored.
  EXPECT_EQ(FormatRes(60002, 1930), "");
}

TEST(Format, AmountsAndIntegerValues) {
  CNum2 amount;
  // Read with a decimal point, but "%N" writes a comma and two decimals; only "%mN" gives the
  // point back, without the trailing zero.
  ASSERT_TRUE(amount.SetText("-1234.5", '.', 0));
  CNum2 empty;
  empty.SetNull();
  CNum2 invalid;
  invalid.SetInvalid();
  const CInt five = 5;
  CLong big;
  // Negative, so that "%lx" shows the 32-bit two's complement: 123456789 is 075bcd15, and its
  // negation f8a432eb.
  big.SetValue(-123456789);
  // A separate value, because a hex escape takes in all hex digits behind it: "\xA0" written
  // directly before "234" would be read as one longer escape.
  const CString noBreakSpace(char(0xA0));
  // Must exist before the table, since the Format calls run while its rows are built.
  CLogSinkCapture log;
  const std::vector<std::tuple<const char*, CString, CString>> cases = {
      {"%N", Format("%N", amount), "-1234,50"},
      {"%mN", Format("%mN", amount), "-1234.5"},
      {"%E", Format("%E", amount), "-1" + noBreakSpace + "234,50"},
      {"%mN of empty", Format("%mN", empty), "0"},
      {"%mN of invalid", Format("%mN", invalid), "0"},
      {"%N of empty", Format("[%N]", empty), "[]"},
      {"%D of an amount", Format("%D", amount), "###"},
      {"%d of CInt", Format("%d", five), "5"},
      {"%03d of CInt", Format("%03d", five), "005"},
      {"%md of CInt", Format("%md", five), "5"},
      {"%ld of CLong", Format("%ld", big), "-123456789"},
      {"%lx of CLong", Format("%lx", big), "f8a432eb"},
      {"%N of CInt", Format("%N", five), "###"},
      {"parts", FormatParts("%mN\t", amount, "%d", five), "-1234.5\t5"},
  };
  for (const auto& [name, actual, expected] : cases) EXPECT_EQ(actual, expected) << name;
  EXPECT_TRUE(log.Lines().empty());  // a value that refuses a letter answers "###" without a warning
}
