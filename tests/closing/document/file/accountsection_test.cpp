// The account section of the closing file, from bytes written by hand: the text map and records of versions 79
// and 80, the accounts of version 74 from "KONTO.DBF" beside the closing file, empty amounts, a chart written and
// read back, and damaged sections failing the closing's load.

#include "closing/accounts/chart/accountsection.h"

#include <gtest/gtest.h>

#include <chrono>

#include "closing/accounts/chart/accountclosingsection.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/recordio.h"
#include "framework/files/cachefile.h"
#include "tests/framework/files/dbfbytes.h"
#include "tests/support/closingbytes.h"
#include "tests/support/closingfixture.h"

namespace {

// This and kBinBelow lead to the same closing, one as the path that the program opens and the
// other as the place below the test's file tree. They must be changed together.
constexpr char kAccountsClosingFolder[] = "C:\\Data\\5566778899\\2010\\";
constexpr char kBinBelow[] = "Data/5566778899/2010/bin/BlkData.bin";

// One record of the newest layout, or with the three dropped amounts of versions 75-79.
CBytes& AccountRecord(CBytes& out, bool withDroppedAmounts) {
  // The calls follow the order of the record: number, name, base account, two field codes and
  // booked balance, then the dropped amounts if any, then an empty budget, last year's balance,
  // appendix text, the statement flag, the status and the three credit fields. A reader that
  // failed to skip the dropped amounts would take 1.00 for the budget.
  out.Int(1930).Str("Bank").Int(1930).Int(7281).Int(76537754).Str("1250.50");
  if (withDroppedAmounts) out.Str("1.00").Str("2.00").Str("3.00");
  return out.Str("").Str("-300.00").Str("B12").Int(1).Int(2).Int(2099).Int(7301).Int(7302);
}

// Tests that load a closing do it through real files in the test's tree and the chart behind
// GetKontoHanterare, which is shared by all tests and so is emptied both before and after each
// one. The account section is registered in SetUp and taken away again in TearDown, which keeps it
// out of tests that load closings without it.
class AccountSectionTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    tree.MakeFolder("Data/5566778899/2010/bin");
    state.standaloneStart = true;
    state.live.dataFolder = kAccountsClosingFolder;
    state.scratch.dataFolder = kAccountsClosingFolder;
    RegisterAccountSection();
    GetKontoHanterare().DeleteAllAccounts();
  }
  void TearDown() override {
    RegisterClosingSection(EClosingSection::kAccounts, nullptr);
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  // Writes the bytes as the closing's file, replacing what an earlier load or save left there, and
  // loads it into doc. The load's result is returned unchecked, since some tests expect it to
  // fail.
  int LoadClosing(const std::string& bytes) {
    tree.Write(kBinBelow, bytes);
    CPReadFile file;
    EXPECT_TRUE(file.Open(CString(kAccountsClosingFolder) + "bin\\BlkData.bin", CFile::modeRead | CFile::typeBinary));
    return doc.LoadFile(file, CLoadOptions());
  }
  // The closing of the version with its account section replaced by section.
  static std::string ClosingWithAccounts(int32_t version, const std::string& section) {
    ClosingFixture fixture;
    fixture.version = version;
    std::string bytes = ClosingBytes(fixture);
    CBytes header;
    AddHeader(header, fixture);
    // Has to match what ClosingBytes writes byte for byte, because it is searched for to find the
    // section's place in older files.
    const CBytes tail = CBytes().Str("SBT").Int(version).Int(0).Int(0x12345678).Short(1).Short(-1);
    size_t at = header.Data().size();
    // Before version 77 the accounts come after this record, and from 77 on directly after the
    // header. The search begins at the header's end, so bytes inside the header cannot match.
    if (version < 77) at = bytes.find(tail.Data(), at) + tail.Data().size();
    // An empty section is two counts of four bytes, texts and accounts. Version 74 has only the
    // count of texts, since its accounts are in a table outside the closing.
    const size_t emptySize = version >= 75 ? 8 : 4;
    return bytes.replace(at, emptySize, section);
  }

  CBokfData doc;
};

TEST_F(AccountSectionTest, ReadsTheRecordsOfVersions79And80) {
  for (const int32_t version : {79, 80}) {
    SCOPED_TRACE(version);
    CBytes section;
    section.Int(2).Str("1930").Str("Avser banken").Str("2440").Str("Leverantörer").Int(1);
    // Version 79 still has the three dropped amounts and version 80 does not, yet both must give
    // the same account. That no bytes are left afterwards shows that the amounts were read past.
    AccountRecord(section, version < 80);
    CMemoryRecords source(section.Data());
    CAccountSection read;
    ASSERT_TRUE(ReadAccountSection(source, version, read));
    EXPECT_EQ(source.BytesLeft(), 0u);
    ASSERT_EQ(read.texts.size(), 2u);
    EXPECT_EQ(read.texts[1].second, "Leverantörer");
    ASSERT_EQ(read.accounts.size(), 1u);
    const CKonto& a = read.accounts[0];
    EXPECT_EQ(a.number, 1930);
    EXPECT_EQ(a.name, "Bank");
    EXPECT_EQ(a.fieldCode2, 76537754);
    EXPECT_EQ(a.bookedBalance.GetText(kStylePlain, '.', 0), "1250.50");
    EXPECT_TRUE(a.budget.IsNull()) << "an empty amount stays empty";
    EXPECT_EQ(a.previousYearBalance.GetText(kStylePlain, '.', 0), "-300.00");
    EXPECT_EQ(a.appendixText, "B12");
    EXPECT_TRUE(a.inStatements);
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.creditBaseAccount, 2099);
    EXPECT_EQ(a.creditFieldCode2, 7302);
  }
}

TEST_F(AccountSectionTest, AChartIsWrittenAndReadBackFieldForField) {
  CKontoHanterare chart;
  CKonto& bank = *chart.FindOrAddAccount(1930);
  bank.name = "Bank";
  bank.bookedBalance = CNum2(CNum(12));
  bank.inStatements = true;
  bank.status = 1;
  CKonto& supplier = *chart.FindOrAddAccount(2440);
  supplier.previousYearBalance = CNum2(CNum(-5));
  supplier.creditBaseAccount = 2441;
  // Invalid is a state of its own, neither empty nor a number. It is written out as #, and has to
  // come back as the same state.
  chart.FindOrAddAccount(1910)->budget.SetInvalid();
  chart.SetAccountText("Hyra", 2440);
  CMemoryRecords file;
  ASSERT_TRUE(chart.Write(file));
  // The same buffer is written and then read, so the position must go back to the start first.
  file.SeekTo(0);
  CKontoHanterare read;
  ASSERT_TRUE(read.Read(file, 119));
  std::vector<CKonto> before;
  std::vector<CKonto> after;
  chart.CopyAccountsTo(before);
  read.CopyAccountsTo(after);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].number);
    CMemoryRecords one;
    CMemoryRecords again;
    // Comparing the written bytes takes in whatever fields WriteAccountRecord writes, so a field
    // added there is covered without a change here. A field that it leaves out is not compared.
    WriteAccountRecord(one, before[i]);
    WriteAccountRecord(again, after[i]);
    EXPECT_EQ(again.Bytes(), one.Bytes()) << "every field in order";
    EXPECT_EQ(after[i].budget.GetState(), before[i].budget.GetState());
    EXPECT_EQ(after[i].previousYearBalance.GetState(), before[i].previousYearBalance.GetState());
  }
  // The chart is not sorted here, so the accounts keep the order in which they were added and
  // 1910, added last, is the third.
  EXPECT_EQ(after[2].budget.GetText(kStylePlain, '.', 0), "#");
  EXPECT_EQ(read.GetTextMap(), chart.GetTextMap());
}

// A sum of amounts that each fit can pass the twelve whole digits that the file's reader takes back: the save
// that meets one keeps the file it had and names the account, rather than write what would be lost on reading.
// Mended to twelve digits, the amount is saved and back after reopening.
TEST_F(AccountSectionTest, ASaveRefusesAnAccountWhoseSumPassesWhatTheFileHolds) {
  ASSERT_EQ(LoadClosing(ClosingWithAccounts(119, CBytes().Int(0).Int(0).Data())), kLoadOk);
  CKontoHanterare& chart = GetKontoHanterare();
  // Each half has twelve whole digits and fits, but their sum is 1200000000000.00, which has
  // thirteen.
  CNum2 half;
  ASSERT_TRUE(half.SetText("600000000000.00", '.', 0));
  chart.FindOrAddAccount(1930)->bookedBalance = half;
  chart.FindOrAddAccount(1940)->bookedBalance = half;
  chart.FindOrAddAccount(1900)->bookedBalance = half + half;  // the main account's sum of its two
  ASSERT_TRUE(doc.Save() == false);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(std::string(boxes.Boxes()[0].text),
            "Sparandet genomfördes ej. Beloppet för konto 1900 är för stort: ett belopp får ha högst 12 siffror "
            "före decimaltecknet.");
  EXPECT_EQ(ReadHost(kBinBelow), ClosingWithAccounts(119, CBytes().Int(0).Int(0).Data())) << "the old file stays";
  // The largest amount with twelve whole digits, right at the limit, so the save must accept it.
  CNum2 largest;
  ASSERT_TRUE(largest.SetText("999999999999.99", '.', 0));
  chart.FindOrAddAccount(1900)->bookedBalance = largest;
  ASSERT_TRUE(doc.Save());
  // Empties the chart in memory, so that the accounts checked below can only have come from the
  // file.
  chart.DeleteAllAccounts();
  CPReadFile file;
  ASSERT_TRUE(file.Open(CString(kAccountsClosingFolder) + "bin\\BlkData.bin", CFile::modeRead | CFile::typeBinary));
  ASSERT_EQ(doc.LoadFile(file, CLoadOptions()), kLoadOk);
  ASSERT_NE(chart.FindAccount(1900), nullptr) << "the account is in the chart after reopening";
  EXPECT_EQ(chart.FindAccount(1900)->bookedBalance.GetText(kStylePlain, '.', 0), "999999999999.99");
  EXPECT_EQ(chart.FindAccount(1930)->bookedBalance.GetText(kStylePlain, '.', 0), "600000000000.00");
}

TEST_F(AccountSectionTest, Version74TakesItsAccountsFromTheOldTableBesideTheClosing) {
  // The true after the first record marks it as deleted. Records may give fewer values than there
  // are fields, as the first and third do by leaving out SRU2KREDIT. The byte 0x94 is ö in the DOS
  // code page; the escape ends there only because the letter after it, r, is not a hexadecimal
  // digit.
  tree.Write("Data/5566778899/2010/KONTO.DBF",
             CDbfTableBytes({{"KONTONR", 'C', 6},
                             {"KONTONAMN", 'C', 20},
                             {"BASKONTO", 'N', 6},
                             {"BOKSALDO", 'N', 12, 2},
                             {"INGARBRRR", 'C', 1},
                             {"KLAR", 'C', 1},
                             {"SRU2KREDIT", 'N', 8}})
                 .Record({"1910", "Kassa", "1910", "5.00", "1", "1"}, true)
                 .Record({"1930", "F\x94retagskonto", "1930", "  1234.50", "1", "3", "7302"})
                 .Record({"2440", "Leverant\x94rer", "2440", "", "0", "2"})
                 .Bytes());
  // In version 74 the section holds nothing but the text map, here one text for account 1930,
  // which must end up beside the accounts taken from the table.
  const std::string section = CBytes().Int(1).Str("1930").Str("Avser banken").Data();
  ASSERT_EQ(LoadClosing(ClosingWithAccounts(74, section)), kLoadOk);
  CKontoHanterare& chart = GetKontoHanterare();
  ASSERT_EQ(chart.GetAccountCount(), 2) << "the deleted first record is skipped";
  const CKonto& bank = *chart.GetAccountAt(0);
  EXPECT_EQ(bank.number, 1930);
  EXPECT_EQ(bank.name, "Företagskonto") << "converted from the DOS code page";
  EXPECT_EQ(bank.bookedBalance.GetText(kStylePlain, '.', 0), "1234.50");
  EXPECT_TRUE(bank.inStatements);
  // A KLAR of 3 becomes status 0, while the 2 of the next account is kept.
  EXPECT_EQ(bank.status, 0) << "KLAR 3";
  EXPECT_EQ(bank.creditFieldCode2, 7302);
  const CKonto& supplier = *chart.GetAccountAt(1);
  EXPECT_FALSE(supplier.inStatements);
  EXPECT_EQ(supplier.status, 2);
  EXPECT_EQ(supplier.fieldCode1, 0) << "a field the table lacks keeps the default";
  CString text;
  chart.GetAccountText(text, 1930);
  EXPECT_EQ(text, "Avser banken");
  EXPECT_TRUE(tree.Exists("Data/5566778899/2010/KONTO.DBF")) << "kept until a save holds its accounts";
  ASSERT_TRUE(doc.Save());
  EXPECT_FALSE(tree.Exists("Data/5566778899/2010/KONTO.DBF")) << "the saved closing no longer needs it";
}

// The old table files go only once their contents are in a saved closing: the tables nothing imports stay, and a
// load that fails keeps them all.
TEST_F(AccountSectionTest, OldTableFilesGoOnlyAfterTheirContentsAreSaved) {
  const char* const kNotImported[] = {"VERIF.DBF", "VERIF.DBT", "VERRAD.DBF", "BILATGE.DBF", "RRKOMME.DBF"};
  const std::string folder = "Data/5566778899/2010/";
  for (const char* name : kNotImported) tree.Write(folder + name, "old");
  tree.Write(folder + "KONTO.MDX", "index");
  tree.Write(folder + "KONTO.DBF", CDbfTableBytes({{"KONTONR", 'C', 6}}).Record({"1930"}).Bytes());
  // The first round has a closing that keeps its accounts in the file itself. The table is then
  // not imported, and saving must leave it alone.
  ASSERT_EQ(LoadClosing(ClosingWithAccounts(119, CBytes().Int(0).Int(0).Data())), kLoadOk);
  ASSERT_TRUE(doc.Save());
  EXPECT_TRUE(tree.Exists(folder + "KONTO.DBF")) << "a closing of version 119 did not read it";
  // The second round puts a version 74 closing in place of the saved one. Now the table is
  // imported, still stays after the load, and goes together with its index KONTO.MDX once the save
  // has succeeded.
  ASSERT_EQ(LoadClosing(ClosingWithAccounts(74, CBytes().Int(0).Data())), kLoadOk);
  EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 1);
  EXPECT_TRUE(tree.Exists(folder + "KONTO.DBF"));
  ASSERT_TRUE(doc.Save());
  EXPECT_FALSE(tree.Exists(folder + "KONTO.DBF"));
  EXPECT_FALSE(tree.Exists(folder + "KONTO.MDX"));
  for (const char* name : kNotImported) EXPECT_TRUE(tree.Exists(folder + name)) << name;
}

// A damaged "KONTO.DBF", or one without the account number, refuses the closing at once, naming the file, and
// stays as it was: it is not taken for a chart without accounts.
TEST_F(AccountSectionTest, ADamagedOldAccountTableRefusesTheClosing) {
  const std::string good = CDbfTableBytes({{"KONTONR", 'C', 6}}).Record({"1930"}).Record({"2440"}).Bytes();
  // Bytes 10 and 11 of a DBF header hold the length of a record, low byte first.
  std::string zeroLength = good;
  zeroLength[10] = zeroLength[11] = '\0';
  std::string moreRecords = good;
  // Byte 4 is the lowest byte of the record count, so the header now claims 200 records where the
  // file holds two.
  moreRecords[4] = char(200);
  std::string fieldsPastRecord = good;
  // A record needs seven bytes here, one for the deletion mark and six for KONTONR, so a length of
  // 3 puts the field's end outside the record.
  fieldsPastRecord[10] = 3;
  const struct {
    const char* what;
    std::string table;
  } cases[] = {
      {"record length 0", zeroLength},
      {"more records than the file holds", moreRecords},
      {"fields past the record", fieldsPastRecord},
      {"cut inside the header", good.substr(0, 40)},
      {"a sound header without KONTONR",
       CDbfTableBytes({{"KONTO", 'C', 6}, {"KONTONAMN", 'C', 20}}).Record({"1930", "Bank"}).Bytes()},
  };
  const std::string folder = "Data/5566778899/2010/";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tree.Write(folder + "KONTO.DBF", c.table);
    // New for each case, so that the two boxes counted below belong to this load alone.
    CScriptedMessageBox shown;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(LoadClosing(ClosingWithAccounts(74, CBytes().Int(0).Data())), kLoadFailed);
    // A record length of 0 or an excessive record count must not keep the reader looping, so the
    // refusal has to come quickly as well.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ASSERT_EQ(shown.Boxes().size(), 2u);
    EXPECT_EQ(std::string(shown.Boxes()[0].text), "Kan inte läsa '" + tree.Host(folder + "KONTO.DBF") + "'.");
    EXPECT_EQ(std::string(shown.Boxes()[1].text), "Felaktig datafil.");
    EXPECT_EQ(ReadHost(folder + "KONTO.DBF"), c.table);
  }
}

TEST_F(AccountSectionTest, TheEmptySectionOfEarlierFilesReads) {
  // These cover the three forms of the empty section: 74 has one count, 76 has two but still in
  // the older place, and 119 has two directly after the header. No KONTO.DBF is written here, so
  // version 74 must also load without one.
  for (const int32_t version : {74, 76, 119}) {
    SCOPED_TRACE(version);
    // Put in beforehand, so that a count of 0 afterwards shows that the load replaced the chart
    // and did not just add nothing to it.
    GetKontoHanterare().FindOrAddAccount(1930);
    ClosingFixture fixture;
    fixture.version = version;
    ASSERT_EQ(LoadClosing(ClosingBytes(fixture)), kLoadOk);
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
  }
}

TEST_F(AccountSectionTest, ATextWithoutItsZeroByteEndsAtItsLength) {
  // The stored number is one less than the bytes that follow, since the last is normally a zero
  // byte: 2 goes with three bytes and 1 with two. Here the last byte is a letter, and it must be
  // kept as part of the text.
  CMemoryRecords source(CBytes().Int(1).Short(2).Raw("19X").Short(1).Raw("ab").Data());
  CAccountSection read;
  ASSERT_TRUE(ReadAccountSection(source, 74, read));
  ASSERT_EQ(read.texts.size(), 1u);
  EXPECT_EQ(read.texts[0].first, "19X");
  EXPECT_EQ(read.texts[0].second, "ab");
}

// The chart belongs to the closing: emptied, the closing takes its accounts with it, so that the next closing, of
// another company perhaps, starts without them.
TEST_F(AccountSectionTest, AnEmptiedClosingLeavesNoAccountBehind) {
  CBytes section;
  // The calls on section return section itself, so the two counts and the record all end up in it,
  // in this order.
  AccountRecord(section.Int(0).Int(1), false);
  ASSERT_EQ(LoadClosing(ClosingWithAccounts(119, section.Data())), kLoadOk);
  ASSERT_EQ(GetKontoHanterare().GetAccountCount(), 1);
  doc.Clear();
  EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
}

TEST_F(AccountSectionTest, ADamagedSectionFailsTheLoad) {
  const struct {
    const char* what;
    int32_t version;
    std::string section;
    bool inClosing;  // whether the closing's later sections cannot make up for it
  } cases[] = {
      {"more texts than bytes", 119, CBytes().Int(100000).Int(0).Data(), true},
      {"a negative text count", 119, CBytes().Int(-1).Int(0).Data(), true},
      {"more accounts than bytes", 119, CBytes().Int(0).Int(1000).Data(), true},
      {"a record cut short", 119, CBytes().Int(0).Int(1).Int(1930).Str("Bank").Data(), false},
      {"a text longer than what follows", 74, CBytes().Int(1).Short(-2).Raw("1930").Data(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The source ends where the section ends, so a missing rest cannot be filled from bytes that
    // follow, and each of the cases must fail when read this way.
    CMemoryRecords source(c.section);
    CAccountSection read;
    EXPECT_FALSE(ReadAccountSection(source, c.version, read));
    if (c.inClosing) {
      EXPECT_EQ(LoadClosing(ClosingWithAccounts(c.version, c.section)), kLoadFailed);
    }
  }
}

}  // namespace
