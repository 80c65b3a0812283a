// The tracing's calculation line: intervals added, changed and removed, the switches acting only inside the
// placeholder being traced (operators between placeholders kept), the interval list, and the explanation's markup.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "closing/report/editordata/artraceline.h"
#include "closing/report/model/arfieldexpand.h"
#include "closing/statements/kontobuf.h"

namespace {

TEST(ArTraceLineTest, IntervalsAreAddedChangedAndRemovedWhole) {
  // The default switches mean base accounts, current year and no sign handling, which is written
  // as a plain B before the interval.
  CTraceSwitches plain;
  CString line = AddTraceInterval("", "1930", plain);
  EXPECT_EQ(line, "#B1930#");
  // A line that already has a placeholder gets the interval inside it, after a comma, and not as a
  // second placeholder.
  line = AddTraceInterval(line, "1910..1920", plain);
  EXPECT_EQ(line, "#B1930,1910..1920#");
  // K replaces B when base accounts are off, F is added when the current year is off, and the
  // minus stands for reversal. The next check has the opposite first two switches and gets an
  // exclamation mark for the kept sign.
  EXPECT_EQ(AddTraceInterval("", "2440", CTraceSwitches{0, 0, 1, 0}), "#KF-2440#");
  EXPECT_EQ(AddTraceInterval("", "2440", CTraceSwitches{1, 1, 0, 1}), "#B!2440#");

  const struct {
    const char* line;
    // Compared with whole intervals between the commas, never as a piece of text. An interval that
    // is not in the line leaves the line unchanged, as with 1999 in "#B1930#".
    const char* old;
    const char* interval;  // nullptr: removed
    const char* expected;
  } cases[] = {
      // The single account 1910, not the start of the range 1910..1920 before it.
      {"#B1910..1920,1910#", "1910", "1930", "#B1910..1920,1930#"},
      {"#B1910..1920,1910#", "1910..1920", "1800..1899", "#B1800..1899,1910#"},
      // A range whose end is the account asked for is not taken for it either.
      {"#B1900..1910,1910#", "1910", "2000", "#B1900..1910,2000#"},
      {"#B1930#", "1999", "2000", "#B1930#"},
      // The interval is changed in the placeholder that holds it, not in the first.
      {"#B1930#-#B2440#", "2440", "2440..2450", "#B1930#-#B2440..2450#"},
      {"#B1930#", "1930", nullptr, ""},
      {"#B1930,1910..1920#", "1930", nullptr, "#B1910..1920#"},
      {"#B1930,1910..1920#", "1910..1920", nullptr, "#B1930#"},
      {"#B1930, 1940,1950#", "1940", nullptr, "#B1930,1950#"},
      // An expression left empty goes with the operator that joined it.
      {"#B1930#-#B2440#", "2440", nullptr, "#B1930#"},
      {"#B1930#-#B2440#", "1930", nullptr, "#B2440#"},
      {"#B1930#", "2440", nullptr, "#B1930#"},
  };
  for (const auto& c : cases) {
    // The same table serves both functions; a null interval selects the removal.
    const CString result = c.interval ? ChangeTraceInterval(c.line, c.old, c.interval)
                                      : RemoveTraceInterval(c.line, c.old);
    EXPECT_EQ(result, c.expected) << c.line << " " << c.old;
  }
}

TEST(ArTraceLineTest, SwitchesActInsideTheTracedPlaceholderOnly) {
  const struct {
    const char* line;
    // Picks the placeholder that holds this interval. An empty text picks the first one, so in
    // "#B1910#-#B2440#" the switch reaches 1910 and leaves 2440 alone.
    const char* interval;
    ETraceSwitch which;
    // 1 turns the switch on and 0 off. For the year this means that 0 writes the F and 1 takes it
    // away. Reversal and kept sign share one place before the account, so switching on the kept
    // sign replaces a minus.
    int value;
    const char* expected;
  } cases[] = {
      {"#BF1930#", "", ETraceSwitch::kReversed, 1, "#BF-1930#"},
      {"#BF-1930#", "", ETraceSwitch::kKeepSign, 1, "#BF!1930#"},
      {"#BF!1930#", "", ETraceSwitch::kKeepSign, 0, "#BF1930#"},
      {"#B-1930#", "", ETraceSwitch::kReversed, 0, "#B1930#"},
      {"#B1930#", "", ETraceSwitch::kBaseAccounts, 0, "#K1930#"},
      {"#K1930#", "", ETraceSwitch::kCurrentYear, 0, "#KF1930#"},
      {"#KF1930#", "", ETraceSwitch::kCurrentYear, 0, "#KF1930#"},  // never "KFF"
      {"#BF1930#", "", ETraceSwitch::kCurrentYear, 1, "#B1930#"},
      // Two placeholders: the operator between them stays whatever is switched.
      {"#B1910#-#B2440#", "", ETraceSwitch::kReversed, 1, "#B-1910#-#B2440#"},
      {"#B-1910#-#B2440#", "", ETraceSwitch::kReversed, 0, "#B1910#-#B2440#"},
      {"#B!1910#-#B!2440#", "2440", ETraceSwitch::kKeepSign, 0, "#B!1910#-#B2440#"},
      {"#B1910#-#B2440#", "2440", ETraceSwitch::kCurrentYear, 0, "#B1910#-#BF2440#"},
      {"#BF1910#!#BF2440#", "", ETraceSwitch::kCurrentYear, 1, "#B1910#!#BF2440#"},
      // A placeholder that is no balance expression is left alone, and so is an empty line.
      {"#Företagsnamn 2012#", "", ETraceSwitch::kReversed, 1, "#Företagsnamn 2012#"},
      {"", "", ETraceSwitch::kReversed, 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplyTraceSwitch(c.line, c.interval, c.which, c.value), c.expected) << c.line;
}

TEST(ArTraceLineTest, TheListShowsTheFirstExpressionsIntervals) {
  // Converts the intervals to plain strings, so that a whole list can be compared in one
  // expectation.
  const auto texts = [](const char* line) {
    std::vector<std::string> out;
    for (const CString& text : TraceIntervals(line)) out.push_back(text.str());
    return out;
  };
  EXPECT_EQ(texts("#B1930, 1910..1920#"), (std::vector<std::string>{"1930", "1910..1920"}));
  EXPECT_EQ(texts("#B1910#-#B2440#"), (std::vector<std::string>{"1910"}));
  // The number signs around the expression may be missing, and the interval is still found.
  EXPECT_EQ(texts("B1930"), (std::vector<std::string>{"1930"}));
  EXPECT_TRUE(texts("").empty());
  EXPECT_TRUE(texts("#Ort#").empty());
  EXPECT_EQ(TracedPlaceholder("#B1910#-#B2440#", "2440"), 1);
  // An interval that is not found falls back to the first placeholder, while a line without any
  // placeholder gives -1; callers must tell 0 and -1 apart.
  EXPECT_EQ(TracedPlaceholder("#B1910#-#B2440#", "3000"), 0);
  EXPECT_EQ(TracedPlaceholder("", ""), -1);
  // Collects the intervals of all placeholders except the one named, without the operator and the
  // letters, so 2440 from the second placeholder is included.
  EXPECT_EQ(TraceOtherIntervals("#B1930,1910..1920#-#K2440#", "1930"), "1910..1920,2440");
  // Account 1915 lies within 1910..1920, which is still in the list when 1930 is left out. When
  // 1910..1920 itself is left out, 1930 alone remains and nothing overlaps, so an interval being
  // edited does not collide with itself.
  EXPECT_TRUE(CKontoBuf::IntervalsOverlap("1915", TraceOtherIntervals("#B1930,1910..1920#", "1930")));
  EXPECT_FALSE(CKontoBuf::IntervalsOverlap("1915", TraceOtherIntervals("#B1930,1910..1920#", "1910..1920")));
  int from = 0, to = 0;
  EXPECT_TRUE(TraceIntervalBounds("1910..1920", from, to));
  // Puts both bounds into one number: 1910 * 10000 + 1920 = 19101920, so a wrong value in either
  // of them fails.
  EXPECT_EQ(from * 10000 + to, 19101920);
  // A text without account numbers is refused through the return value.
  EXPECT_FALSE(TraceIntervalBounds("Lägg till nytt intervall", from, to));
}

class CArTraceFakeNames : public ITraceNames {
 public:
  CString AccountName(int number) override { return number == 1930 ? "Bank" : "Kassa"; }
  // Gives an empty base name for accounts other than 1930, which is why the explanation below
  // expects "2440 " with nothing after the blank.
  CString BaseAccountName(int number) override { return number == 1930 ? "Företagskonto" : ""; }
};

// One placeholder record as the evaluation leaves it: switches, and accounts with their amounts.
CARSparaInfo ArTraceRecord(const char* placeholder, const char* op, bool previousYear, bool negated,
                           const std::vector<std::pair<int, int>>& accounts) {
  CARSparaInfo record;
  record.texts[kTracePlaceholder] = placeholder;
  record.texts[kTraceOperator] = op;
  record.previousYear = previousYear;
  record.negated = negated;
  record.accounts = std::make_unique<std::vector<CARSparaKontoInfo>>();
  // A negative amount in this list is a sign for "no amount": the value is set and then made null,
  // which differs from the real zero given to account 1910.
  for (const auto& [number, amount] : accounts) {
    CARSparaKontoInfo info;
    info.account = number;
    // The base account repeats the account's own number, so the same number is expected in both
    // columns of the explanation.
    info.baseAccount = number;
    info.amount = CNum2(CNum(amount));
    if (amount < 0) info.amount.SetNull();
    record.accounts->push_back(info);
  }
  return record;
}

TEST(ArTraceLineTest, TheExplanationListsEachPlaceholderWithItsSwitchesAndAccounts) {
  CArTraceFakeNames names;
  std::vector<CARSparaInfo> records;
  // Account 1910 has the amount 0 and 1930 has 700. The first explanation shows used accounts
  // only, so 1910 is missing there and turns up in the second one.
  records.push_back(ArTraceRecord("#B1910..1930#", "", false, false, {{1910, 0}, {1930, 700}}));
  records.push_back(ArTraceRecord("#BF-2440#", "-", true, true, {{2440, -1}}));
  // A record whose placeholder is no balance expression and which has no accounts. It gets its own
  // line saying that this part is not accepted, and the parts around it are still explained.
  CARSparaInfo text;
  text.texts[kTracePlaceholder] = "#Ort#";
  text.further = 0;
  records.push_back(std::move(text));
  // The fourth argument is the index of the traced placeholder. With -1 none is traced, and the
  // switches come from the last valid record, here the second, since "#Ort#" does not count.
  const CTraceExplanation used = BuildTraceExplanation(records, CNum2(CNum(700)), true, -1, names);
  EXPECT_EQ(used.text,
            "@fBeräkningsrad:@n #B1910..1930#@R@fEgenskaper för kontointervall:@n@R"
            "@v10Baskontointervall används (B)@R@v10Innevarande års saldo@R"
            "@fKontonummer:@hSaldo till kontonummer:@53@v55Baskontonummer:@n@R"
            "1930 Bank@h700,00@53@v551930 Företagskonto@R@R"
            "-@R@fBeräkningsrad:@n #BF-2440#@R@fEgenskaper för kontointervall:@n@R"
            "@v10Baskontointervall används (B)@R@v10Föregående års saldo (F)@R@v10Teckenvändning (-)@R"
            "@fKontonummer:@hSaldo till kontonummer:@53@v55Baskontonummer:@n@R"
            "Inga använda konto finns i detta intervall@R@R"
            "#Ort#@R@fEj godkänd formeldel@n@R@R"
            "@fSumma: @h700,00@53@n");
  EXPECT_EQ(used.switches.currentYear, 0) << "the last valid placeholder's switches";
  EXPECT_EQ(used.switches.reversed, 1);
  // The records are changed by the call, so the second explanation below starts from records whose
  // names are already filled in.
  EXPECT_EQ((*records[0].accounts)[1].text, "Bank") << "the names found are kept in the record";

  // With false the unused accounts are listed too: 1910 with 0,00 and 2440 with its empty amount.
  // Index 0 takes the switches from "#B1910..1930#", which is current year.
  const CTraceExplanation all = BuildTraceExplanation(records, CNum2(CNum(700)), false, 0, names);
  EXPECT_NE(all.text.Find("1910 Kassa@h0,00@53"), -1) << all.text.str();
  EXPECT_EQ(all.switches.currentYear, 1) << "the traced placeholder's switches";
  EXPECT_NE(all.text.Find("2440 Kassa@h-@53@v552440 @R"), -1) << "an empty amount shows as -";

  std::vector<CARSparaInfo> none;
  // Without any records the whole formula is reported as not accepted, and neither sections nor a
  // sum are written.
  EXPECT_EQ(BuildTraceExplanation(none, CNum2(), true, 0, names).text, "@fEj godkänd formel@n");
  none.push_back(ArTraceRecord("#B3000#", "", false, false, {}));
  // An interval with no accounts at all gets another text than one whose accounts are merely
  // unused, even when just the used ones are asked for.
  EXPECT_NE(BuildTraceExplanation(none, CNum2(), true, 0, names).text.Find("Inga konto finns i detta intervall@R"),
            -1);
}

}  // namespace
