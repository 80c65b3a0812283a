// The closing file's transaction and action sections: a closing with transactions and rows in all three lists
// saved and loaded again, emptied with the closing, a closing older than the records taking the old tables over
// (and noting them for deletion after the next save), a damaged section failing the load, and the appendix
// deletion taking the appendix's rows along.

#include "closing/transactions/transactionsections.h"

#include <gtest/gtest.h>

#include "closing/document/data/closingsections.h"
#include "closing/document/file/appendixdelete.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/transhanterare.h"
#include "framework/files/cachefile.h"
#include "framework/values/unfitamounts.h"
#include "tests/framework/files/dbfbytes.h"
#include "tests/support/closingbytes.h"
#include "tests/support/closingfixture.h"

namespace {

constexpr char kSectionsFolder[] = "C:\\Data\\5566778899\\2010\\";
constexpr char kSectionsBinBelow[] = "Data/5566778899/2010/bin/BlkData.bin";

class TransactionSectionsTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    for (int section = int(EClosingSection::kAccounts); section <= int(EClosingSection::kDoneMarks); ++section)
      RegisterClosingSection(EClosingSection(section), nullptr);
    RegisterTransactionSections();
    tree.MakeFolder("Data/5566778899/2010/bin");
    state.standaloneStart = true;
    state.live.dataFolder = kSectionsFolder;
    state.scratch.dataFolder = kSectionsFolder;
    GetTransHanterare().SetNumbering(CTransNumbering{});
  }
  void TearDown() override {
    for (int section = int(EClosingSection::kAccounts); section <= int(EClosingSection::kDoneMarks); ++section)
      RegisterClosingSection(EClosingSection(section), nullptr);
    SetTransactionSums(nullptr);
    SetAppendixDeleteHooks({});
    GetTransHanterare().SetNumbering(std::nullopt);
    ClosingTest::TearDown();
  }
  int LoadBytes(const std::string& bytes) {
    tree.Write(kSectionsBinBelow, bytes);
    CPReadFile file;
    EXPECT_TRUE(file.Open(CString(kSectionsFolder) + "bin\\BlkData.bin", CFile::modeRead | CFile::typeBinary));
    return doc.LoadFile(file, CLoadOptions{});
  }
  std::string Written() {
    const CString path = CString(kSectionsFolder) + "bin\\Written.bin";
    {
      CPWriteFile file;
      EXPECT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
      EXPECT_TRUE(doc.WriteFile(file));
      file.Close();
    }
    return ReadHost("Data/5566778899/2010/bin/Written.bin");
  }
  static std::unique_ptr<CAtgardPost> SectionRow(int32_t nr, const char* text, int32_t kod = 0) {
    auto row = std::make_unique<CAtgardPost>();
    row->Nr = nr;
    row->Kontroll = text;
    row->Kod = kod;
    return row;
  }

  CBokfData doc;
};

ClosingFixture SectionsVersion(int32_t version) {
  ClosingFixture fixture;
  fixture.version = version;
  return fixture;
}

TEST_F(TransactionSectionsTest, AClosingKeepsItsTransactionsAndActionRowsThroughSaveAndLoad) {
  ASSERT_EQ(LoadBytes(ClosingBytes(SectionsVersion(119))), kLoadOk);
  CTrans& transaction = GetTransHanterare().NewTransaction();
  transaction.Text = "Avskrivning";
  transaction.SparadDat = CPDate(2011, 1, 20);
  CTransRad row;
  row.TransId = transaction.Id;
  row.Konto = 7832;
  row.Debet = CNum2(CNum(1500));
  row.Medarb = "M1";
  transaction.Rows.push_back(row);
  GetBilageAtgardHanterare().Add(SectionRow(100, "Inventarier", 7));
  GetStandardAtgardHanterare0().Add(SectionRow(10, "Uppdragsbrev"));
  GetStandardAtgardHanterare().Add(SectionRow(5, "Förvaltningsberättelse"));
  const CTrans saved = transaction;
  const std::string bytes = Written();
  doc.Clear();
  EXPECT_EQ(GetTransHanterare().GetTransCount(), 0);
  EXPECT_EQ(GetStandardAtgardHanterare0().GetCount() + GetStandardAtgardHanterare().GetCount() +
                GetBilageAtgardHanterare().GetCount(),
            0);
  ASSERT_EQ(LoadBytes(bytes), kLoadOk);
  ASSERT_EQ(GetTransHanterare().GetTransCount(), 1);
  EXPECT_TRUE(GetTransHanterare().GetAt(0)->Equals(saved));
  EXPECT_EQ(GetTransHanterare().GetAt(0)->Text, "Avskrivning");
  EXPECT_EQ(GetTransHanterare().GetAt(0)->Rows.at(0).Medarb, "M1");
  EXPECT_EQ(GetTransHanterare().GetAt(0)->Stored, 1);
  EXPECT_EQ(GetBilageAtgardHanterare().GetAt(0)->Kod, 7);
  EXPECT_EQ(GetStandardAtgardHanterare0().GetAt(0)->Kontroll, "Uppdragsbrev");
  EXPECT_EQ(GetStandardAtgardHanterare().GetAt(0)->Kontroll, "Förvaltningsberättelse");
  EXPECT_EQ(Written(), bytes);
  doc.Clear();
}

// A row's balance after it is a running sum: one past what the file reads back is noted with the row's account and
// number, so that the save refuses it rather than lose it.
TEST_F(TransactionSectionsTest, ARowsBalancePastTheFileBoundIsNotedWithItsAccount) {
  ASSERT_EQ(LoadBytes(ClosingBytes(SectionsVersion(119))), kLoadOk);
  CNum2 half;
  ASSERT_TRUE(half.SetText("600000000000.00", '.', 0));
  CTrans& transaction = GetTransHanterare().NewTransaction();
  CTransRad row;
  row.TransId = transaction.Id;
  row.RadNr = 2;
  row.Konto = 1930;
  row.Debet = half;
  row.SaldoEfter = half + half;
  transaction.Rows.push_back(row);
  const CUnfitAmountWatch watch;
  Written();
  EXPECT_TRUE(watch.Met());
  EXPECT_EQ(std::string(watch.FirstSubject()), "konto 1930 på rad 2 i en transaktion");
  doc.Clear();
}

TEST_F(TransactionSectionsTest, ADamagedTransactionSectionFailsTheLoadAndLeavesNothing) {
  std::string bytes = ClosingBytes(SectionsVersion(119));
  // The transaction count stands before the three action counts and the appendix tree's signature.
  const size_t treeAt = bytes.find(std::string("\x03\x00SBT", 5));
  ASSERT_NE(treeAt, std::string::npos);
  bytes.replace(treeAt - 16, 4, CBytes().Int(2000000).Data());
  EXPECT_EQ(LoadBytes(bytes), kLoadFailed);
  EXPECT_EQ(GetTransHanterare().GetTransCount(), 0);
}

TEST_F(TransactionSectionsTest, AClosingOlderThanTheRecordsTakesTheOldTablesOver) {
  tree.Write("Data/5566778899/2010/VERIF.DBF", [] {
    std::string table(32, '\0');
    const uint32_t count = 1;
    const uint16_t header = 32 + 32 + 1, length = 1 + 4;
    memcpy(&table[4], &count, 4);
    memcpy(&table[8], &header, 2);
    memcpy(&table[10], &length, 2);
    std::string descriptor(32, '\0');
    memcpy(&descriptor[0], "VERNR", 5);
    descriptor[11] = 'C';
    descriptor[16] = 4;
    return table + descriptor + "\r" + " " + "  12";  // the flag byte, then VERNR
  }());
  ASSERT_EQ(LoadBytes(ClosingBytes(SectionsVersion(78))), kLoadOk);
  ASSERT_EQ(GetTransHanterare().GetTransCount(), 1);
  EXPECT_EQ(GetTransHanterare().GetAt(0)->Id, 12);
  const std::vector<CString>& noted = doc.GetImportedOldFiles();
  EXPECT_NE(std::find(noted.begin(), noted.end(), CString("VERIF.DBF")), noted.end());
  EXPECT_NE(std::find(noted.begin(), noted.end(), CString("RrKommE.DBT")), noted.end());
  ASSERT_TRUE(doc.Save());
  EXPECT_FALSE(tree.Exists("Data/5566778899/2010/VERIF.DBF"));
  doc.Clear();
}

// An old table that is there but cannot be read whole is not taken for an empty one: the open says which file it
// could not read, the closing opens without its contents, and the table (with those that belong with it) stays on
// disk after the next save. The other tables are taken over as before.
TEST_F(TransactionSectionsTest, AnUnreadableOldTableIsNamedAndKept) {
  const std::string folder = "Data/5566778899/2010/";
  const std::string verif = CDbfTableBytes({{"VERNR", 'C', 4}}).Record({"12"}).Bytes();
  const std::string verrad = CDbfTableBytes({{"VERNR", 'C', 4}, {"KONTO", 'C', 6}}).Record({"12", "1930"}).Bytes();
  const std::string actions = CDbfTableBytes({{"NR", 'C', 4}}).Record({"7"}).Bytes();
  const std::string noKey = CDbfTableBytes({{"ANNAT", 'C', 4}}).Record({"12"}).Bytes();
  std::string cut = verif;
  cut[4] = char(9);  // more records than the file holds
  const struct {
    const char* what;
    const char* table;  // the unreadable one
    std::string bytes;
    std::vector<const char*> kept;  // the files that stay, besides it
    std::vector<const char*> gone;  // the files taken over and deleted by the save
  } cases[] = {
      {"VERIF.DBF cut off", "VERIF.DBF", cut, {"VERIF.DBT", "VERRAD.DBF"}, {"BilAtgE.DBF", "RrKommE.DBF"}},
      {"VERIF.DBF without its key", "VERIF.DBF", noKey, {"VERRAD.DBF"}, {"BilAtgE.DBF", "RrKommE.DBF"}},
      {"VERRAD.DBF without its key", "VERRAD.DBF", noKey, {"VERIF.DBF", "VERIF.DBT"}, {"BilAtgE.DBF", "RrKommE.DBF"}},
      {"BilAtgE.DBF cut off", "BilAtgE.DBF", cut, {"BilAtgE.DBT"}, {"VERIF.DBF", "VERRAD.DBF", "RrKommE.DBF"}},
      {"RrKommE.DBF without its key", "RrKommE.DBF", noKey, {}, {"VERIF.DBF", "BilAtgE.DBF"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, bytes] : std::vector<std::pair<const char*, std::string>>{
             {"VERIF.DBF", verif}, {"VERIF.DBT", "memo"}, {"VERRAD.DBF", verrad}, {"BilAtgE.DBF", actions},
             {"BilAtgE.DBT", "memo"}, {"RrKommE.DBF", actions}})
      tree.Write(folder + name, bytes);
    tree.Write(folder + c.table, c.bytes);
    CScriptedMessageBox shown;
    ASSERT_EQ(LoadBytes(ClosingBytes(SectionsVersion(78))), kLoadOk);
    ASSERT_EQ(shown.Boxes().size(), 1u);
    EXPECT_EQ(std::string(shown.Boxes()[0].text),
              std::string("Kan inte läsa '") + tree.Host(folder + c.table) +
                  "'. Dess uppgifter saknas i fjolmaret, och filen lämnas kvar.");
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadHost(folder + c.table), c.bytes);
    for (const char* name : c.kept) EXPECT_TRUE(tree.Exists(folder + name)) << name;
    for (const char* name : c.gone) EXPECT_FALSE(tree.Exists(folder + name)) << name;
    doc.Clear();
  }
}

TEST_F(TransactionSectionsTest, DeletingAnAppendixTakesItsActionRows) {
  GetBilageAtgardHanterare().Add(SectionRow(1, "a", 7));
  GetBilageAtgardHanterare().Add(SectionRow(2, "b", 8));
  CAppendixDeleteHooks hooks = SetAppendixDeleteHooks({});
  ASSERT_TRUE(hooks.removeActionRows);
  hooks.removeActionRows(7);
  ASSERT_EQ(GetBilageAtgardHanterare().GetCount(), 1);
  EXPECT_EQ(GetBilageAtgardHanterare().GetAt(0)->Kod, 8);
  GetBilageAtgardHanterare().Clear();
}

TEST_F(TransactionSectionsTest, TheAccountsBalancesIncludeTheStoresRows) {
  EXPECT_EQ(GetTransactionSums(), &GetTransHanterare());
}

}  // namespace
