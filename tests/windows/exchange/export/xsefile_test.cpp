// The transfer files' line format and header: quoting, empty and left-out fields, sections, the header's records
// of the open closing, and a write that fails leaving nothing behind.

#include "windows/exchange/export/xsefile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "framework/services/versioninfo.h"
#include "framework/values/date.h"
#include "tests/support/closingfixture.h"
#include "tests/support/fulldisk.h"

namespace {

// Checks the transfer files' text in three steps: single fields and records in memory, the header
// written from the open closing, and saving to disk. The plain-string form made here is what the
// golden comparisons use. The header tests share a closing and company data filled in by their
// fixture. The header writer gets neither as an argument, so a test changes them first and then
// asks for the header.
std::string XseText(const CXseFile& file) { return file.GetText().c_str(); }

// A blank, a tab, a quote or a brace brings quotes around the field, and a quote inside it gets a
// backslash. An empty field stays empty without quotes, and national letters alone change nothing.
TEST(XseFileTest, FieldsAreQuotedOnlyWhereAReaderNeedsIt) {
  struct Case {
    const char* field;
    const char* written;
  } cases[] = {
      {"1930", "1930"},
      {"", ""},
      {"Eva Ek", "\"Eva Ek\""},
      {"a\tb", "\"a\tb\""},
      {"Ek \"AB\"", "\"Ek \\\"AB\\\"\""},
      {"\"x\"", "\"\\\"x\\\"\""},
      {"{1}", "\"{1}\""},
      {"Överföring", "Överföring"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(XseField(c.field).c_str()), c.written) << c.field;
}

TEST(XseFileTest, RecordsSectionsAndIndentsAreCrLfLines) {
  CXseFile file;
  // The label goes out as it stands, blank included; quoting applies just to the fields after it.
  file.WriteRecord("BRFIL 1", {"Fjm2KonBr.bin"});
  file.WriteRecord("RAR", {"-1", "", ""});
  // A null field disappears together with its blank, so 12 follows 7251 directly. The empty fields
  // of the record above keep theirs, which is why that line ends in two blanks.
  file.WriteRecord("SRUSALDO", {"0", "7251", nullptr, "12"});
  file.OpenSection("BILAGA", {"Bokslutsbilaga 3", "3"});
  file.WriteIndentedRecord(2, "SIDA", {"1"});
  file.CloseSection();
  file.WriteEmptyLine();
  file.WriteEnd();
  EXPECT_EQ(XseText(file),
            "#BRFIL 1 Fjm2KonBr.bin\r\n"
            "#RAR -1  \r\n"
            "#SRUSALDO 0 7251 12\r\n"
            "#SEKTION BILAGA \"Bokslutsbilaga 3\" 3\r\n"
            "  #SIDA 1\r\n"
            "#SLUT SEKTION\r\n"
            "\r\n"
            "#SLUT\r\n");
}

class XseHeaderTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    closing.loadedState = 1;
    closing.fiscalYearStart = CPDate(2010, 1, 1);
    closing.fiscalYearEnd = CPDate(2010, 12, 31);
    CNVAppData& company = GetCurrentCompanyData();
    company.signature = "EVA";
    company.customerNumber = "1042";
    company.orgNumber.SetText("556677-8899", true);
    company.companyName = "Ek \"Trä\" AB";
  }
  // Each call fills a new file, so a test can change the closing and ask again without getting the
  // earlier header in front.
  std::string Header() {
    CXseFile file;
    EXPECT_TRUE(WriteXseHeader(file, kXseTypeFerdal, kXseTextFerdal));
    return XseText(file);
  }
  static std::string Today() { return XseDateText(CPDate::Today()).c_str(); }
  static std::string Version() {
    std::string version = GetOwnVersionString("FileVersion").c_str();
    // Keeps what stands before the first blank. Without a blank, find gives npos and the whole
    // text is kept.
    return version.substr(0, version.find(' '));
  }

  CBokfData closing;
};

TEST_F(XseHeaderTest, HeaderOfAClosingUnderTheAnnualAccountsAct) {
  closing.prevFiscalYearStart = CPDate(2009, 1, 1);
  closing.prevFiscalYearEnd = CPDate(2009, 12, 31);
  // Law 2 gives ÅRL. The tax year comes from the fiscal year: one that ends 20101231 gives 2011.
  closing.reportingLaw = 2;
  EXPECT_EQ(Header(), "#PROGRAM \"Zelko Fjolmar\" " + Version() +
                          "\r\n"
                          "#FORMAT ANSI 1\r\n"
                          "#GEN " + Today() +
                          " EVA\r\n"
                          "#TYP FJM2SKT \"Överföring från Zelko Fjolmar till Zelko Ferdal\"\r\n"
                          "#FNR 1042\r\n"
                          "#ORGNR 556677-8899\r\n"
                          "#FNAMN \"Ek \\\"Trä\\\" AB\"\r\n"
                          "#RAR 0 20100101 20101231\r\n"
                          "#RAR -1 20090101 20091231\r\n"
                          "#TAXAR 2011 ÅRL\r\n"
                          "\r\n");
}

TEST_F(XseHeaderTest, NoPreviousYearNoTaxYearAndAStandaloneStartWithoutCustomerNumber) {
  GetCurrentCompanyData().customerNumber = "";
  const std::string header = Header();
  EXPECT_NE(header.find("#FNR \r\n"), std::string::npos) << header;
  // The record for the previous year is written even when there is none, with both dates as empty
  // fields. The tax-year record is instead left out whole until a reporting law is set.
  EXPECT_NE(header.find("#RAR -1  \r\n"), std::string::npos) << header;
  EXPECT_EQ(header.find("#TAXAR"), std::string::npos) << header;
  closing.reportingLaw = 1;
  EXPECT_NE(Header().find("#TAXAR 2011 BFL\r\n"), std::string::npos);
}

TEST_F(XseHeaderTest, SaveWritesWholeOrLeavesTheOldFile) {
  tree.MakeFolder("Ut");
  tree.Write("Ut/a.xse", "old");
  CXseFile file;
  // Each record takes 24 bytes, so the text is about 9600 bytes, well beyond the 1024 given to the
  // full disk below. That save therefore breaks off part of the way and not at the start.
  for (int i = 0; i < 400; ++i) file.WriteRecord("SRUSALDO", {"0", "7251", "125.5"});
  file.WriteEnd();
  ASSERT_TRUE(file.Save("C:\\Ut\\a.xse"));
  EXPECT_EQ(ReadHost("Ut/a.xse"), XseText(file));

  struct Case {
    const char* what;
    const char* path;
  } cases[] = {{"a full disk", "C:\\Ut\\b.xse"}, {"a missing folder", "C:\\Saknas\\b.xse"},
               {"a folder in the file's place", "C:\\Ut\\c.xse"}};
  tree.Write("Ut/b.xse", "old");
  tree.MakeFolder("Ut/c.xse");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The full disk lasts just for this block, so it is gone before the checks below and never
      // affects the other two cases.
      std::optional<CFullDisk> full;
      if (std::string(c.what) == "a full disk") full.emplace(1024);
      EXPECT_FALSE(file.Save(c.path));
    }
    EXPECT_EQ(ReadHost("Ut/b.xse"), "old");
    // A failed save must remove its temporary file as well as spare the old one.
    EXPECT_FALSE(tree.Exists("Ut/b.xse.tmp~"));
    EXPECT_FALSE(tree.Exists("Ut/c.xse.tmp~"));
  }
}

}  // namespace
