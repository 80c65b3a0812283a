/*
 * Reads a report's text form by recursive descent and passes what it finds to a builder, keeping
 * no model of its own. Parse takes version, file kind, header, headings and field definitions in
 * that order, and a heading brings its help text and alternatives with their texts and tables. A
 * reader that meets a token it has no use for pushes it back for its caller. The builder calls
 * name no parent, so their order tells what belongs to what. End of input travels as
 * CRepEndOfToken, with code 3 where the file may stop, and that is also how a good read ends.
 */
#include "closing/report/model/repparser.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// Takes every construct and keeps none: what belongs to a heading that the closing does not report.
class CRepDiscardBuilder : public CRepAbstractBuilder {
 public:
  void BeginDocument(const CString&) override {}
  void SetFormatVersion(const CString&) override {}
  void SetFileKind(int, const CString&, const CString&) override {}
  void SetK2Report() override {}
  void SetFooter(const CString&) override {}
  void SetPageHeader(const CString&) override {}
  void SetContentsHeadings(const CString&, const CString&) override {}
  void AddHeading(const CRepHeadingValues&) override {}
  void AddAlternative(const CRepAltValues&) override {}
  void SetHelpText(const CString&) override {}
  void AddBodyText(const CRepTextValues&) override {}
  void AddTable(int, const CString&, const CString&) override {}
  void AddColumn(const CRepColumnValues&) override {}
  void AddRow(const CRepRowValues&) override {}
  void AddCell(const CRepCellValues&) override {}
  void AddField(const CString&, const CString&) override {}
};

// While it lives the parser reports to another builder; the unwinding end of input puts the first one back too.
class CParserBuilderSwap {
 public:
  CParserBuilderSwap(CRepAbstractBuilder*& slot, CRepAbstractBuilder* other) : slot_(slot), saved_(slot) {
    slot_ = other;
  }
  ~CParserBuilderSwap() { slot_ = saved_; }
  CParserBuilderSwap(const CParserBuilderSwap&) = delete;
  CParserBuilderSwap& operator=(const CParserBuilderSwap&) = delete;

 private:
  // A reference to the parser's own pointer, so the swap takes effect for calls made deeper in the
  // parse.
  CRepAbstractBuilder*& slot_;
  CRepAbstractBuilder* saved_;
};

const char kParserK2DefaultText[] = "KTVÅ";

// Compares with the ASCII digits, which keeps it independent of the locale and defined for
// negative char values, unlike isdigit.
bool ParserIsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A heading as read, before the closing's K2 rules decide what its K2 words mean.
struct CRepHeadingRead {
  CRepHeadingValues values;
  CString defaultString;
  // True only when a string followed DEFAULT, which tells an empty default text from none.
  bool hasDefaultWord = false;
  uint8_t k2Default = 0;
  uint8_t k2Oblig = 0;
  uint8_t k2Locked = 0;
  CString k2Name;
  CString k2Title;
  uint8_t k2Only = 0;
};

CRepParser::CRepParser(CRepAbstractBuilder& builder, const CReportRegime& regime, CRepMessageSink sink)
    : CRepLex(sink), builder_(&builder), regime_(regime), messages_(std::move(sink)) {}

// Case is ignored. Other text gives -1, which is stored as it is, except for the row level of a
// heading's mapping.
int CRepParser::ParseYesNo(const CString& text) {
  if (text.CompareNoCase("Ja") == 0) return 1;
  if (text.CompareNoCase("Nej") == 0) return 0;
  return -1;
}

// Splits a comma-separated list of row ids and joins what is kept. The number serves only to test
// an id; the text stays as written unless the id is moved. The list 4000000005,2147483647,12
// becomes 2000000005,12: the first is moved down, the second dropped, the third kept. A negative
// id wraps first, so -1 is 4294967295 and becomes 2294967295.
CString CRepParser::ConvertNoteReferences(const CString& list) {
  CString result;
  bool first = true;
  const std::string& text = list.str();
  size_t start = 0;
  // The equal sign lets an empty last element through, so a list that ends in a comma keeps that
  // comma.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string element = text.substr(start, comma - start);
    start = comma + 1;
    // Read as a decimal integer with wrap-around at 32 bits, as the row ids were once stored.
    const char* p = element.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    uint32_t value = 0;
    for (; ParserIsDigit(*p); ++p) value = value * 10u + uint32_t(*p - '0');
    if (negative) value = 0u - value;
    CString kept(element.c_str());
    // Ids of the old numbering moved down by two thousand million; one that lands on the mark of a row that no
    // longer exists is gone too, so that a second reading keeps what the first one kept.
    if (value >= 4000000000u) {
      value -= 2000000000u;
      kept.Format("%u", value);
    }
    if (value == 2147483647u) continue;  // a row that no longer exists
    if (first) {
      result = kept;
      first = false;
    } else {
      // Formats from a copy, since the target is itself one of the arguments.
      result.Format("%s,%s", CString(result).c_str(), kept.c_str());
    }
  }
  return result;
}

bool CRepParser::Parse(std::string content, const CString& fileName) {
  Open(std::move(content));
  altCount_ = 0;
  headingCount_ = 0;
  CString name = fileName;
  const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
  if (slash >= 0) name = name.Mid(slash + 1);
  builder_->BeginDocument(name);
  try {
    ParseFormatVersion();
    ParseFileKind();
    ParseHeader();
    while (ParseHeading()) {
    }
    while (ParseField()) {
    }
    // Reached only when a token is left that begins neither a heading nor a field; a complete file
    // leaves the loops above through CRepEndOfToken instead.
    throw CRepParseError{"Något hittades efter fältdefinitionerna,filslut förväntades.\n"};
  } catch (const CRepEndOfToken& end) {
    if (end.code == 3) return GetErrorCount() == 0;  // a lexical error cut the file short: not a whole read
    const CRepToken* last = LastToken();
    if (last && last->line > 10) ReportParseError("Oväntat slut på datafil");
    return false;
  } catch (const CRepParseError& error) {
    ReportParseError(error.message);
    return false;
  }
}

// Turns the lexer's null into an exception. endAllowed says whether the file may stop before this
// token: code 3 if so, 0 if something is still owed.
CRepToken& CRepParser::NextToken(bool endAllowed) {
  CRepToken* token = CRepLex::NextToken();
  if (!token) throw CRepEndOfToken{endAllowed ? 3 : 0};
  return *token;
}

// Even a test for an optional word throws code 3 when no token is left, so the code after it runs
// only while input remains.
bool CRepParser::Take(int kind) {
  if (NextToken(true).kind == kind) return true;
  PushBack();
  return false;
}

int CRepParser::PeekKind() {
  const int kind = NextToken(true).kind;
  PushBack();
  return kind;
}

// A word that calls for a string cannot be the last token, hence no end is allowed. value keeps
// its content when the next token is no string.
bool CRepParser::TakeValue(CString& value) {
  CRepToken& token = NextToken(false);
  if (token.kind != kRepQuote) {
    PushBack();
    return false;
  }
  value = token.text;
  return true;
}

CString CRepParser::RequireString(const char* message) {
  CString value;
  if (!TakeValue(value)) throw CRepParseError{message};
  return value;
}

// The word without a string is accepted and leaves the value as it was; the same holds for the
// number and yes/no readers below.
void CRepParser::StringAttr(int kind, CString& value) {
  if (Take(kind)) TakeValue(value);
}

void CRepParser::NumberAttr(int kind, int& value) {
  CString text;
  // atoi gives 0 for text that does not start with a number, so such text replaces the default
  // with 0.
  if (Take(kind) && TakeValue(text)) value = std::atoi(text.c_str());
}

void CRepParser::YesNoAttr(int kind, int& value) {
  CString text;
  if (Take(kind) && TakeValue(text)) value = ParseYesNo(text);
}

void CRepParser::FlagAttr(int kind, uint8_t& value) {
  if (Take(kind)) value = 1;
}

void CRepParser::FlagAttr(int kind, int& value) {
  if (Take(kind)) value = 1;
}

void CRepParser::ReportParseError(const CString& message) {
  CString text;
  const CRepToken* token = LastToken();
  if (!token) {
    text.Format("Parse fel:%s\n", message.c_str());
  } else if (token->kind == kRepQuote || token->kind == kRepTextSlut) {
    text.Format("Parse fel på rad %d.\n%s\nSenaste token: <%s>, Värde: <%s>\n", token->line, message.c_str(),
                token->spelling.c_str(), token->text.c_str());
  } else if (token->kind == kRepRub1 || token->kind == kRepText) {
    text.Format("Parse fel på rad %d.\n%s\nSenaste token: <%s>, Värde: <%d>\n", token->line, message.c_str(),
                token->spelling.c_str(), token->subValue);
  } else {
    text.Format("Parse fel på rad %d.\n%s\nSenaste token: %s\n", token->line, message.c_str(),
                token->spelling.c_str());
  }
  if (messages_) messages_(text);
}

void CRepParser::ParseFormatVersion() {
  if (NextToken(false).kind != kRepFormatVersion) throw CRepParseError{"Formatversion förväntades."};
  builder_->SetFormatVersion(RequireString("Sträng med versionsangivelse förväntades."));
}

void CRepParser::ParseFileKind() {
  const int kind = NextToken(false).kind;
  if (kind == kRepMallFil) {
    builder_->SetFileKind(kRepTemplateFile, CString(), CString());
  } else if (kind == kRepDataFil) {
    const CString customerNo = RequireString("Sträng med kundnr förväntades.");
    const CString closingName = RequireString("Sträng med fjolmarsnamn förväntades.");
    builder_->SetFileKind(kRepDataFile, customerNo, closingName);
  } else {
    throw CRepParseError{"Angivelse av filtyp förväntades"};
  }
}

// K2 mark, footer, page header and cover page. The file may end between them: a report without a heading (all of
// them deleted, or left out by the closing's regime) is written that way and must read back.
void CRepParser::ParseHeader() {
  auto take = [this](int kind) {
    if (NextToken(true).kind == kind) return true;
    PushBack();
    return false;
  };
  // Each word is tried once and in this order. One that comes too late is left unread, begins
  // neither a heading nor a field and ends in Parse's error.
  if (take(kRepK2Fjolmar)) builder_->SetK2Report();
  if (take(kRepSidFot)) {
    CRepToken& text = NextToken(false);
    // The word without its text is accepted: the token goes back and no footer is set. An end of
    // input in its place fails the read.
    if (text.kind == kRepTextSlut) builder_->SetFooter(text.text);
    else PushBack();
  }
  if (take(kRepSidRubrik)) {
    CRepToken& text = NextToken(false);
    if (text.kind == kRepTextSlut) builder_->SetPageHeader(text.text);
    else PushBack();
  }
  if (take(kRepForsida)) ParseCoverPage();
}

// The text must be there but is not kept; the flag makes a second entry of the same sort an error.
void CRepParser::ParseCoverEntry(bool& seen, const char* repeated, const char* missing) {
  if (seen) throw CRepParseError{repeated};
  seen = true;
  RequireString(missing);
}

void CRepParser::ParseCoverPage() {
  RequireString("Ledtext till försättsblad förväntades.");
  bool company = false;
  bool orgNo = false;
  bool title = false;
  // Entries come in any order and the general text may repeat. The contents headings are the only
  // way out without an error, so they must come last, and of the whole page they alone reach the
  // builder.
  for (;;) {
    const int kind = NextToken(false).kind;
    if (kind == kRepAllmText) {
      RequireString("Allmän text i försättsblad förväntades");
    } else if (kind == kRepForetagsText) {
      ParseCoverEntry(company, "Företagsnamnet redan angivet i försättsblad",
                      "Företagsnamn i försättsblad förväntades");
    } else if (kind == kRepOrgNrText) {
      ParseCoverEntry(orgNo, "Orgnr i försättsblad redan angivet", "Text med organisationsnummer förväntades");
    } else if (kind == kRepTitelText) {
      ParseCoverEntry(title, "Titeltext i försättsblad redan angivet",
                      "Titeltext till försättsblad förväntades");
    } else if (kind == kRepInhText) {
      const CString left = RequireString("Vänster rubrik till innehållsförteckningen förväntades");
      const CString right = RequireString("Höger rubrik till innehållsförteckningen förväntades");
      builder_->SetContentsHeadings(left, right);
      return;
    } else {
      throw CRepParseError{"Innehållsförteckningen till försättsblad förväntades"};
    }
  }
}

bool CRepParser::ParseHeading() {
  CRepToken& token = NextToken(true);
  if (token.kind != kRepRub1) {
    PushBack();
    return false;
  }
  CRepHeadingRead read;
  read.values.level = token.subValue;
  read.values.sourceLine = token.line;
  read.values.caption = RequireString("Ledtext till kapitel förväntades");
  // Only empty captions are counted: captions empty, A, empty become Rubrik 1, A, Rubrik 2. A
  // heading that the closing leaves out uses up a number too.
  if (read.values.caption.IsEmpty()) read.values.caption.Format("Rubrik %d", ++headingCount_);
  ReadThenReport([&] { ReadHeadingAttributes(read); }, [&] { ReportHeading(read); });
  // The same condition under which ReportHeading passes the heading on. The two must agree, or
  // contents would land under another heading or be lost.
  const bool reported = !read.k2Only || regime_.IsK2WithoutElectronicFiling();
  if (reported) {
    ParseHeadingContents();
  } else {
    // What belongs to a heading this closing leaves out goes with it, not to the heading before.
    CRepDiscardBuilder discard;
    // Declared after discard and so destroyed first: builder_ points at the real builder again
    // before discard is gone. The contents are still parsed in full, so a syntax error in them
    // fails the read.
    CParserBuilderSwap swap(builder_, &discard);
    ParseHeadingContents();
  }
  return true;
}

void CRepParser::ParseHeadingContents() {
  ParseHelpText();
  while (ParseAlternative()) {
  }
  altCount_ = 0;
}

// One pass in a fixed order, unlike alternatives and rows. If the italic word stands before the
// bold one, the try for bold is already over when its word comes up; it stays unread and ends in
// Parse's error.
void CRepParser::ReadHeadingAttributes(CRepHeadingRead& read) {
  CRepHeadingValues& heading = read.values;
  if (PeekKind() == kRepQuote) TakeValue(heading.title);
  if (Take(kRepNotDef)) {
    heading.isNote = 1;
    if (TakeValue(heading.noteList)) heading.noteList = ConvertNoteReferences(heading.noteList);
  }
  StringAttr(kRepTypsnitt, heading.fontName);
  NumberAttr(kRepStorlek, heading.fontSize);
  YesNoAttr(kRepFet, heading.bold);
  YesNoAttr(kRepKursiv, heading.italic);
  FlagAttr(kRepUnderstruken, heading.underline);
  StringAttr(kRepTTextPlacering, heading.textPlacement);
  FlagAttr(kRepFF, heading.pageBreak);
  if (Take(kRepDefault)) read.hasDefaultWord = TakeValue(read.defaultString);
  YesNoAttr(kRepVisaSidHuvud, heading.showPageHeader);
  YesNoAttr(kRepVisaSidNum, heading.showPageNumber);
  YesNoAttr(kRepPaborjaSidNum, heading.restartPageNumbering);
  StringAttr(kRepDocId, heading.docId);
  NumberAttr(kRepKopplingAltIx, heading.mappingAltIndex);
  YesNoAttr(kRepKopplingRadNiva, heading.mappingRowLevel);
  // -1 is what ParseYesNo gives for text other than Ja and Nej; here it counts as 1.
  if (heading.mappingRowLevel == -1) heading.mappingRowLevel = 1;
  CString dropped;
  // A second index after the row level is read past, so that it does not stop the parse; the first
  // one stands.
  StringAttr(kRepKopplingAltIx, dropped);
  NumberAttr(kRepStatus, heading.status);
  FlagAttr(kRepK2Default, read.k2Default);
  FlagAttr(kRepK2Oblig, read.k2Oblig);
  FlagAttr(kRepK2Locked, read.k2Locked);
  if (Take(kRepK2Rub) && TakeValue(read.k2Name)) TakeValue(read.k2Title);
  FlagAttr(kRepK2Only, read.k2Only);
}

// The K2 words count only in a K2 closing without electronic filing; there DEFAULT gives only the K2 number that
// goes before the default text of a heading with a K2 name.
void CRepParser::ReportHeading(CRepHeadingRead& read) {
  CRepHeadingValues& heading = read.values;
  if (!regime_.IsK2WithoutElectronicFiling()) {
    if (read.k2Only) return;
    heading.defaultText = read.defaultString;
    heading.hasDefault = read.hasDefaultWord ? 1 : 0;
    builder_->AddHeading(heading);
    return;
  }
  CString k2Number;
  if (read.hasDefaultWord) {
    CString word = read.defaultString;
    // The number is the last word, if it starts with a digit: "Not 12 " gives 12, "Not a" gives
    // none. Without the trim the trailing blank would be the last one found and leave an empty
    // word.
    word.TrimRight();
    const int blank = word.ReverseFind(' ');
    if (blank >= 0) word = word.Mid(blank + 1);
    if (!word.IsEmpty() && ParserIsDigit(word[0])) k2Number = word;
  }
  if (read.k2Default || read.k2Oblig) {
    heading.defaultText = kParserK2DefaultText;
    heading.k2Default = 1;
  }
  heading.k2Obligatory = read.k2Oblig;
  heading.k2Locked = read.k2Locked;
  heading.k2Name = read.k2Name;
  heading.k2Title = read.k2Title;
  if (!heading.k2Name.IsEmpty()) {
    CString text;
    // With the K2 default text set, number 12 gives "12 KTVÅ"; without a number the text starts
    // with the separating blank.
    text.Format("%s %s", k2Number.c_str(), heading.defaultText.c_str());
    heading.defaultText = text;
  }
  builder_->AddHeading(heading);
}

bool CRepParser::ParseHelpText() {
  if (!Take(kRepHjalpText)) return false;
  CRepToken& text = NextToken(false);
  if (text.kind != kRepTextSlut) throw CRepParseError{"Hjälptext förväntades"};
  builder_->SetHelpText(text.text);
  return true;
}

void CRepParser::ReadAltAttributes(CRepAltValues& alt) {
  const bool k2 = regime_.IsK2WithoutElectronicFiling();
  // Words may stand in another order than they are tried: passes go on until one ends at the same
  // kind of token it began with. If kRepK2Only stands before kRepDefault, the first pass takes
  // kRepK2Only, the second kRepDefault, and a third that takes nothing ends the loop.
  for (;;) {
    const int first = PeekKind();
    if (Take(kRepDefault)) alt.hasDefault = TakeValue(alt.defaultText) ? 1 : alt.hasDefault;
    FlagAttr(kRepXbrlAlt, alt.xbrlAlt);
    FlagAttr(kRepInaktiv, alt.inactive);
    FlagAttr(kRepXbrlNoExport, alt.xbrlNoExport);
    // Take stands before the test of the closing, so the word is consumed in other closings too,
    // where it has no effect.
    if (Take(kRepK2Alt) && k2) {
      alt.k2Alt = 1;
      alt.defaultText = kParserK2DefaultText;
    }
    if (Take(kRepK2NoDefault) && k2) {
      alt.k2Alt = 1;
      alt.k2NoDefault = 1;
    }
    FlagAttr(kRepK2Only, alt.k2Only);
    NumberAttr(kRepVersionAlt, alt.versionAlt);
    if (PeekKind() == first) return;
  }
}

bool CRepParser::ParseAlternative() {
  CRepToken& token = NextToken(true);
  if (token.kind != kRepAlt && token.kind != kRepAltStar) {
    PushBack();
    return false;
  }
  CRepAltValues alt;
  alt.starred = token.kind == kRepAltStar ? 1 : 0;
  alt.caption = RequireString("Sträng med ledtext förväntades");
  auto report = [this, &alt] {
    if (alt.caption.IsEmpty()) alt.caption.Format("Alternativ %d", ++altCount_);
    builder_->AddAlternative(alt);
  };
  // An alternative with no parts ends the file inside its attribute passes; it is whole all the same.
  ReadThenReport([&] { ReadAltAttributes(alt); }, report);
  ParseHelpText();
  // One table and two body texts at most, in any order; a token of another kind is left for the
  // caller and ends the alternative.
  int tables = 0;
  int texts = 0;
  for (;;) {
    const int kind = PeekKind();
    CString message;
    if (kind == kRepTabell) {
      if (tables >= 1) {
        message.Format("Kan ej läsa in tabell def. \nMax antal tabeller (%d st) har redan parsats", tables + 1);
        throw CRepParseError{message};
      }
      ParseTable();
      ++tables;
    } else if (kind == kRepBrodText) {
      if (texts >= 2) {
        message.Format("Kan ej läsa in brödtext. \nMax antal texter (%d st) har redan parsats", texts + 1);
        throw CRepParseError{message};
      }
      ParseBodyText();
      ++texts;
    } else {
      return true;
    }
  }
}

bool CRepParser::ParseBodyText() {
  if (!Take(kRepBrodText)) return false;
  CRepTextValues text;
  CRepToken& body = NextToken(false);
  if (body.kind == kRepTextSlut) text.text = body.text;
  else PushBack();
  auto read = [&] {
    StringAttr(kRepTypsnitt, text.fontName);
    StringAttr(kRepXbrlTax, text.xbrlTax);
    FlagAttr(kRepXbrlInstant, text.xbrlInstant);
    NumberAttr(kRepStorlek, text.fontSize);
    YesNoAttr(kRepFet, text.bold);
    YesNoAttr(kRepKursiv, text.italic);
    FlagAttr(kRepUnderstruken, text.underline);
    StringAttr(kRepTTextPlacering, text.textPlacement);
    // Goes to the builder at once, and so before the body text, which is reported when the reading
    // is over.
    ParseHelpText();
  };
  ReadThenReport(read, [&] { builder_->AddBodyText(text); });
  return true;
}

bool CRepParser::ParseTable() {
  if (!Take(kRepTabell)) return false;
  int lines = 1;
  CString tuple;
  CString period;
  auto read = [&] {
    if (Take(kRepIngenLinje)) lines = 0;
    StringAttr(kRepXbrlTuple, tuple);
    StringAttr(kRepXbrlPeriod, period);
  };
  ReadThenReport(read, [&] { builder_->AddTable(lines, tuple, period); });
  int columns = 0;
  while (ParseColumn()) ++columns;
  // The columns have been read by now; their count tells ParseRow how many cells a row needs.
  while (ParseRow(columns)) {
  }
  return true;
}

bool CRepParser::ParseColumn() {
  if (!Take(kRepKolumn)) return false;
  CRepColumnValues column;
  CRepToken& kind = NextToken(false);
  if (kind.kind != kRepText) throw CRepParseError{"En kolumntyp förväntades."};
  column.kind = kind.subValue;
  column.heading = RequireString("Sträng med kolumnrubrik förväntades");
  column.heading.Replace("\\n", "\r\n");
  // Stands for a width that the file does not give.
  column.width = -1;
  auto read = [&] {
    StringAttr(kRepTypsnitt, column.fontName);
    NumberAttr(kRepStorlek, column.fontSize);
    YesNoAttr(kRepFet, column.bold);
    YesNoAttr(kRepKursiv, column.italic);
    FlagAttr(kRepUnderstruken, column.underline);
    StringAttr(kRepTTextPlacering, column.textPlacement);
    NumberAttr(kRepKKolumnBredd, column.width);
    CString dropped;
    StringAttr(kRepSkrivUtHeader, dropped);
    StringAttr(kRepXbrlTax, column.xbrlTax);
    FlagAttr(kRepXbrlInstant, column.xbrlInstant);
    FlagAttr(kRepXbrlAndelar, column.xbrlAndelar);
    FlagAttr(kRepXbrlProcent, column.xbrlProcent);
    FlagAttr(kRepXbrlCredit, column.xbrlCredit);
    StringAttr(kRepXbrlKolumnElementName, column.xbrlElementName);
    if (Take(kRepArInfo) && TakeValue(column.yearType)) column.yearType = RepYearTypeOfLetters(column.yearType);
  };
  ReadThenReport(read, [&] { builder_->AddColumn(column); });
  return true;
}

void CRepParser::ReadRowAttributes(CRepRowValues& row) {
  for (;;) {
    const int first = PeekKind();
    StringAttr(kRepTypsnitt, row.fontName);
    NumberAttr(kRepStorlek, row.fontSize);
    YesNoAttr(kRepFet, row.bold);
    YesNoAttr(kRepKursiv, row.italic);
    StringAttr(kRepTTextPlacering, row.textPlacement);
    NumberAttr(kRepRRadAvstand, row.rowSpacing);
    FlagAttr(kRepIngarEjISumma, row.notInSum);
    FlagAttr(kRepDelRubrik, row.subHeading);
    FlagAttr(kRepNySumma, row.newSum);
    StringAttr(kRepKopplingsRef, row.mappingRef);
    StringAttr(kRepXbrlTax, row.xbrlTax);
    FlagAttr(kRepXbrlInstant, row.xbrlInstant);
    FlagAttr(kRepXbrlCredit, row.xbrlCredit);
    FlagAttr(kRepXbrlTeckenVand, row.xbrlSignReversed);
    FlagAttr(kRepXbrlIngaende, row.xbrlOpening);
    FlagAttr(kRepXbrlText, row.xbrlText);
    FlagAttr(kRepXbrlProcent, row.xbrlProcent);
    FlagAttr(kRepXbrlAndelar, row.xbrlAndelar);
    FlagAttr(kRepK2RowsLocked, row.k2RowsLocked);
    if (PeekKind() == first) return;
  }
}

bool CRepParser::ParseRow(int columns) {
  if (!Take(kRepRad)) return false;
  CRepRowValues row;
  // The file's words only set these three marks to 1, so 0 means not given.
  row.notInSum = 0;
  row.subHeading = 0;
  row.newSum = 0;
  // Cells still owed to the row. With 4 columns and 2 cells, fill adds 2; in a row with more cells
  // than columns the count falls below zero and fill adds nothing.
  int missing = columns;
  // A short row gets empty cells up to the table's columns, also when the file ends inside it.
  auto fill = [this, &missing] {
    for (; missing > 0; --missing) builder_->AddCell(CRepCellValues());
  };
  try {
    ReadThenReport([&] { ReadRowAttributes(row); }, [&] { builder_->AddRow(row); });
    while (ParseCell(missing)) {
    }
  } catch (const CRepEndOfToken& end) {
    // Only for code 3, as an end inside a construct fails the read anyway. The rethrow lets Parse
    // see the end of input.
    if (end.code == 3) fill();
    throw;
  }
  fill();
  return true;
}

bool CRepParser::ParseCell(int& missing) {
  if (PeekKind() != kRepQuote) return false;
  CRepCellValues cell;
  TakeValue(cell.text);
  // Report and count go together, so a cell already passed on is not filled in again by ParseRow.
  auto report = [this, &cell, &missing] {
    builder_->AddCell(cell);
    --missing;
  };
  auto read = [&] {
    StringAttr(kRepTypsnitt, cell.fontName);
    NumberAttr(kRepStorlek, cell.fontSize);
    YesNoAttr(kRepFet, cell.bold);
    YesNoAttr(kRepKursiv, cell.italic);
    FlagAttr(kRepUnderstruken, cell.underline);
    StringAttr(kRepTTextPlacering, cell.textPlacement);
    FlagAttr(kRepStamAvNot, cell.reconcileNote);
    FlagAttr(kRepFgStamAvNot, cell.reconcileNotePrev);
    FlagAttr(kRepCellAvrundDiff, cell.roundingCell);
    StringAttr(kRepKopplingsRadRef, cell.mappingRowRef);
    // The kind word comes last. Without it kind stays -1 and the cell follows its column's kind.
    CRepToken& kind = NextToken(true);
    if (kind.kind == kRepText) cell.kind = kind.subValue;
    else PushBack();
  };
  ReadThenReport(read, report);
  return true;
}

// Once the last field is read, the Take here meets the end of input and throws code 3, which Parse
// takes as the end of a complete file.
bool CRepParser::ParseField() {
  if (!Take(kRepFaltDef)) return false;
  const CString key = RequireString("Ett nyckelnamn till en fältdefinition förväntades");
  const CString value = RequireString("Ett värdefält till en fältdefinition förväntades");
  builder_->AddField(key, value);
  return true;
}
