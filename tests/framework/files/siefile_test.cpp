#include "framework/files/siefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/values/numtext.h"
#include "platform/base/drives.h"
#include "tests/support/scratchtree.h"
#include "tests/support/scriptedfileservices.h"
#include "testpaths.h"

namespace {

// The fixtures as the system names them: host paths are reached through drive Z:.
const CString kData = HostPathToWindows(FJOLMAR_TEST_DATA "/sie/") + "\\";

std::vector<CString> ReadAll(const CString& path, bool raw) {
  CSieFile file(raw);
  EXPECT_TRUE(file.OpenRead(path)) << path.c_str();
  std::vector<CString> lines;
  for (CString line; file.ReadLine(line);) lines.push_back(line);
  return lines;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SieFileTest : public testing::Test {
 protected:
  static CString TempPath(const char* name) { return CString("C:\\") + name; }
  std::string Host(const CString& path) const { return scratch_.Host(path.Mid(3).str()); }

  CScratchTree scratch_;
};

TEST_F(SieFileTest, ReadsNormalisedConvertedLinesWithEitherLineEnd) {
  using Lines = std::vector<CString>;
  EXPECT_EQ(ReadAll(kData + "crlf.se", false),
            (Lines{"#FLAGGA 0", "#PROGRAM \"Exempel\" 1.0", "#KONTO 1910 \"Kassa  och bank\"",
                   "#KONTO 2440 Leverantörsskulder", "#konto 3010 Försäljning", "#SRU 1910 7281"}));
  EXPECT_EQ(ReadAll(kData + "lf.se", false),
            (Lines{"#FLAGGA 0", "#KONTO 1910 Kassa", "#VER A 1 20230105 \"Inbetalning\"", "{", "#TRANS 1910 {} 1500.00",
                   "#TRANS 3010 {1 \"a}b\"} -1500.00", "}", "#KONTO 1920 Bank"}));
  // Raw reading leaves the code page alone.
  EXPECT_EQ(ReadAll(kData + "crlf.se", true)[3], "#KONTO 2440 Leverant\x94rsskulder");
  // Nothing after a byte 0x1A is read.
  EXPECT_EQ(ReadAll(kData + "ctrlz.se", false), (Lines{"#FLAGGA 0", "#KONTO 1910 Kassa"}));
  EXPECT_TRUE(ReadAll(kData + "blank.se", false).empty());
}

TEST_F(SieFileTest, ReadsRecordsWithTheirFieldsSplit) {
  CSieFile file;
  ASSERT_TRUE(file.OpenRead(kData + "lf.se"));
  CSieRecord record;
  const CString keywords = "KONTO\tVER\tTRANS";
  std::vector<std::string> taken;
  while (file.ReadRecord(record)) {
    const int label = record.GetLabelIndex(keywords);
    if (label == 2) {
      CNum2 amount;
      EXPECT_EQ(record.ReadFieldNum2(3, amount), SieAmountStatus::exact) << record.Line().c_str();
      taken.push_back(record.GetField(1).str() + "|" + record.GetField(2).str() + "|" +
                      CSieFile::SieAmountText(amount).str());
    } else if (label >= 0) {
      taken.push_back(record.GetFieldText(2).str() + "|" + std::to_string(record.GetFieldLong(1).GetValue()));
    }
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"Kassa|1910", "1|0", "1910||1500", "3010|1 \"a}b\"|-1500",
                                             "Bank|1920"}));
  EXPECT_TRUE(record.Line().IsEmpty());
  EXPECT_EQ(record.GetLabelIndex(keywords), -1);
}

TEST_F(SieFileTest, RecordsAndLinesReadInTurnFollowTheFile) {
  // The reader takes lines ahead for its records: a line read after a record is still the file's next, and each
  // is counted where it stands.
  const auto read = [](const CString& path, bool inTurn) {
    CSieFile file;
    EXPECT_TRUE(file.OpenRead(path)) << path.c_str();
    std::vector<std::pair<CString, int>> lines;
    CSieRecord record;
    for (CString line;;) {
      if (inTurn && lines.size() % 2 == 0) {
        if (!file.ReadRecord(record)) break;
        line = record.Line();
      } else if (!file.ReadLine(line)) {
        break;
      }
      lines.emplace_back(line, file.LineNumber());
    }
    return lines;
  };
  for (const char* name : {"crlf.se", "lf.se", "blank.se"}) {
    const auto lines = read(kData + name, false);
    EXPECT_EQ(read(kData + name, true), lines) << name;
  }
  EXPECT_EQ(read(kData + "lf.se", false).size(), size_t(8));
}

TEST_F(SieFileTest, TakesLabelsAndFieldsOfReadLines) {
  CSieFile file;
  ASSERT_TRUE(file.OpenRead(kData + "crlf.se"));
  const CString keywords = "KONTO\tSRU\tUB";
  std::vector<CString> accounts;
  for (CString line; file.ReadLine(line);) {
    if (CSieFile::GetLabelIndex(line, keywords) == 0)
      accounts.push_back(CSieFile::GetField(line, 1) + "=" + CSieFile::GetField(line, 2) + CSieFile::GetField(line, 3));
  }
  EXPECT_EQ(accounts, (std::vector<CString>{"1910=Kassa  och bank", "2440=Leverantörsskulder", "3010=Försäljning"}));
}

TEST_F(SieFileTest, WritesRecordsThatReadBackFieldForField) {
  const CString path = TempPath("ut.se");
  {
    CSieFile file;
    ASSERT_TRUE(file.OpenWrite(path));
    EXPECT_TRUE(file.WriteRecord("FNAMN", "Exempel AB"));
    EXPECT_TRUE(file.WriteRecord("KONTO", "1510", "Kundfordringar åäö ÅÄÖ"));
    EXPECT_TRUE(file.WriteRecord("VER", "A", nullptr, "", "20230105", "Sa \"hej\"", "c:\\x", "{}"));
    EXPECT_TRUE(file.WriteRecord("ADRESS", "", "", "Box 1"));
    EXPECT_TRUE(file.CloseFile());
  }
  EXPECT_EQ(FileBytes(Host(path)),
            "#FNAMN \"Exempel AB\"\r\n"
            "#KONTO 1510 \"Kundfordringar \x86\x84\x94 \x8F\x8E\x99\"\r\n"
            "#VER A \"\" 20230105 \"Sa \\\"hej\\\"\" c:\\x \"{}\"\r\n"
            "#ADRESS \"\" \"\" \"Box 1\"\r\n");
  CSieFile file;
  ASSERT_TRUE(file.OpenRead(path));
  CString line;
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(CSieFile::GetField(line, 1), "Exempel AB");
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(CSieFile::GetField(line, 2), "Kundfordringar åäö ÅÄÖ");
  ASSERT_TRUE(file.ReadLine(line));
  const std::vector<CString> fields = {"A", "", "20230105", "Sa \\\"hej\\\"", "c:\\x", "{}"};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(CSieFile::GetField(line, n), fields[n - 1]) << n;
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(CSieFile::GetField(line, 3), "Box 1");  // empty fields keep their places
  EXPECT_FALSE(file.ReadLine(line));
  EXPECT_EQ(line, "");
}

// Writing and reading are inverse: every text comes back as it was given, in an SIE file and in a raw one.
TEST_F(SieFileTest, WrittenTextsReadBackAsThemselves) {
  const std::vector<CString> texts = {"{Kassa", "C:\\Mina dokument\\", "a \\", "x}", "{}", "", "\t", "\\\"",
                                      "Räksmörgås ÅÄÖ é", "Kassa  och bank", "a\\\\b c", "\"citat\" \\"};
  for (const bool raw : {false, true}) {
    SCOPED_TRACE(raw ? "raw" : "SIE");
    const CString path = TempPath(raw ? "texter.mal" : "texter.se");
    {
      CSieFile file(raw);
      ASSERT_TRUE(file.OpenWrite(path));
      for (const CString& text : texts) EXPECT_TRUE(file.WriteRecord("TEXT", text, "efter"));
    }
    CSieFile file(raw);
    ASSERT_TRUE(file.OpenRead(path));
    CString line;
    for (const CString& text : texts) {
      ASSERT_TRUE(file.ReadLine(line)) << text.str();
      EXPECT_EQ(CSieFile::GetFieldText(line, 1), text) << line.str();
      EXPECT_EQ(CSieFile::GetField(line, 2), "efter") << line.str();
    }
    EXPECT_FALSE(file.ReadLine(line));
  }
}

// Real shapes of SIE files: object lists with quoted and plain items and blank groups, code page 437 and UTF-8
// (which several programs write whatever #FORMAT says), CR LF and LF line ends.
TEST_F(SieFileTest, ReadsObjectListsAndEitherEncoding) {
  struct Case {
    const char* file;
    size_t line;
    int field;
    CString text;
  };
  const Case cases[] = {
      {"objects-quoted.se", 4, 2, "Väst"},
      {"objects-quoted.se", 5, 4, "\"1\" \"Nord\" \"7\" \"101\""},
      {"objects-quoted.se", 5, 5, "-500.00"},
      {"objects-quoted.se", 8, 2, "\"1\" \"Väst\""},
      {"objects-blank.se", 1, 4, "1 Nord 7 101"},
      {"objects-blank.se", 2, 4, ""},
      {"objects-blank.se", 2, 5, "250.00"},
      {"objects-blank.se", 3, 4, ""},
      {"objects-blank.se", 4, 4, ""},
      {"objects-blank.se", 4, 5, "75"},
      {"utf8.se", 1, 1, "PC8"},
      {"utf8.se", 2, 1, "Åkeri & Söner AB"},
      {"utf8.se", 3, 2, "Leverantörsskulder"},
      {"utf8.se", 4, 3, "Region Väst"},
      {"utf8-bom.se", 0, 0, "#FLAGGA"},
      {"utf8-bom.se", 1, 2, "Kassa och bank"},
      {"utf8-bom.se", 2, 2, "Försäljning"},
  };
  for (const Case& c : cases) {
    const std::vector<CString> lines = ReadAll(kData + c.file, false);
    ASSERT_LT(c.line, lines.size()) << c.file;
    EXPECT_EQ(CSieFile::GetField(lines[c.line], c.field), c.text) << c.file << " " << lines[c.line].str();
  }
  // The items of an object list, quoted or not, are the fields of the list.
  for (const CString& list : {CString("\"1\" \"Nord\" \"7\" \"101\""), CString("1 Nord 7 101")}) {
    std::vector<CString> items;
    for (int n = 0; n < 4; ++n) items.push_back(CSieFile::GetField(list, n));
    EXPECT_EQ(items, (std::vector<CString>{"1", "Nord", "7", "101"})) << list.str();
  }
}

// Files whose letters are Latin-1 or Windows-1252 are read as they stand, whatever #FORMAT says; code page 437
// letters keep their conversion, also beside a character of that code page that lies where Latin-1 letters do.
TEST_F(SieFileTest, LatinOneFilesAreReadAsTheyStand) {
  const std::pair<std::string, CString> cases[] = {
      {"#FORMAT PC8\r\n#FNAMN \"\xC5keri & S\xF6ner\"\r\n", "\xC5keri & S\xF6ner"},
      {"#FORMAT PC8\n#FNAMN \"K\x84ll\xE1 \x94l \x86\"\n", "K\xE4ll\xDF \xF6l \xE5"},
      {"#FNAMN \"Caf\xE9 cr\xE8me \x80\"\n", "Caf\xE9 cr\xE8me \x80"},
  };
  for (const auto& [bytes, name] : cases) {
    std::ofstream(scratch_.Host("latin.se"), std::ios::binary) << bytes;
    const std::vector<CString> lines = ReadAll(TempPath("latin.se"), false);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(CSieFile::GetField(lines.back(), 1), name) << lines.back().str();
  }
}

TEST_F(SieFileTest, RawFilesAreWrittenUnconverted) {
  const CString path = TempPath("egen.mal");
  CSieFile file(true);
  ASSERT_TRUE(file.OpenWrite(path));
  EXPECT_TRUE(file.WriteRecord("RAD", "Årets resultat"));
  EXPECT_TRUE(file.CloseFile());
  EXPECT_EQ(FileBytes(Host(path)), "#RAD \"Årets resultat\"\r\n");
}

TEST_F(SieFileTest, OpensAFileForOneUserAtATime) {
  const CString path = TempPath("las.se");
  CSieFile writer;
  ASSERT_TRUE(writer.OpenWrite(path));
  CSieFile other;
  EXPECT_FALSE(other.OpenRead(path));
  EXPECT_FALSE(other.OpenWrite(path));
  EXPECT_TRUE(writer.WriteRecord("FLAGGA", "0"));
  writer.CloseFile();
  EXPECT_TRUE(other.OpenRead(path));
  EXPECT_FALSE(writer.OpenWrite(path));  // refused, and the file is left as it was
  other.CloseFile();
  EXPECT_EQ(FileBytes(Host(path)), "#FLAGGA 0\r\n");
  EXPECT_FALSE(other.OpenRead(TempPath("saknas.se")));
  EXPECT_FALSE(other.IsOpen());
  CString line = "x";
  EXPECT_FALSE(other.ReadLine(line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(other.WriteRecord("X"));
}

TEST_F(SieFileTest, FindsALabelAnywhereInAFile) {
  EXPECT_TRUE(CSieFile::SieFileHasLabel(kData + "lf.se", "TRANS"));
  EXPECT_TRUE(CSieFile::SieFileHasLabel(kData + "crlf.se", "SRU"));
  EXPECT_FALSE(CSieFile::SieFileHasLabel(kData + "crlf.se", "RAR"));
  EXPECT_FALSE(CSieFile::SieFileHasLabel(kData + "saknas.se", "KONTO"));
}

}  // namespace

namespace {

TEST(SieFields, TakesWholeNumbersAndAmounts) {
  struct Case {
    const char* line;
    bool valid;
    int32_t value;
  };
  const Case numbers[] = {
      {"#RAR 0 20230101", true, 0},         {"#RAR -1 20220101", true, -1},
      {"#SIETYP abc", true, 0},             {"#SIETYP", false, 0},
      {"#X \"\" 1", false, 0},              {"#X \" -12x\"", true, -12},
      {"#X +7", true, 7},                   {"#X 99999999999", true, INT32_MAX},
      {"#X -99999999999", true, INT32_MIN}, {"#X 4kr", true, 4},
  };
  for (const Case& c : numbers) {
    const CLong value = CSieFile::GetFieldLong(c.line, 1);
    EXPECT_EQ(value.IsValid(), c.valid) << c.line;
    EXPECT_EQ(value.GetValue(), c.value) << c.line;  // an invalid value holds 0
  }

  struct AmountCase {
    const char* line;
    const char* written;
  };
  const AmountCase amounts[] = {
      {"#UB 0 1910 1234.50", "1234.5"}, {"#UB 0 1910 1000.00", "1000"}, {"#UB 0 1910 -0.5", "-0.5"},
      {"#UB 0 1910 12.345", "12.35"},   {"#UB 0 1910 0", "0"},
  };
  for (const AmountCase& c : amounts) {
    const CNum2 amount = CSieFile::GetFieldNum2(c.line, 3);
    EXPECT_TRUE(amount.HasValue()) << c.line;
    EXPECT_EQ(CSieFile::SieAmountText(amount), c.written) << c.line;
  }
  EXPECT_FALSE(CSieFile::GetFieldNum2("#UB 0 1910", 3).IsValid());
  EXPECT_FALSE(CSieFile::GetFieldNum2("#UB 0 1910 tio", 3).HasValue());
}

TEST(SieFields, RefusesAmountsThatAreNotSieAmountsAndTellsOfRounding) {
  struct Case {
    const char* line;
    SieAmountStatus status;
    const char* written;  // the amount read, empty when it is invalid
  };
  const Case cases[] = {
      {"#UB 0 1930 1234.50", SieAmountStatus::exact, "1234.5"},
      {"#UB 0 1930 1234,50", SieAmountStatus::damaged, ""},     // not 123 450,00
      {"#UB 0 1930 1,234.50", SieAmountStatus::damaged, ""},
      {"#UB 0 1930 \"1 234.50\"", SieAmountStatus::damaged, ""},
      {"#UB 0 1930 12.345", SieAmountStatus::rounded, "12.35"},
      {"#UB 0 1930 -0.125", SieAmountStatus::rounded, "-0.13"},
      {"#UB 0 1930", SieAmountStatus::missing, ""},
  };
  for (const Case& c : cases) {
    CNum2 amount;
    EXPECT_EQ(CSieFile::ReadFieldNum2(c.line, 3, amount), c.status) << c.line;
    EXPECT_EQ(amount.HasValue(), *c.written != 0) << c.line;
    if (*c.written) {
      EXPECT_EQ(CSieFile::SieAmountText(amount), c.written) << c.line;
    }
    // GetFieldNum2 reads the same amount, whatever it was told.
    EXPECT_EQ(CSieFile::GetFieldNum2(c.line, 3).HasValue(), amount.HasValue()) << c.line;
    EXPECT_EQ(CSieFile::GetFieldNum2(c.line, 3).GetRaw(), amount.GetRaw()) << c.line;
  }
}

TEST(SieFields, RewritesAmountsTypedInTheProgramsFormat) {
  SetDecimalSeparator(',');
  SetThousandSeparator(' ');
  EXPECT_EQ(CSieFile::NormalizeSieAmount("1 234,50"), "1234.5");
  EXPECT_EQ(CSieFile::NormalizeSieAmount("-12"), "-12");
  EXPECT_EQ(CSieFile::NormalizeSieAmount(""), "");
  SetDecimalSeparator(kSeparatorUnread);
  SetThousandSeparator(kSeparatorUnread);
}

}  // namespace

namespace {

TEST(SieFileInfo, ReadsTheHeadOfTheFile) {
  struct Case {
    const char* file;
    const char* orgNo;
    const char* company;
    const char* years;  // start, end, previous start, previous end
    const char* period;
    const char* generated;
    const char* coverage;
    int32_t type;
  };
  const Case cases[] = {
      {"head-full.se", "556677-8899", "Exempelbolaget i Västerås AB", "20230101 20231231 20220101 20221231",
       "20230101-20231231", "20240115", "", 4},
      {"head-coverage.se", "", "Bolaget", "20220701 20230630 20210701 20220630", "20220701-20230331", "",
       "20230331", 2},
      {"head-minimal.se", "", "Litet \\\"AB\\\"", "   ", "", "", "", 1},
      {"head-broken.se", "", "", " 20231231  ", "-20231231", "", "", 0},
  };
  for (const Case& c : cases) {
    SieFileInfo info;
    info.SieType = 99;
    ASSERT_TRUE(CSieFile::ReadSieFileInfo(kData + c.file, info)) << c.file;
    EXPECT_EQ(info.OrgNo, c.orgNo) << c.file;
    EXPECT_EQ(info.CompanyName, c.company) << c.file;
    const CString years = CSieFile::SieDateText(info.YearStart) + " " + CSieFile::SieDateText(info.YearEnd) + " " +
                          CSieFile::SieDateText(info.PrevYearStart) + " " +
                          CSieFile::SieDateText(info.PrevYearEnd);
    EXPECT_EQ(years, c.years) << c.file;
    EXPECT_EQ(info.PeriodText, c.period) << c.file;
    EXPECT_EQ(CSieFile::SieDateText(info.GenerationDate), c.generated) << c.file;
    EXPECT_EQ(CSieFile::SieDateText(info.CoverageDate), c.coverage) << c.file;
    EXPECT_EQ(info.SieType, c.type) << c.file;
  }
}

TEST(SieFileInfo, ReportsAFileThatCannotBeRead) {
  CScriptedFileServices services;
  SieFileInfo info;
  info.CompanyName = "kvar";
  info.YearStart.Set(2020, 1, 1);
  const CString path = kData + "saknas.se";
  EXPECT_FALSE(CSieFile::ReadSieFileInfo(path, info));
  EXPECT_EQ(info.CompanyName, "");
  EXPECT_FALSE(info.YearStart.IsValid());
  EXPECT_EQ(info.SieType, 1);
  EXPECT_EQ(services.warnings,
            std::vector<std::string>{"Kan ej läsa '" + std::string(FJOLMAR_TEST_DATA) + "/sie/saknas.se'."});
}

TEST(SieFileInfo, WritesAndRewritesDates) {
  struct Case {
    const char* typed;
    const char* written;
  };
  const Case cases[] = {{"2023-01-05", "20230105"}, {"20231231", "20231231"}, {"", ""}, {"2023-02-30", ""}};
  for (const Case& c : cases) EXPECT_EQ(CSieFile::NormalizeSieDate(c.typed), c.written) << c.typed;
  EXPECT_EQ(CSieFile::SieDateText(CPDate(1999, 12, 31)), "19991231");
}

}  // namespace
