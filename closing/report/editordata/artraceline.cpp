/*
 * Edits and explains an account-tracing line as plain text. Helpers cut the line into placeholder
 * spans, a span into interval tokens and its front into switch letters; an edit function picks the
 * traced placeholder, changes its expression and splices it back, or returns the line unchanged
 * when it finds nothing it can edit. Offsets belong to the string they were cut from, so each edit
 * parses the line afresh. For an explanation, EvaluateTraceLine fills the records first, and
 * BuildTraceExplanation turns them into marked-up text and the switch values to show.
 */
#include "closing/report/editordata/artraceline.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingsrecords.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/report/model/arfieldexpand.h"
#include "closing/report/model/repeval.h"
#include "closing/statements/kontobuf.h"
#include "framework/values/format.h"

namespace {

// The inside of one placeholder, between its "#" signs: [begin, end) of the line.
struct CTraceSpan {
  int begin = 0;
  int end = 0;
};

// One interval of an expression: [begin, end) of the expression and its account bounds.
struct CTraceToken {
  int lead = 0;  // before the blanks in front of it
  // In "B1930, 1910" the second token has lead 6, begin 7 and end 11. A change replaces begin to
  // end and keeps the blank; a removal cuts from lead and takes the blank along.
  int begin = 0;
  int end = 0;
  int from = 0;
  int to = 0;
};

bool TraceIsDigit(char ch) { return ch >= '0' && ch <= '9'; }

int TraceFirstDigit(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (TraceIsDigit(text[i])) return i;
  return -1;
}

int TraceLastDigit(const CString& text) {
  for (int i = text.GetLength() - 1; i >= 0; --i)
    if (TraceIsDigit(text[i])) return i;
  return -1;
}

// "##" is a number sign of the text, not a placeholder. A line without placeholders is one whole expression.
std::vector<CTraceSpan> TraceSpans(const CString& line) {
  std::vector<CTraceSpan> spans;
  // Signs are paired from the left: "#B1910#-#B2440#" gives the spans [1, 6) and [9, 14), and the
  // minus at 7 belongs to neither. A last sign without a partner ends the search.
  for (int pos = 0;;) {
    const int open = line.Find('#', pos);
    const int close = open < 0 ? -1 : line.Find('#', open + 1);
    if (close < 0) break;
    if (close > open + 1) spans.push_back({open + 1, close});
    pos = close + 1;
  }
  // The whole-line reading needs a line with no "#" at all, so a line with one stray sign, or only
  // "##", yields no span.
  if (spans.empty() && line.Find('#') < 0 && !CString(line).Trim().IsEmpty()) spans.push_back({0, line.GetLength()});
  return spans;
}

// The intervals from the expression's first digit on, up to anything that is neither an interval nor ",".
std::vector<CTraceToken> TraceTokens(const CString& expression) {
  std::vector<CTraceToken> tokens;
  int pos = TraceFirstDigit(expression);
  if (pos < 0) return tokens;
  for (;;) {
    CTraceToken token;
    token.lead = pos;
    while (pos < expression.GetLength() && expression[pos] == ' ') ++pos;
    token.begin = pos;
    // A failed parse drops the token begun but keeps those already collected, so a list with an
    // unreadable tail still gives its leading intervals.
    if (!CKontoBuf::ParseAccountInterval(expression, pos, token.from, token.to)) break;
    token.end = pos;
    while (token.end > token.begin && expression[token.end - 1] == ' ') --token.end;
    tokens.push_back(token);
    if (pos >= expression.GetLength() || expression[pos] != ',') break;
    ++pos;
  }
  return tokens;
}

CString TraceTokenText(const CTraceToken& token) {
  return token.from == token.to ? Format("%d", token.from) : Format("%d..%d", token.from, token.to);
}

// Compares bounds, not text, so "1910" does not match the token 1910..1920. With duplicates the
// first one wins.
int TraceFindToken(const std::vector<CTraceToken>& tokens, const CString& interval) {
  int from = 0, to = 0;
  if (!TraceIntervalBounds(interval, from, to)) return -1;
  for (int i = 0; i < int(tokens.size()); ++i)
    if (tokens[i].from == from && tokens[i].to == to) return i;
  return -1;
}

CString TraceSpanText(const CString& line, const CTraceSpan& span) {
  return line.Mid(span.begin, span.end - span.begin);
}

CString TraceSplice(const CString& line, const CTraceSpan& span, const CString& expression) {
  return line.Left(span.begin) + expression + line.Mid(span.end);
}

// The letters in front of the intervals: "B" or "K", an optional "F", an optional "-" or "!". False for anything
// else (a formula, a text), which the switches leave alone.
struct CTracePrefix {
  char letter = 0;
  char year = 0;
  char sign = 0;
};

// The order is fixed, and the year letter counts only after "B" or "K". An empty prefix is
// accepted with all three parts zero, so a bare "1930" can still take a sign. On false, parsed may
// be partly filled and must not be used.
bool TraceParsePrefix(const CString& prefix, CTracePrefix& parsed) {
  int pos = 0;
  const int length = prefix.GetLength();
  if (pos < length && CString("BbKk").Find(prefix[pos]) >= 0) parsed.letter = prefix[pos++];
  if (parsed.letter && pos < length && (prefix[pos] == 'F' || prefix[pos] == 'f')) parsed.year = prefix[pos++];
  if (pos < length && (prefix[pos] == '-' || prefix[pos] == '!')) parsed.sign = prefix[pos++];
  while (pos < length && prefix[pos] == ' ') ++pos;
  return pos == length;
}

CString TracePrefixText(const CTracePrefix& prefix) {
  CString text;
  if (prefix.letter) text += prefix.letter;
  if (prefix.year) text += prefix.year;
  if (prefix.sign) text += prefix.sign;
  return text;
}

// "-" and "!" share one slot, which is why setting one replaces the other: "BF-" with kKeepSign on
// becomes "BF!". Switching one off clears the slot only if it holds that very sign.
void TraceSetSwitch(CTracePrefix& prefix, ETraceSwitch which, int value) {
  switch (which) {
    case ETraceSwitch::kReversed:
      if (value) prefix.sign = '-';
      else if (prefix.sign == '-') prefix.sign = 0;
      break;
    case ETraceSwitch::kKeepSign:
      if (value) prefix.sign = '!';
      else if (prefix.sign == '!') prefix.sign = 0;
      break;
    case ETraceSwitch::kBaseAccounts:
      // Without a letter there is nothing to switch, and the year letter may only follow one, so
      // both cases leave such a prefix alone.
      if (prefix.letter) prefix.letter = value ? 'B' : 'K';
      break;
    case ETraceSwitch::kCurrentYear:
      // An "F" or "f" already there is kept as written when last year is chosen again.
      if (prefix.letter) prefix.year = value ? 0 : (prefix.year ? prefix.year : 'F');
      break;
  }
}

// Commas doubled, before the first digit or after the last go.
CString TraceTidyCommas(CString expression) {
  // One pass turns ",,," into ",,", so the replacement repeats until it finds nothing more.
  while (expression.Replace(",,", ",") > 0) {
  }
  // Commas are stripped only outside the digits: "BF-,1910..1920" becomes "BF-1910..1920", while
  // those between intervals stay.
  const int first = TraceFirstDigit(expression);
  if (first < 0) return expression;
  CString head = expression.Left(first);
  head.Remove(',');
  const int last = TraceLastDigit(expression);
  CString tail = expression.Mid(last + 1);
  tail.Remove(',');
  return head + expression.Mid(first, last + 1 - first) + tail;
}

// The placeholder with its signs and the operator text that joins it to a neighbour.
CString TraceDropPlaceholder(const CString& line, const std::vector<CTraceSpan>& spans, int index) {
  // A whole-line span has no signs around it but is always the only span, so it ends here; below,
  // begin - 1 and end are positions of "#".
  if (spans.size() < 2) return CString();
  const CTraceSpan& span = spans[size_t(index)];
  // A later placeholder takes the operator before it, the first one the operator after it. In
  // "#B1910#-#B2440#", dropping index 1 leaves "#B1910#" and dropping index 0 leaves "#B2440#".
  if (index > 0) return line.Left(spans[size_t(index) - 1].end + 1) + line.Mid(span.end + 1);
  return line.Left(span.begin - 1) + line.Mid(spans[1].begin - 1);
}

class CClosingTraceNames : public ITraceNames {
 public:
  CString AccountName(int number) override { return GetKontoHanterare().GetAccountName(number); }
  CString BaseAccountName(int number) override {
    IMappingClosing* closing = GetMappingClosing();
    CKopplingsKontoInfo record;
    if (!closing || !closing->GetMappingTable().FindBaseAccount(number, &record)) return CString();
    return record.name;
  }
};

bool TraceIsUsed(const CARSparaKontoInfo& account) { return account.amount.HasValue() && account.amount.GetRaw() != 0; }

CTraceSwitches TraceSwitchesOf(const CARSparaInfo& record) {
  // The values are positional and must follow the field order of CTraceSwitches. The year is
  // inverted, since the record notes last year and the switch this year.
  return {record.baseAccounts ? 1 : 0, record.previousYear ? 0 : 1, record.negated ? 1 : 0, record.noSignRules ? 1 : 0};
}

void TraceExplainSwitches(const CARSparaInfo& record, CTraceExplanation& out) {
  out.text += record.baseAccounts ? "@v10Baskontointervall används (B)@R" : "@v10Kontointervall används (K)@R";
  out.text += record.previousYear ? "@v10Föregående års saldo (F)@R" : "@v10Innevarande års saldo@R";
  if (record.negated) out.text += "@v10Teckenvändning (-)@R";
  if (record.noSignRules) out.text += "@v10Behålla det tecken som saldot är bokat i (!)@R";
  // Each valid record overwrites the switches, so the last one stands unless the caller then puts
  // in those of the traced placeholder.
  out.switches = TraceSwitchesOf(record);
}

void TraceExplainAccounts(CARSparaInfo& record, bool onlyUsed, ITraceNames& names, CString& text) {
  if (!record.accounts || record.accounts->empty()) {
    text += "Inga konto finns i detta intervall@R";
    return;
  }
  text += "@fKontonummer:@hSaldo till kontonummer:@53@v55Baskontonummer:@n@R";
  bool anyShown = false;
  for (CARSparaKontoInfo& account : *record.accounts) {
    // The filter comes before the name lookup, so accounts left out cost no lookup. A null amount
    // counts as unused, just like zero.
    if (onlyUsed && !TraceIsUsed(account)) continue;
    anyShown = true;
    // Names are looked up only when both are empty and are stored in the record, so a second
    // explanation of the same records reuses them.
    if (account.text.IsEmpty() && account.baseText.IsEmpty()) {
      account.text = names.AccountName(account.account);
      account.baseText = names.BaseAccountName(account.baseAccount);
    }
    text += Format("%d %s", account.account, account.text);
    text += account.amount.IsNull() ? CString("@h-@53") : Format("@h%E@53", account.amount);
    text += Format("@v55%d %s@R", account.baseAccount, account.baseText);
  }
  if (!anyShown) text += "Inga använda konto finns i detta intervall@R";
}

}  // namespace

bool TraceIntervalBounds(const CString& interval, int& from, int& to) {
  int pos = 0;
  if (!CKontoBuf::ParseAccountInterval(interval, pos, from, to)) return false;
  // The parse must consume the whole text; an interval followed by anything else is refused.
  return pos == interval.GetLength();
}

// For "#B1910#-#B2440#" the interval "2440" gives 1. An interval found nowhere gives 0, so a
// caller that needs the interval itself must look for it again in the placeholder returned.
int TracedPlaceholder(const CString& line, const CString& interval) {
  const std::vector<CTraceSpan> spans = TraceSpans(line);
  if (spans.empty()) return -1;
  if (interval.IsEmpty()) return 0;
  for (int i = 0; i < int(spans.size()); ++i)
    if (TraceFindToken(TraceTokens(TraceSpanText(line, spans[size_t(i)])), interval) >= 0) return i;
  return 0;
}

CString ApplyTraceSwitch(const CString& line, const CString& interval, ETraceSwitch which, int value) {
  const int index = TracedPlaceholder(line, interval);
  if (index < 0) return line;
  // The span is copied, because the vector it comes from is gone at the end of this statement.
  const CTraceSpan span = TraceSpans(line)[size_t(index)];
  const CString expression = TraceSpanText(line, span);
  const int first = TraceFirstDigit(expression);
  CTracePrefix prefix;
  if (first < 0 || !TraceParsePrefix(expression.Left(first), prefix)) return line;
  TraceSetSwitch(prefix, which, value);
  // The prefix is rebuilt from its parts: "#BF-1930,1910..1920#" with kCurrentYear on becomes
  // "#B-1930,1910..1920#". Blanks between the prefix and the first digit are lost.
  return TraceSplice(line, span, TracePrefixText(prefix) + expression.Mid(first));
}

std::vector<CString> TraceIntervals(const CString& line) {
  std::vector<CString> texts;
  const std::vector<CTraceSpan> spans = TraceSpans(line);
  if (spans.empty()) return texts;
  for (const CTraceToken& token : TraceTokens(TraceSpanText(line, spans[0]))) texts.push_back(TraceTokenText(token));
  return texts;
}

CString TraceOtherIntervals(const CString& line, const CString& skip) {
  const std::vector<CTraceSpan> spans = TraceSpans(line);
  const int traced = TracedPlaceholder(line, skip);
  CString joined;
  for (int i = 0; i < int(spans.size()); ++i) {
    const std::vector<CTraceToken> tokens = TraceTokens(TraceSpanText(line, spans[size_t(i)]));
    // Only one occurrence is left out: skipping "1930" in "#B1910,1930#-#B2440#" gives
    // "1910,2440", but a second 1930 would remain.
    const int skipped = i == traced && !skip.IsEmpty() ? TraceFindToken(tokens, skip) : -1;
    for (int t = 0; t < int(tokens.size()); ++t) {
      if (t == skipped) continue;
      if (!joined.IsEmpty()) joined += ',';
      joined += TraceTokenText(tokens[size_t(t)]);
    }
  }
  return joined;
}

CString AddTraceInterval(const CString& line, const CString& interval, const CTraceSwitches& switches) {
  if (CString(line).Trim().IsEmpty()) {
    // The letters are put in the order TraceParsePrefix reads them: 1930 for last year, reversed,
    // on base accounts becomes "#BF-1930#".
    CString placeholder = switches.baseAccounts ? "#B" : "#K";
    if (!switches.currentYear) placeholder += 'F';
    if (switches.reversed) placeholder += '-';
    if (switches.keepSign) placeholder += '!';
    return placeholder + interval + "#";
  }
  const int index = TracedPlaceholder(line, CString());
  if (index < 0) return line;
  const CTraceSpan span = TraceSpans(line)[size_t(index)];
  CString expression = TraceSpanText(line, span);
  const int last = TraceLastDigit(expression);
  if (last < 0) return line;
  // Inserting after the last digit rather than at the end keeps trailing text behind the list:
  // adding 1930 to "#B1910#" gives "#B1910,1930#".
  expression.Insert(last + 1, "," + interval);
  return TraceSplice(line, span, expression);
}

CString ChangeTraceInterval(const CString& line, const CString& old, const CString& interval) {
  const int index = TracedPlaceholder(line, old);
  if (index < 0) return line;
  const CTraceSpan span = TraceSpans(line)[size_t(index)];
  const CString expression = TraceSpanText(line, span);
  const std::vector<CTraceToken> tokens = TraceTokens(expression);
  const int found = TraceFindToken(tokens, old);
  // Index 0 may be only the fallback of TracedPlaceholder, so the interval must really be found
  // before anything is replaced.
  if (found < 0) return line;
  const CTraceToken& token = tokens[size_t(found)];
  return TraceSplice(line, span, expression.Left(token.begin) + interval + expression.Mid(token.end));
}

CString RemoveTraceInterval(const CString& line, const CString& interval) {
  const int index = TracedPlaceholder(line, interval);
  if (index < 0) return line;
  const std::vector<CTraceSpan> spans = TraceSpans(line);
  const CTraceSpan span = spans[size_t(index)];
  const CString expression = TraceSpanText(line, span);
  const std::vector<CTraceToken> tokens = TraceTokens(expression);
  const int found = TraceFindToken(tokens, interval);
  if (found < 0) return line;
  const CTraceToken& token = tokens[size_t(found)];
  // Cutting the middle of "B1910,1920,1930" leaves "B1910,,1930", and the tidying makes it
  // "B1910,1930".
  const CString rest = TraceTidyCommas(expression.Left(token.lead) + expression.Mid(token.end));
  if (TraceFirstDigit(rest) >= 0) return TraceSplice(line, span, rest);
  // No interval is left in this placeholder, so it goes whole. If the remaining line has no digit
  // either, its leftover operators and text go too.
  const CString left = TraceDropPlaceholder(line, spans, index);
  return TraceFirstDigit(left) < 0 ? CString() : left;
}

ITraceNames& ClosingTraceNames() {
  // The shared object holds no state; it asks for the chart and mapping table at each call, so it
  // follows a change of closing.
  static CClosingTraceNames names;
  return names;
}

CTraceExplanation BuildTraceExplanation(std::vector<CARSparaInfo>& records, const CNum2& total, bool onlyUsed,
                                        int traced, ITraceNames& names) {
  CTraceExplanation out;
  if (records.empty()) {
    out.text = "@fEj godkänd formel@n";
    return out;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    CARSparaInfo& record = records[i];
    if (!record.further) {
      out.text += record.texts[kTracePlaceholder] + "@R@fEj godkänd formeldel@n@R@R";
      continue;
    }
    out.anyValid = true;
    if (i > 0) out.text += record.texts[kTraceOperator] + "@R";
    out.text += "@fBeräkningsrad:@n " + record.texts[kTracePlaceholder] + "@R";
    out.text += "@fEgenskaper för kontointervall:@n@R";
    TraceExplainSwitches(record, out);
    TraceExplainAccounts(record, onlyUsed, names, out.text);
    out.text += "@R";
  }
  out.text += Format("@fSumma: @h%E@53@n", total);
  // An index outside the records or a record that is not valid leaves the switches of the last
  // valid one, or the defaults when none was valid.
  if (traced >= 0 && traced < int(records.size()) && records[size_t(traced)].further)
    out.switches = TraceSwitchesOf(records[size_t(traced)]);
  return out;
}

bool EvaluateTraceLine(const CString& line, CKontoBuf& accounts, std::vector<CARSparaInfo>& records,
                       CNum2& total) {
  records.clear();
  CRepCalcContext context;
  context.kontoBuf = &accounts;
  // The expansion works on a copy, so the caller's line is not changed.
  CString text = line;
  CString twoDecimals;
  ExpandFieldText(context, text, &twoDecimals, false, &records);
  // The total is set before the checks, so it is assigned even when the line turns out not to be
  // traceable.
  total.AssignRounded(EvaluateNumExpression(twoDecimals), false, 2);
  if (records.empty()) return false;
  for (const CARSparaInfo& record : records)
    if (!record.further) return false;
  return true;
}
