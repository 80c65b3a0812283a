// The closing appendix printed as a list and written as XML, the printed list of appendices, and snapshots of a
// closing appendix on the screen and on paper.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "closing/forms/engine/blkdescr.h"
#include "closing/forms/engine/layoutresources.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/tree/bilageforteckning.h"
#include "closing/settings/startstate.h"
#include "framework/print/lineprint.h"
#include "framework/print/printhandler.h"
#include "framework/values/xmlwriter.h"
#include "platform/appfw/gdiobj.h"
#include "platform/appfw/winapp.h"
#include "platform/gdi/png.h"
#include "platform/printer/printers.h"
#include "platform/printer/spooler.h"
#include "testpaths.h"
#include "tests/closing/document/file/closingbench.h"
#include "tests/framework/print/pagerecords.h"
#include "tests/support/pdftools.h"

namespace {

using printtest::PageRecords;

// A closing appendix that notes the free lines it asks the line printer for.
class CAskingAppendix : public CBlk000 {
  DECLARE_DYNCREATE(CAskingAppendix)
 public:
  bool NeedsNewPage(int lines) override {
    asked.push_back(lines);
    return CBlk000::NeedsNewPage(lines);
  }
  std::vector<int> asked;
};
IMPLEMENT_DYNCREATE(CAskingAppendix, CBlk000)

class Blk000PrintTest : public ClosingBench {
 protected:
  void SetUp() override {
    ClosingBench::SetUp();
    ClearDefaultPrintMargins();
    ASSERT_TRUE(CreateReferencePrinterDC(reference_));
    ASSERT_TRUE(CreatePageMetaFileDC(layout_, &reference_, nullptr));
    lineprint_.Begin(&layout_);
    closing.SetField(0, "Fjolmar Test AB");
  }
  void TearDown() override {
    Finish();
    lineprint_.ClearPages();
    ClosingBench::TearDown();
  }
  void Finish() {
    if (!layout_.m_hDC) return;
    RestoreEarlierFont(layout_.m_hDC);
    DeleteEnhMetaFile(layout_.CloseEnhanced());
  }
  // Prints the document with its page header through the line printer.
  void PrintThrough(CPrintData& document, uint32_t option) {
    document.SetLinePrint(&lineprint_);
    CHeader header(nullptr, nullptr, nullptr, 0, 0, &document, option, nullptr);
    header.SetLinePrint(&lineprint_);
    header.Print(0);
    document.Print(option);
  }
  HENHMETAFILE PageMetafile(int page, const CRect* frame = nullptr) {
    Finish();
    CMetaFileDC dc;
    EXPECT_TRUE(CreatePageMetaFileDC(dc, &reference_, frame));
    lineprint_.PlayPage(&dc, page, 0);
    return dc.CloseEnhanced();
  }
  PageRecords Replay(int page) {
    const HENHMETAFILE metafile = PageMetafile(page);
    PageRecords records = printtest::RecordsOf(metafile);
    DeleteEnhMetaFile(metafile);
    return records;
  }
  std::string PageTexts(int page) {
    std::string texts;
    for (const auto& text : Replay(page).texts) texts += "[" + text.text + "]";
    return texts;
  }
  // Two statement rows of accounts with lines, and two action rows.
  CBlk000& Filled() {
    AddAccount(1510, "Kundfordringar", "1000", "900");
    AddAccount(1930, "Bank", "500", "400");
    AddAccount(1940, "Plusgiro", "250", "100");
    GetKontoHanterare().SetAccountText("Faktura 17\n600,00", 1510);
    Root(kBrRootText);
    CBilageNodeInfo& node = Node(kMainAppendixType, 1, "Fordringar & bank", {kReceivables, kBank});
    CBlk000& appendix = Appendix(node);
    RefreshAppendixReferences(-1);
    RelinkBilagor(false);
    appendix.storedText = "Avst\xE4mt mot reskontra";
    CAppendixAction done;
    done.check = "Saldo avst\xE4mt";
    done.done = 1;
    done.doneDate.Parse("2012-02-10");
    done.signature = "EVA";
    done.comment = "Enligt lista";
    done.reference = "B1 <bilaga>";
    CAppendixAction open;
    open.check = "Os\xE4kra kundfordringar";
    open.previousComment = "Inga";
    closingServices.actions[appendix.GetFormUid()] = {done, open};
    return appendix;
  }

  // A closing appendix of the receivables and the bank, each of this many accounts, recorded with its page head
  // into the print job.
  void RecordLongAppendix(int accountsEach, CPrintHandler& job) {
    for (int n = 0; n < accountsEach; ++n) {
      AddAccount(1500 + n, ("Konto kund " + std::to_string(n + 1)).c_str(), "1000", "900");
      AddAccount(1900 + n, ("Konto bank " + std::to_string(n + 1)).c_str(), "500", "400");
    }
    Root(kBrRootText);
    CBlk000& appendix = Appendix(Node(kMainAppendixType, 1, "Fordringar", {kReceivables, kBank}));
    RefreshAppendixReferences(-1);
    job.showPrintDialog = false;
    job.AddWithHeader(&appendix, 0u);
    job.Add(&appendix, 0);
    ASSERT_TRUE(job.RecordPages(0, 0));
  }

  CDC reference_;
  CMetaFileDC layout_;
  CLinePrint lineprint_;
};

TEST_F(Blk000PrintTest, VariantsChooseTheChecksAndTheStatusLine) {
  struct Case {
    uint32_t variant;
    bool checks;
    bool status;
  };
  for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
    SCOPED_TRACE(c.variant);
    closing.RemoveAllForms();
    GetBilageTreeList().DeleteAll();
    closingServices.actions.clear();
    CBlk000& appendix = Filled();
    appendix.GetStatus().SetFinished();
    lineprint_.ClearPages();
    if (!layout_.m_hDC) {
      ASSERT_TRUE(CreatePageMetaFileDC(layout_, &reference_, nullptr));
    }
    lineprint_.Begin(&layout_);
    PrintThrough(appendix, c.variant);
    const PageRecords page = Replay(1);
    ASSERT_EQ(lineprint_.GetPageCount(), 1) << PageTexts(1) << "\n" << PageTexts(2) << "\n" << PageTexts(3);
    EXPECT_NE(page.Find("Fjolmarsbilaga 1"), nullptr);
    EXPECT_NE(page.Find("Fjolmarsdatum: 2011-12-31"), nullptr);
    EXPECT_NE(page.Find("1510"), nullptr);
    EXPECT_NE(page.Find("Faktura 17"), nullptr);
    EXPECT_NE(page.Find("Diff"), nullptr);
    EXPECT_NE(page.Find("Summa:"), nullptr);
    EXPECT_NE(page.Find("1 750,00"), nullptr);
    EXPECT_EQ(page.Find("Kontroller/avst\xE4mningar i fjolmarsarbetet") != nullptr, c.checks);
    EXPECT_EQ(page.AllText().find("reskontra") != std::string::npos, c.checks);
    EXPECT_EQ(page.Find("Status: Klar") != nullptr, c.status);
  }
}

// The footer with who prepared the appendix and when prints unless the print centre asked to leave it out.
// Without a company name the page head keeps the name's line empty: what follows stands where it stands with a
// name, below the appendix number rather than on its line.
TEST_F(Blk000PrintTest, AnEmptyCompanyNameKeepsItsLineInThePageHead) {
  CBlk000& appendix = Filled();
  const auto datumLine = [&](const char* company) {
    GetCurrentCompanyData().companyName = company;
    lineprint_.ClearPages();
    if (!layout_.m_hDC) {
      EXPECT_TRUE(CreatePageMetaFileDC(layout_, &reference_, nullptr));
    }
    lineprint_.Begin(&layout_);
    PrintThrough(appendix, 0);
    const PageRecords page = Replay(1);
    const auto* number = page.Find("Fjolmarsbilaga 1");
    const auto* datum = page.Find("Fjolmarsdatum: 2011-12-31");
    EXPECT_NE(number, nullptr) << PageTexts(1);
    EXPECT_NE(datum, nullptr) << PageTexts(1);
    EXPECT_EQ(page.Find(company) != nullptr, *company != 0) << PageTexts(1);
    return number && datum ? datum->at.y - number->at.y : 0;
  };
  const int withName = datumLine("Fjolmar Test AB");
  const int withoutName = datumLine("");
  GetCurrentCompanyData().companyName = "";
  EXPECT_GT(withName, 0);
  EXPECT_EQ(withoutName, withName) << "the lines below the company name moved up";
}

TEST_F(Blk000PrintTest, TheSignatureFooterPrintsUnlessLeftOut) {
  CBlk000& appendix = Filled();
  appendix.SetFieldText(kFieldPreparedBy, "EVA", 0);  // stamps today as the date
  for (const bool without : {false, true, false}) {
    SCOPED_TRACE(without);
    SetPrintWithoutSignature(without);
    lineprint_.ClearPages();
    if (!layout_.m_hDC) {
      ASSERT_TRUE(CreatePageMetaFileDC(layout_, &reference_, nullptr));
    }
    lineprint_.Begin(&layout_);
    PrintThrough(appendix, 0);
    lineprint_.NewPage();  // ends the page, which prints its foot
    const PageRecords page = Replay(1);
    EXPECT_NE(page.Find("1510"), nullptr);
    EXPECT_EQ(page.Find("Upprättad av EVA") != nullptr, !without) << page.AllText();
    const bool dated = std::any_of(page.texts.begin(), page.texts.end(), [](const printtest::TextRecord& text) {
      return text.text.rfind("Datum 20", 0) == 0;
    });
    EXPECT_EQ(dated, !without) << page.AllText();
  }
  SetPrintWithoutSignature(false);
}

TEST_F(Blk000PrintTest, AGroupKeepsAtMostTenLinesTogether) {
  const CRuntimeClass* previous = SetFormClass(kMainAppendixType, RUNTIME_CLASS(CAskingAppendix));
  struct Case {
    int specLines;  // of the row's second account
    int asked;
  };
  // The group: heading, first account with its input line, second account with its lines and the row's sum.
  for (const Case c : {Case{16, 10}, Case{8, 7}}) {
    closing.RemoveAllForms();
    GetBilageTreeList().DeleteAll();
    AddAccount(1510, "Kund A", "100", "0");
    AddAccount(1520, "Kund B", "100", "0");
    AddAccount(1930, "Bank", "100", "0");
    CString lines;
    for (int n = 0; n < c.specLines; ++n) lines += n ? "\tNotering\n" : "Notering\n";
    GetKontoHanterare().SetAccountText(lines, 1520);
    Root(kBrRootText);
    auto& appendix = dynamic_cast<CAskingAppendix&>(Appendix(Node(kMainAppendixType, 1, "K", {kReceivables, kBank})));
    RefreshAppendixReferences(-1);
    appendix.Print(0);
    ASSERT_GE(appendix.asked.size(), 2u);
    EXPECT_EQ(appendix.asked[0], 100);
    EXPECT_EQ(appendix.asked[1], c.asked) << c.specLines;
  }
  SetFormClass(kMainAppendixType, previous);
}

TEST_F(Blk000PrintTest, TheBilagaElementEqualsItsGoldenFileAndNeedsActionRows) {
  CBlk000& appendix = Filled();
  CPXMLWriter writer;
  appendix.WriteXml(&writer);
  std::ifstream golden(FJOLMAR_CLOSING_DATA "/bilaga.xml", std::ios::binary);
  std::stringstream expected;
  expected << golden.rdbuf();
  EXPECT_EQ(writer.str(), expected.str());
  closingServices.actions.clear();
  CPXMLWriter none;
  appendix.WriteXml(&none);
  EXPECT_TRUE(none.IsEmpty());
  appendix.WriteXml(nullptr);
}

TEST_F(Blk000PrintTest, TheActionsFileDeclaresItsEncodingAndRefersToWhatTheSetLacks) {
  CBlk000& appendix = Filled();
  closingServices.actions[appendix.GetFormUid()][0].comment = "Lista\x81 \x8D\x8F\x90\x9D\x01 \xE5\x80";
  const CString file = AppendixActionsXml({&appendix});
  EXPECT_EQ(file.Find("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<Bilagor>\r\n<Bilaga>"), 0);
  // The five bytes the set lacks are references; a control character, which XML cannot hold, is gone.
  EXPECT_NE(file.Find("<Hanvisning>Lista&#x81; &#x8D;&#x8F;&#x90;&#x9D; \xE5\x80</Hanvisning>"), -1) << file.str();
  EXPECT_NE(file.Find("<Kontroll>Saldo avst\xE4mt</Kontroll>"), -1);
  EXPECT_EQ(file.Right(12), CString("</Bilagor>\r\n"));
  // No byte outside the declared set is left.
  for (char c : file.str()) {
    const auto byte = uint8_t(c);
    EXPECT_TRUE(byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D && byte != 0x01);
  }
}

TEST_F(Blk000PrintTest, TheListPrintsUsedAppendicesAndRestoresTheNumbersOfAlla) {
  AddAccount(1510, "Kund", "100", "0");
  AddAccount(1930, "Bank", "100", "0");
  Root(kBrRootText);
  CBilageNodeInfo& used = Node(kMainAppendixType, 1, "Kunder", {kReceivables});
  CBilageNodeInfo& unused = Node(kMainAppendixType, 1, "Tom", {kSuppliers});
  CBilageNodeInfo& bank = Node(kMainAppendixType, 1, "Banken", {kBank});
  Node(kEgenBilagaType, 2, "Kontoutdrag", {}, &bank);
  RefreshAppendixReferences(-1);
  closing.appendixListFilter = kFilterAll;
  RelinkBilagor(false);
  EXPECT_EQ(Read(*bank.GetForm(), kFieldAppendixNumber), "3");
  CBilageForteckning list;
  PrintThrough(list, 1);
  const PageRecords page = Replay(1);
  EXPECT_NE(page.Find("Fjolmarsbilagor"), nullptr);
  EXPECT_NE(page.Find("f\xF6r r\xE4kenskaps\xE5ret 2011-01-01 - 2011-12-31"), nullptr);
  EXPECT_NE(page.Find("Kunder"), nullptr);
  EXPECT_EQ(page.Find("Tom"), nullptr);
  ASSERT_NE(page.Find("Kontoutdrag"), nullptr);
  EXPECT_NE(page.Find("2.1"), nullptr);  // numbered as under "Endast använda"
  EXPECT_GT(page.Find("Kontoutdrag")->at.x, page.Find("Banken")->at.x);
  EXPECT_EQ(closing.appendixListFilter, kFilterAll);
  EXPECT_EQ(Read(*bank.GetForm(), kFieldAppendixNumber), "3");
  EXPECT_EQ(Read(*unused.GetForm(), kFieldAppendixNumber), "2");
  EXPECT_EQ(Read(*used.GetForm(), kFieldAppendixNumber), "1");
}

// The snapshots: a page drawn into a bitmap and written as PNG into the build folder.
class CSnapshot {
 public:
  CSnapshot(int width, int height) {
    dc_.CreateCompatibleDC(nullptr);
    bitmap_.CreateBitmap(width, height, 1, 32, nullptr);
    old_ = dc_.SelectObject(&bitmap_);
    dc_.FillSolidRect(0, 0, width, height, 0xFFFFFF);
  }
  ~CSnapshot() { dc_.SelectObject(old_); }
  CDC& Dc() { return dc_; }
  int DarkPixels(int x1, int y1, int x2, int y2) {
    int dark = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) dark += (dc_.GetPixel(x, y) & 0xFF) < 100;
    return dark;
  }
  bool Write(const char* name) { return WriteBitmapPng(bitmap_, name); }

 private:
  CDC dc_;
  CBitmap bitmap_;
  CBitmap* old_ = nullptr;
};

TEST_F(Blk000PrintTest, AClosingAppendixOnTheScreenAndOnPaper) {
  RegisterLayoutResources();
  CBlk000& appendix = Filled();
  appendix.UpdateHeader();
  const int pages[] = {100, -1};
  CBlkDescr screen(0);
  ASSERT_GT(screen.Load(pages, nullptr, 100, nullptr, nullptr, &appendix, 0), 0);
  const BlkPage& page = *screen.GetPage(0);
  CSnapshot onScreen(page.width + 20, page.height);
  screen.DrawPage(nullptr, &onScreen.Dc(), &appendix, 1, 0);
  ASSERT_TRUE(onScreen.Write("closing_appendix_screen.png"));
  // The heading row, the account row with its name and balances, and the typed line.
  for (int id : {int(kBlk000Caption), kBlk000Account + 1, kBlk000Text + 1, kBlk000Balance + 1, kBlk000Text + 2,
                 kBlk000Amount + 2}) {
    const BlkItem* item = screen.GetItem(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_GT(onScreen.DarkPixels(item->x1, item->y1, item->x2, item->y2 - 1), 10) << id;
  }
  const BlkItem* free = screen.GetItem(kBlk000Text + 60);
  EXPECT_EQ(onScreen.DarkPixels(free->x1 + 2, free->y1 + 1, free->x2 - 2, free->y2 - 2), 0);

  PrintThrough(appendix, 3);
  const CRect frame(0, 0, 21000, 29700);
  const HENHMETAFILE metafile = PageMetafile(1, &frame);
  constexpr int kWidth = 827, kHeight = 1169, kOffset = 17;
  CSnapshot onPaper(kWidth, kHeight);
  const CRect target(kOffset, kOffset, kOffset + kWidth, kOffset + kHeight);
  ASSERT_TRUE(onPaper.Dc().PlayMetaFile(metafile, &target));
  DeleteEnhMetaFile(metafile);
  ASSERT_TRUE(onPaper.Write("closing_appendix_paper.png"));
  const PageRecords printed = Replay(1);
  const printtest::TextRecord* account = printed.Find("1510");
  ASSERT_NE(account, nullptr);
  const auto dots = [&](int twips) { return kOffset + MulDiv(twips, 100, 1440); };
  EXPECT_GT(onPaper.DarkPixels(dots(account->at.x), dots(account->at.y), dots(account->at.x) + 40,
                               dots(account->at.y) + 20),
            10);
}

// A closing appendix of several pages through a print job, to a PDF file and to the printer: every page carries its
// account rows and a sum (the printer's pages after the first once came out blank).
TEST_F(Blk000PrintTest, ALongClosingAppendixHasRowsAndSumsOnEveryPageInPdfAndOnThePrinter) {
  CWinApp app("Fjolmar");
  tree.MakeFolder("spool");
  SetVirtualPrinterFolder(tree.Host("spool"));
  CPrintHandler job;
  RecordLongAppendix(45, job);
  const int pages = job.GetStore().GetPageCount();
  ASSERT_GE(pages, 2);
  CString target = "C:\\bilaga.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const size_t spooledBefore = GetSpooledFiles().size();
  ASSERT_EQ(job.GetStore().PrintPages(false, nullptr), pages);
  ASSERT_EQ(GetSpooledFiles().size(), spooledBefore + 1);
  for (const std::string& path : {tree.Host("bilaga.pdf"), GetSpooledFiles().back()}) {
    const std::vector<std::string> texts = pdftools::PageTexts(path);
    ASSERT_EQ(int(texts.size()), pages) << path;
    for (int page = 0; page < pages; ++page) {
      SCOPED_TRACE(path + " page " + std::to_string(page + 1));
      const std::string& text = texts[size_t(page)];
      EXPECT_NE(text.find("Fjolmarsbilaga"), std::string::npos) << text;
      EXPECT_NE(text.find(std::to_string(page + 1) + "(" + std::to_string(pages) + ")"), std::string::npos) << text;
      EXPECT_NE(text.find("Konto "), std::string::npos) << text;
      EXPECT_NE(text.find("500,00"), std::string::npos) << text;
    }
    // The bank rows' sum ends their group near the end; the appendix's sum closes the last page.
    const std::string lastTwo = texts[texts.size() - 2] + texts.back();
    EXPECT_NE(lastTwo.find("22 500,00"), std::string::npos) << lastTwo;
    EXPECT_NE(texts.back().find("Summa:"), std::string::npos) << texts.back();
    EXPECT_NE(texts.back().find("67 500,00"), std::string::npos) << texts.back();
  }
  SetVirtualPrinterFolder("");
}


// A word's box on a PDF page, in points from the top left (the page rendered at 72 dpi), as pdftotext finds it;
// empty when the word is not on the page.
struct WordBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Found() const { return right > left; }
};
WordBox FindWord(const std::string& pdf, int page, const std::string& word) {
  for (const pdftools::Word& found : pdftools::Words(pdf))
    if (found.page == page && found.text == word) return {found.left, found.top, found.right, found.bottom};
  return {};
}

// A closing appendix of three pages of a company without a name: on the first page's head the page reference
// "1(3)" stands on the organisation number's line below "Fjolmarsbilaga 1", where the empty name keeps its line,
// not over the appendix number.
TEST_F(Blk000PrintTest, ThePageReferenceOfAThreePageAppendixStandsBelowTheAppendixNumberWithoutACompanyName) {
  CWinApp app("Fjolmar");
  closing.SetField(0, "");
  GetCurrentCompanyData().companyName = "";
  CPrintHandler job;
  RecordLongAppendix(60, job);
  ASSERT_EQ(job.GetStore().GetPageCount(), 3);
  CString target = "C:\\bilaga3.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const std::string pdf = tree.Host("bilaga3.pdf");
  const pdftools::Picture page = pdftools::Render(pdf, 1, "closing_appendix_three_pages_nameless");
  const WordBox number = FindWord(pdf, 1, "Fjolmarsbilaga");
  const WordBox reference = FindWord(pdf, 1, "1(3)");
  ASSERT_TRUE(number.Found());
  ASSERT_TRUE(reference.Found()) << pdftools::PageTexts(pdf)[0];
  EXPECT_GE(reference.top, number.bottom) << "\"1(3)\" stands on the appendix number's line";
  EXPECT_LT(reference.top - number.bottom, 40) << "\"1(3)\" is not in the page head";
  // Drawn where the text says: dark ink in the reference's box and in the appendix number's, and none between
  // the two lines over the reference's width.
  const auto darkIn = [&](double left, double top, double right, double bottom) {
    int dark = 0;
    for (int y = int(top); y < int(bottom); ++y)
      for (int x = int(left); x < int(right); ++x) dark += page.At(x, y) >= 0 && (page.At(x, y) & 0xFF) < 100;
    return dark;
  };
  EXPECT_GT(darkIn(reference.left, reference.top, reference.right, reference.bottom), 10);
  EXPECT_GT(darkIn(number.left, number.top, number.right, number.bottom), 20);
  EXPECT_EQ(darkIn(reference.left, number.bottom + 1, reference.right, std::min(reference.top, number.bottom + 3)), 0);
}

}  // namespace

// A closing appendix of fixed assets whose accounts carry the long names of a real export, with specification lines,
// to a PDF file: each name wraps inside its column, left of the balances, and no text of a page lies over another
// (the page kept as "closing_appendix_long_names.png" beside the test).
TEST_F(Blk000PrintTest, LongAccountNamesWrapInsideTheirColumnAndNoTextLiesOverAnother) {
  CWinApp app("Fjolmar");
  tree.MakeFolder("spool");
  SetVirtualPrinterFolder(tree.Host("spool"));
  constexpr int32_t kMachines = 12;
  AddRow(closing.brTree, kMachines, 1, "Maskiner och inventarier", "1200..1299", true, kAssets);
  AddAccount(1210, "Maskiner och andra tekniska anläggningar", "450000", "380000");
  AddAccount(1219, "Ackumulerade avskrivningar på maskiner och andra tekniska anläggningar samt inventarier",
             "-1234567.89", "-987654.32");
  AddAccount(1229, "Ackumulerade avskrivningar på inventarier, verktyg och installationer i hyrda lokaler",
             "-45000", "-30000");
  GetKontoHanterare().SetAccountText("Avskrivning enligt plan för året på maskiner och inventarier\n-246913,57",
                                     1219);
  Root(kBrRootText);
  CBlk000& appendix = Appendix(Node(kMainAppendixType, 1, "Maskiner och inventarier", {kMachines}));
  RefreshAppendixReferences(-1);
  CPrintHandler job;
  job.showPrintDialog = false;
  job.AddWithHeader(&appendix, 0u);
  job.Add(&appendix, 0);
  ASSERT_TRUE(job.RecordPages(0, 0));
  CString target = "C:\\maskiner.pdf";
  ASSERT_TRUE(job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  SetVirtualPrinterFolder("");
  const std::string pdf = tree.Host("maskiner.pdf");
  pdftools::Render(pdf, 1, "closing_appendix_long_names");
  const std::vector<pdftools::Word> words = pdftools::Words(pdf);
  EXPECT_EQ(pdftools::OverlappingWords(words), std::vector<std::string>{});
  const auto find = [&](const std::string& text) {
    const auto at = std::find_if(words.begin(), words.end(), [&](const pdftools::Word& w) { return w.text == text; });
    return at == words.end() ? pdftools::Word{} : *at;
  };
  // The balances' column starts where this year's widest balance, "-1 234 567,89", does; every word of the names
  // ends before it.
  const pdftools::Word last = find("567,89");
  const auto first = std::find_if(words.begin(), words.end(), [&](const pdftools::Word& w) {
    return w.text == "-1" && std::abs(w.top - last.top) < 1;
  });
  ASSERT_NE(first, words.end()) << pdftools::Text(pdf);
  const pdftools::Word widest = *first;
  const pdftools::Word name = find("Ackumulerade");
  ASSERT_GT(name.right, name.left);
  for (const pdftools::Word& word : words) {
    const bool inBody = word.top > name.top - 0.5 && word.top < find("Uppr\xC3\xA4ttad").top;
    if (word.page != 1 || !inBody || word.left < name.left - 0.5 || word.left >= widest.left) continue;
    EXPECT_LT(word.right, widest.left) << word.text << " runs into the balances";
  }
  for (const char* whole : {"Ackumulerade", "inventarier", "installationer", "lokaler", "anl\xC3\xA4ggningar"})
    EXPECT_TRUE(find(whole).right > 0) << whole << " is not printed whole";
}
