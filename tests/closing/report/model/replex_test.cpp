// The lexer of the report language over small inputs: each case gives the tokens it reads and the syntax messages it
// reports, as the parser would see them.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "closing/report/model/replex.h"
#include "testpaths.h"

namespace {

struct CLexRun {
  std::string tokens;
  std::vector<std::string> messages;
};

// Keywords as their spelling (with "/n" for a heading level or a column kind), strings as S<...>, texts as T<...>,
// each with the line it ended on.
CLexRun LexAll(const std::string& input) {
  CLexRun run;
  CRepLex lex([&run](const CString& message) { run.messages.push_back(message.str()); });
  lex.Open(input);
  while (CRepToken* token = lex.NextToken()) {
    if (!run.tokens.empty()) run.tokens += ' ';
    if (token->kind == kRepQuote)
      run.tokens += "S<" + token->text.str() + ">";
    else if (token->kind == kRepTextSlut)
      run.tokens += "T<" + token->text.str() + ">";
    else
      run.tokens += token->spelling.str();
    if (token->kind == kRepRub1 || token->kind == kRepText) run.tokens += "/" + std::to_string(token->subValue);
    run.tokens += "@" + std::to_string(token->line);
  }
  return run;
}

const std::string kLexFirstReason =
    "Första tecknet förväntades vara början på en sträng,\" ,\n eller början på ett reserverat ord, \\.\n";
const std::string kLexSecondReason = "Ett reserverat ord förväntades efter '\\', men fanns ej:\n";

std::string LexMessage(int line, const std::string& reason, const std::string& buffer) {
  return "Syntax fel i data eller mall fil, på rad " + std::to_string(line) + "\n" + reason + "Inbuffer: <" +
         buffer + ">\n";
}

struct CLexCase {
  const char* what;
  std::string input;
  std::string tokens;
  std::vector<std::string> messages;
};

TEST(ReportLex, TokensAndMessages) {
  const CLexCase cases[] = {
      {"separators are passed over", "\\RUB1,\t\"A\"\r\n\r\n , \"B\"", "RUB1/1@1 S<A>@1 S<B>@3", {}},
      {"LF alone ends a line too", "\\RUB2\n\n\"B\"\n", "RUB2/2@1 S<B>@3", {}},
      {"the longest spelling", "\\ALT*\"x\"\\ALT\"y\"", "ALT*@1 S<x>@1 ALT@1 S<y>@1", {}},
      {"kinds share one kind", "\\TALSUMMA\\TAL0\\TAL\\NOTREF",
       "TALSUMMA/63042@1 TAL0/63079@1 TAL/63041@1 NOTREF/63101@1", {}},
      {"a letter after a keyword", "\\BELOPPSUMMAX \\RAD", "BELOPPSUMMA/63044@1",
       {LexMessage(1, kLexFirstReason, "X \\RAD\r\n")}},
      {"a level followed by a letter", "\\RUB1X", "RUB1/1@1", {LexMessage(1, kLexFirstReason, "X\r\n")}},
      {"an unknown word gives two boxes", "\"a\"\r\n\\FOO\"b\"", "S<a>@1",
       {LexMessage(2, kLexSecondReason, "FOO\"b\"\r\n"), LexMessage(2, kLexFirstReason, "FOO\"b\"\r\n")}},
      {"TEXTSLUT where a token belongs", "\\TEXTSLUT", "TEXT/63040@1", {LexMessage(1, kLexFirstReason, "SLUT\r\n")}},
      {"a bare number", "\r\n\r\n  12", "", {LexMessage(3, kLexFirstReason, "12\r\n")}},
      {"a byte above 127 is no blank", "\"a\" \xC5", "S<a>@1", {LexMessage(1, kLexFirstReason, "\xC5\r\n")}},
      {"quoted quotes", "\"a \\\"b\\\" c\"", "S<a \"b\" c>@1", {}},
      {"other backslashes stay", "\"C:\\mall\\x\"", "S<C:\\mall\\x>@1", {}},
      {"paired backslashes before the end", "\"C:\\mall\\\\\" \"n\"", "S<C:\\mall\\>@1 S<n>@1", {}},
      {"pairs and an escaped quote", "\"a\\\\\\\"b\"", "S<a\\\"b>@1", {}},
      {"a string over four lines", "\"a\r\nb\r\nc\r\nd\"", "S<a b c d>@4", {}},
      {"an unended string", "\"a\r\nb", "", {}},
      {"a text on its own lines", "\\BRÖDTEXT\r\nRad ett\r\nRad två  \t\r\n\\TEXTSLUT\"n\"",
       "BRÖDTEXT@1 T<Rad ett\r\nRad två>@4 S<n>@4", {}},
      {"one leading blank goes", "\\HJÄLPTEXT  x \\TEXTSLUT", "HJÄLPTEXT@1 T< x>@1", {}},
      {"a marker after a backslash is text", "\\SIDFOT a \\\\TEXTSLUT b\\TEXTSLUT",
       "SIDFOT@1 T<a \\TEXTSLUT b>@1", {}},
      {"an unended text", "\\SIDRUBRIK abc\r\n", "SIDRUBRIK@1", {}},
      {"three texts in a row", "\\BRÖDTEXT a\\TEXTSLUT\\BRÖDTEXT\rb\\TEXTSLUT\\HJÄLPTEXT\nc\\TEXTSLUT",
       "BRÖDTEXT@1 T<a>@1 BRÖDTEXT@1 T<b>@1 HJÄLPTEXT@1 T<c>@2", {}},
      {"empty input", "", "", {}},
  };
  for (const CLexCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CLexRun run = LexAll(c.input);
    EXPECT_EQ(run.tokens, c.tokens);
    EXPECT_EQ(run.messages, c.messages);
  }
}

// A template shaped as the shipped ones, in Windows-1252 with CR LF: every token read, none refused.
TEST(ReportLex, SampleTemplateReadsWhole) {
  std::string bytes;
  FILE* file = std::fopen(FJOLMAR_TEST_DATA "/annualreport/lexsample.mal", "rb");
  ASSERT_NE(file, nullptr);
  char chunk[512];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
  std::fclose(file);
  const CLexRun run = LexAll(bytes);
  EXPECT_TRUE(run.messages.empty());
  const std::string opening = "FORMATVERSION@1 S<2012.1>@1 MALLFIL@2 SIDFOT@3 T<Sidfot med \"citat\">@3";
  EXPECT_EQ(run.tokens.rfind(opening, 0), 0u) << run.tokens;
  EXPECT_NE(run.tokens.find("HJÄLPTEXT@6 T<Beskriv verksamheten.\r\nTvå rader.>@7"), std::string::npos);
  EXPECT_NE(run.tokens.find("T<Bolaget bedriver \\TEXTSLUT handel.>@9"), std::string::npos);
  EXPECT_NE(run.tokens.find("BELOPP/63043@12 S<Belopp@NyRadkr>@12"), std::string::npos);
  EXPECT_NE(run.tokens.find("FÄLTDEF@17 S<Ort>@17 S<Göteborg>@17"), std::string::npos);
}

TEST(ReportLex, PushedBackTokenComesAgainOnce) {
  CRepLex lex(nullptr);
  lex.Open("\\RUB3 \"Förvaltning\" \"Titel\"");
  ASSERT_NE(lex.NextToken(), nullptr);
  CRepToken* caption = lex.NextToken();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text, "Förvaltning");
  lex.PushBack();
  EXPECT_EQ(lex.NextToken()->text, "Förvaltning");
  EXPECT_EQ(lex.NextToken()->text, "Titel");
  EXPECT_EQ(lex.NextToken(), nullptr);
  EXPECT_EQ(lex.GetErrorCount(), 0);
}

TEST(ReportLex, ErrorEndsTheStreamForGood) {
  CRepLex lex(nullptr);
  lex.Open("\\RAD x \\RAD \\RAD");
  EXPECT_NE(lex.NextToken(), nullptr);
  EXPECT_EQ(lex.NextToken(), nullptr);
  EXPECT_EQ(lex.NextToken(), nullptr);
  EXPECT_EQ(lex.GetErrorCount(), 1);
}

TEST(ReportLex, KeywordTableSpellsEveryWord) {
  const CRepLangDb db;
  EXPECT_EQ(db.Spelling(kRepRRadAvstand), "RRADAVSTÅND");
  EXPECT_EQ(db.Spelling(kRepLineEnd), "\r\n");
  EXPECT_TRUE(db.Spelling(63012).IsEmpty());
  EXPECT_TRUE(db.Spelling(70000).IsEmpty());
  int words = 0;
  for (int id = kRepFirstId; id <= kRepLastId; ++id) {
    if (db.Spelling(id).IsEmpty()) continue;
    ++words;
    // Each keyword is found by its own spelling, and no longer spelling hides it.
    if (id == kRepQuote || id == kRepTextSlut || id == kRepBackslash || id == kRepLineEnd) continue;
    const CRepKeyword* keyword = db.MatchKeyword(db.Spelling(id).c_str(), db.Spelling(id).GetLength());
    ASSERT_NE(keyword, nullptr) << id;
    EXPECT_EQ(keyword->id, id);
  }
  EXPECT_EQ(words, 91);
  EXPECT_EQ(db.FindColumnKind(kRepKindBelopp)->id, kRepBelopp);
  EXPECT_EQ(db.FindColumnKind(12), nullptr);
}

}  // namespace
