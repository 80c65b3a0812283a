// The audit transfer file of a fixture closing against its golden file, and its page-image file read back: each
// print job's block with its page count, lengths and the -1 after the pages, each "EMFSIDA" record finding a page's
// metafile bytes; the copies that failed marked 0 and reported; and a folder that cannot take the files keeps no
// part of them.

#include "windows/exchange/audit/audittransfer.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "closing/forms/kit/blkegenbilaga.h"
#include "closing/report/model/reportdoc.h"
#include "framework/values/date.h"
#include "platform/base/cfile.h"
#include "testpaths.h"
#include "tests/closing/document/file/closingbench.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/support/boxscript.h"
#include "tests/support/fulldisk.h"
#include "windows/exchange/audit/auditnames.h"
#include "windows/exchange/export/xsefile.h"
#include "windows/forms/ole/olehandler.h"

namespace {

constexpr char kTransferStem[] = "2011-12-31556036-0793";

std::string TransferFixture(const std::string& name) {
  std::ifstream in(std::string(FJOLMAR_AUDIT_DATA) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each "EMFSIDA" record's position and length replaced by POS and LEN.
std::string WithoutPagePlaces(const std::string& transfer) {
  std::istringstream lines(transfer);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  #EMFSIDA ", 0) == 0) line = "  #EMFSIDA POS LEN\r";
    out += line + "\n";
  }
  return out;
}

int32_t Int32At(const std::string& bytes, size_t at) {
  int32_t value = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

struct CEmfPageRecord {
  int64_t at = 0;
  int64_t length = 0;
};

class AuditTransferTest : public ClosingBench {
 protected:
  void SetUp() override {
    ClosingBench::SetUp();
    state.live.orgNumber.SetText("556036-0793", false);
    state.live.dataFolder = "C:\\Data\\5560360793\\2011\\";
    state.scratch.dataFolder = "C:\\Data\\";
    SetStandaloneStart(true);
    GetOleHandler().Init();
    tree.Write("Data/5560360793/2011/bin/Br.bin", "#VERSION 1\r\n#SLUT\r\n");
    tree.Write("Data/5560360793/2011/bin/Rr.bin", "#VERSION 1\r\n#SLUT\r\n");
  }
  void TearDown() override {
    EXPECT_FALSE(boxScript.AnswersLeft());
    SetStandaloneStart(false);
    ClosingBench::TearDown();
  }
  std::string Read(const std::string& below) const {
    std::ifstream in(tree.Host(below), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool Exists(const std::string& below) const {
    struct stat info {};
    return ::stat(tree.Host(below).c_str(), &info) == 0;
  }
  std::string Transfer() const { return Read(std::string("Data/5560360793/2011/SIE-Lager/Fjm2Rev") + kTransferStem + ".xse"); }
  std::string Pages() const { return Read(std::string("Data/5560360793/2011/SIE-Lager/Fjm2Rev") + kTransferStem + ".bin"); }
  // The fixture's tree: a balance-sheet root, the closing appendix of the receivables with a sub-appendix of
  // its own, and the income-statement root.
  void BuildAppendices() {
    AddAccount(1510, "Kundfordringar", "1000", "900");
    Root(kBrRootText);
    CBilageNodeInfo& receivables = Node(kMainAppendixType, 1, "Fordringar", {kReceivables});
    Node(kEgenBilagaType, 2, "Kontoutdrag", {}, &receivables);
    Root(kRrRootText);
    RefreshAppendixReferences(-1);
    closing.appendixListFilter = kFilterAll;
    RelinkBilagor(false);
  }

  CBoxScript boxScript;
};

std::vector<CEmfPageRecord> PageRecords(const std::string& transfer) {
  std::vector<CEmfPageRecord> records;
  std::istringstream lines(transfer);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  #EMFSIDA ", 0) != 0) continue;
    CEmfPageRecord record;
    std::istringstream fields(line.substr(11));
    fields >> record.at >> record.length;
    records.push_back(record);
  }
  return records;
}

TEST_F(AuditTransferTest, TheTransferFileOfTheFixtureClosingEqualsItsGoldenFile) {
  GetOleHandler().Close();  // no OLE document: the closing has no file of OLE appendices
  BuildAppendices();
  boxScript.Answer(1);
  std::vector<CString> made;
  ASSERT_TRUE(ExportKortemoTransferFile(nullptr, nullptr, &made));
  // The clean-up gets the files written, and not the OLE copy that failed.
  const CString stem = kTransferStem;
  EXPECT_EQ(made, (std::vector<CString>{"Fjm2RevBr" + stem + ".bin", "Fjm2RevRr" + stem + ".bin",
                                        "Fjm2RevRrFunk" + stem + ".bin", "Fjm2Rev" + stem + ".xse",
                                        "Fjm2Rev" + stem + ".bin"}));
  std::string transfer = Transfer();
  // The header carries the day of the export.
  const std::string today = std::string(CPDate::Today().GetTextFullYear('-')).erase(7, 1).erase(4, 1);
  for (size_t at; (at = transfer.find(today)) != std::string::npos;) transfer.replace(at, today.size(), "IDAG");
  // The pages' positions and lengths depend on the fonts that recorded them; the next test checks them.
  transfer = WithoutPagePlaces(transfer);
  EXPECT_EQ(transfer, TransferFixture("kortemo.xse"));
  ASSERT_EQ(boxScript.Asked().size(), 1u);
  EXPECT_EQ(boxScript.Asked()[0].rfind("Exporten av OLE-bilagor misslyckades\n", 0), 0u);
  EXPECT_EQ(Read(std::string("Data/5560360793/2011/SIE-Lager/Fjm2RevBr") + kTransferStem + ".bin"),
            "#VERSION 1\r\n#SLUT\r\n");
}

TEST_F(AuditTransferTest, EveryPageRecordFindsItsMetafileInItsJobsBlock) {
  BuildAppendices();
  tree.Write("Data/5560360793/2011/bin/BlkOLE.bin", "ole");
  ASSERT_TRUE(ExportKortemoTransferFile(nullptr, nullptr));
  const std::string transfer = Transfer(), pages = Pages();
  EXPECT_NE(transfer.find("#OLEFIL 1 Fjm2RevOLE2011-12-31556036-0793.bin\r\n"), std::string::npos);
  const std::vector<CEmfPageRecord> records = PageRecords(transfer);
  ASSERT_GE(records.size(), 3u) << transfer;
  // Walk the blocks: each a page count, each page its length and bytes, then -1; one more -1 at the end.
  struct Walked {
    int64_t at;
    int64_t length;
    bool last;
  };
  std::vector<Walked> walked;
  size_t at = 0;
  for (int32_t count; (count = Int32At(pages, at)) != -1;) {
    ASSERT_GE(count, 0);
    at += 4;
    for (int32_t page = 0; page < count; ++page) {
      const int32_t length = Int32At(pages, at);
      ASSERT_GT(length, 0);
      walked.push_back({int64_t(at + 4), length, page + 1 == count});
      // A recorded metafile begins with its header record and the signature " EMF".
      EXPECT_EQ(Int32At(pages, at + 4), 1);
      EXPECT_EQ(pages.substr(at + 4 + 40, 4), " EMF");
      at += 4 + size_t(length);
    }
    EXPECT_EQ(Int32At(pages, at), -1);
    at += 4;
  }
  EXPECT_EQ(at + 4, pages.size());
  ASSERT_EQ(records.size(), walked.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].at, walked[i].at) << i;
    // A page's length reaches the next page's bytes, its length field included; the last page's is its own.
    EXPECT_EQ(records[i].length, walked[i].last ? walked[i].length : walked[i].length + 4) << i;
  }
}

TEST_F(AuditTransferTest, EachLevelOneDocumentOfTheReportIsOnePrintJobBehindItsRecord) {
  CReportBench bench;
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  for (const char* name : {"Forvaltning", "Resultat", "Noter"}) {
    auto rub = MakeBenchRub(name, 1);
    rub->AddAlt(MakeBenchAlt("a", false, false, "Text"));
    auto sub = MakeBenchRub("Under", 2);
    sub->AddAlt(MakeBenchAlt("b", false, false, "Mer text"));
    rub->AddSubRub(std::move(sub));
    bench.doc->AddRub(std::move(rub));
  }
  CXseFile index;
  CFile pages;
  ASSERT_TRUE(pages.Open("C:\\sidor.bin", CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
  WriteReportPages(index, pages, &bench);
  WriteReportPages(index, pages, nullptr);
  pages.Close();
  std::vector<std::string> kinds;
  std::istringstream lines(index.GetText().str());
  for (std::string line; std::getline(lines, line);)
    kinds.push_back(line.substr(0, line.find(' ', line.find('#'))));
  // Three documents, one page each: the sub-headings have no record of their own.
  EXPECT_EQ(kinds, (std::vector<std::string>{" #RUB1", "  #EMFSIDA", " #RUB1", "  #EMFSIDA", " #RUB1", "  #EMFSIDA"}))
      << index.GetText().str();
  EXPECT_EQ(index.GetText().Find(" #RUB1 Forvaltning"), 0);
}

TEST_F(AuditTransferTest, AFullDiskLeavesNeitherTheTransferFileNorThePages) {
  BuildAppendices();
  tree.Write("Data/5560360793/2011/bin/BlkOLE.bin", "ole");
  tree.MakeFolder("Data/5560360793/2011/SIE-Lager");
  {
    CFullDisk full(2048);
    boxScript.Answer(1);  // the function-divided statement is the first file too big for the disk
    EXPECT_FALSE(ExportKortemoTransferFile(nullptr, nullptr));
  }
  EXPECT_EQ(boxScript.Asked(), std::vector<std::string>{"Exporten av funktionsindelad Resultaträkning misslyckades"});
  EXPECT_FALSE(Exists(std::string("Data/5560360793/2011/SIE-Lager/Fjm2Rev") + kTransferStem + ".xse"));
  EXPECT_FALSE(Exists(std::string("Data/5560360793/2011/SIE-Lager/Fjm2Rev") + kTransferStem + ".bin"));
  EXPECT_FALSE(Exists(std::string("Data/5560360793/2011/SIE-Lager/Fjm2Rev") + kTransferStem + ".bin.tmp~"));
}

}  // namespace
