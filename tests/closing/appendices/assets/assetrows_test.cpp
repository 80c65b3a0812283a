// The asset row forms on the bench: the purchases of the year (017) and the sales and scrapping (018): sums carried
// over pages, the totals given to the roll-forward 016 above them, the import lock, the rows that a linked project
// calculation and the asset register's import take, the disposal's gain or loss and proposal, the findings of the
// closing check, their pages and their values through the closing file.

#include <string>
#include <vector>

#include "closing/appendices/assets/assetforms.h"
#include "closing/appendices/assets/blk016.h"
#include "closing/appendices/assets/blk017.h"
#include "closing/appendices/assets/blk018.h"
#include "closing/assetimport/importtavix.h"
#include "closing/checks/appendixtree.h"
#include "closing/checks/ccheck.h"
#include "tests/closing/appendices/assets/assetimportbench.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/appendices/bench/recordingform.h"
#include "tests/closing/forms/kit/formpages.h"

namespace {

constexpr int kPage2 = 100000;
constexpr int kPage3 = 200000;
constexpr char kLockQuestion[] =
    "Innehållet på bilagan är importerad från Zelko Tessmo. Om du ändrar i något fält på bilagan kommer denna inte "
    "längre att stämma överens med Zelko Tessmo. Vill du fortsätta?";
constexpr char kLockNotice[] = "Bilagan är uppdaterad från Zelko Tessmo";

class AssetRowsTest : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterAssetForms();
  }
  // An asset register document of the bench's year with the assets of account 1220, acquired in the year.
  static std::string AssetDocument(int count, const char* disposed = "") {
    std::string assets;
    for (int i = 1; i <= count; ++i) {
      const std::string number = std::to_string(1000 + i);
      assets += "<TILLGÅNG TILLGÅNGSNUMMER='" + number + "' BENÄMNING='Dator " + number +
                "' AVSKRIVNINGSTYP='Inventarier' ANSKAFFNINGSDATUM='2011-03-01' ANSKAFFNINGSPRIS='" +
                std::to_string(i) + "00.50' VERIFIKATIONSNUMMER='V" + std::to_string(i) +
                "' TILLGÅNGSTATUS='AKTIV' AVYTTRINGSDATUM='" + disposed +
                "' IBVÄRDEMINSKNING='100.00' ÅRETSAVSKRIVNING='20.25' FÖRSÄLJNINGSPRIS='50.00'>"
                "<KONTO TYP='Tillgångskonto' KONTONUMMER='1220'/><KONTO TYP='Värdeminskningskonto' "
                "KONTONUMMER='1229'/><KONTO TYP='Reavinstkonto' KONTONUMMER='3973'/><KONTO TYP='Reaförlustkonto' "
                "KONTONUMMER='7973'/></TILLGÅNG>";
    }
    return "<ROOT><DOKUMENTTYP>TILLGÅNGSDATA</DOKUMENTTYP><FÖRETAG NAMN='Testab' "
           "TILLGÅNGSVÄRDETILLOCHMED='2011-12-31'><RÄKENSKAPSÅR ÅRETSSTART='2011-01-01' ÅRETSSLUT='2011-12-31'>" +
           assets + "</RÄKENSKAPSÅR></FÖRETAG></ROOT>";
  }
  // Imports the document's assets of the form's type into the form as the import does: locked, then filled.
  static int ImportInto(CLockedRowForm& form, CImportTavix& importer, const std::string& document) {
    return ImportGroupInto(form, importer, document);
  }
  CBlk016& RollForward() {
    CBlk016& parent = CreateAs<CBlk016>(kBlk016Type);
    return parent;
  }
};

// --- 017 ---

TEST_F(AssetRowsTest, BothFormsKeepEveryFieldInTheirRecord) {
  AddAccount(1930, "Företagskonto", "0");  // the sample account typed into every account field
  for (const int type : {kBlk017Type, kBlk018Type}) ExpectFormConformance(type);
}

TEST_F(AssetRowsTest, PurchasesCarryTheirSumOverPagesAndGiveItTo016) {
  CBlk016& parent = RollForward();
  CBlk017& form = CreateAs<CBlk017>(kBlk017Type);
  Link(form, parent);
  ASSERT_TRUE(Type(form, kBlk017Value, "100"));
  ASSERT_TRUE(Type(form, kBlk017Value + 1, "200"));
  EXPECT_EQ(Read(form, kBlk017Sum), "300,00");
  ASSERT_TRUE(form.AddPage(false));
  EXPECT_EQ(Read(form, kPage2 + kBlk017Description), "TRANSPORTSUMMA");
  EXPECT_EQ(Read(form, kPage2 + kBlk017Value), "300,00");
  EXPECT_FALSE(FieldEnabled(form, kPage2 + kBlk017Value)) << "the carried row is not typed into";
  ASSERT_TRUE(Type(form, kPage2 + kBlk017Value + 1, "50"));
  EXPECT_EQ(Read(form, kPage2 + kBlk017Sum), "350,00");
  EXPECT_EQ(Read(parent, CBlk016::kPurchases), "350,00");
  EXPECT_EQ(Read(form, kBlk017PageText), "TRANSPORTSUMMA");
  EXPECT_EQ(Read(form, kPage2 + kBlk017PageText), "SUMMA");
  ASSERT_TRUE(form.AddPage(false));
  EXPECT_EQ(Read(form, kPage2 + kBlk017PageText), "TRANSPORTSUMMA");
  EXPECT_EQ(Read(form, kPage3 + kBlk017PageText), "SUMMA");
  EXPECT_EQ(Read(form, kPage3 + kBlk017Value), "350,00");
  EXPECT_EQ(form.GetRowInfo().GetCount(), 3 * kBlk017Rows);
  EXPECT_TRUE(form.GetRowInfo().IsRowUsed(kBlk017Rows + 1)) << "a row typed on page 2 is taken";
  EXPECT_EQ(form.GetTotal(0), CNum2()) << "the purchases give no appendix total";
  EXPECT_TRUE(ProposalRows(form).empty());
}

TEST_F(AssetRowsTest, TheImportLockAsksOnceAndLetsHeaderFieldsBe) {
  const struct Case {
    const char* label;
    int field;
    int answer;  // 0: nothing asked
    const char* shown;
    bool lockedAfter;
  } cases[] = {
      {"Avbryt keeps value and lock", kBlk017Value, 2, "100,00", true},
      {"OK keeps the new value and lifts the lock", kBlk017Value, 1, "999,00", false},
      {"a later page's row asks too", kPage2 + kBlk017Value + 1, 2, "", true},
      {"the company name asks nothing", 10, 0, "Bolaget AB", true},
      {"the header account asks nothing", kPage2 + 60, 0, "1220", true},
  };
  for (const Case& c : cases) {
    CBlk017& form = CreateAs<CBlk017>(kBlk017Type);
    AddAccount(1220, "Inventarier", "0");
    ASSERT_TRUE(Type(form, kBlk017Value, "100"));
    ASSERT_TRUE(form.AddPage(false));
    form.SetImportLocked(true);
    form.Calculate(0, 0);
    EXPECT_EQ(Read(form, kPage2 + kImportNoticeField), kLockNotice) << c.label;
    if (c.answer) Answer(c.answer);
    const size_t askedBefore = Asked().size();
    const char* typed = c.field == 10 ? "Bolaget AB" : c.field % kPage2 == 60 ? "1220" : "999";
    EXPECT_EQ(Type(form, c.field, typed), c.answer != 2) << c.label;
    EXPECT_EQ(Asked().size() - askedBefore, c.answer ? 1u : 0u) << c.label;
    if (c.answer) {
      EXPECT_EQ(Asked().back(), kLockQuestion) << c.label;
    }
    EXPECT_EQ(Read(form, c.field), c.shown) << c.label;
    EXPECT_EQ(form.IsImportLocked(), c.lockedAfter) << c.label;
    EXPECT_EQ(Read(form, kPage2 + kImportLockField), c.lockedAfter ? "1" : "0") << c.label << ": copied to page 2";
    EXPECT_EQ(Read(form, kPage2 + kImportNoticeField), c.lockedAfter ? kLockNotice : "") << c.label;
    if (!c.lockedAfter) {
      EXPECT_TRUE(Type(form, kBlk017Value + 1, "5")) << "asked only once";
    }
    Delete(form);
  }
}

TEST_F(AssetRowsTest, AnImportFillsFreeRowsOverPagesAndSkipsRowsOfALinked009) {
  const CRecordingFormType projects(kProjectCalculationType);
  AddAccount(1220, "Inventarier", "0");
  const struct Case {
    const char* label;
    bool linked009;
    std::vector<std::pair<int, const char*>> shown;
  } cases[] = {
      {"40 assets",
       false,
       {{kBlk017Description, "1001 Dator 1001"},
        {kBlk017Date, "2011-03-01"},
        {kBlk017Voucher, "V1"},
        {kBlk017Value, "100,50"},
        {kBlk017Value + 34, "3 500,50"},
        {kPage2 + kBlk017Value + 1, "3 600,50"},
        {kPage2 + kBlk017Value + 5, "4 000,50"},
        {kPage2 + kBlk017Value + 6, ""},
        {kBlk017Count, ""}}},
      {"a linked 009 holds row 0",
       true,
       {{kBlk017Value, "77,00"}, {kBlk017Value + 1, "100,50"}, {kPage2 + kBlk017Value + 6, "4 000,50"}}},
  };
  for (const Case& c : cases) {
    CBlk017& form = CreateAs<CBlk017>(kBlk017Type);
    if (c.linked009) {
      auto& project = CreateAs<CRecordingForm>(kProjectCalculationType);
      project.totals[kBlk017Value] = Amount("77");
      Link(project, form);
      project.Changed();
    }
    CImportTavix importer;
    EXPECT_EQ(ImportInto(form, importer, AssetDocument(40)), -1) << c.label;
    EXPECT_EQ(form.GetPageCount(), 2) << c.label;
    EXPECT_EQ(Read(form, 60), "1220") << c.label;
    for (const auto& [id, text] : c.shown) EXPECT_EQ(Read(form, id), text) << c.label << ", field " << id;
    EXPECT_EQ(Read(form, kImportNoticeField), kLockNotice) << c.label;
    Delete(form);
  }
}

TEST_F(AssetRowsTest, ARowTypedOnALaterPageIsNeverTakenByALinkOrAnImport) {
  const CRecordingFormType projects(kProjectCalculationType);
  CBlk017& form = CreateAs<CBlk017>(kBlk017Type);
  ASSERT_TRUE(form.AddPage(false));
  for (int row = 0; row < kBlk017Rows; ++row) ASSERT_TRUE(Type(form, kBlk017Value + row, "1"));
  ASSERT_TRUE(Type(form, kPage2 + kBlk017Value + 1, "40"));
  auto& project = CreateAs<CRecordingForm>(kProjectCalculationType);
  project.totals[kBlk017Value] = Amount("77");
  Link(project, form);
  project.Changed();
  EXPECT_EQ(Read(form, kPage2 + kBlk017Value + 1), "40,00");
  EXPECT_EQ(Read(form, kPage2 + kBlk017Value + 2), "77,00");
  EXPECT_EQ(Read(form, kPage2 + kBlk017Sum), "152,00");
  Delete(project);
  EXPECT_EQ(Read(form, kPage2 + kBlk017Value + 2), "") << "the child's row is emptied when it goes";
  EXPECT_EQ(Read(form, kPage2 + kBlk017Sum), "75,00");
}

TEST_F(AssetRowsTest, ADateOutsideTheYearIsWarnedKeptAndFound) {
  CBlk017& form = CreateAs<CBlk017>(kBlk017Type);
  ASSERT_TRUE(Type(form, kBlk017Date, "2011-06-30"));
  EXPECT_TRUE(Asked().empty()) << "a date in the year passes";
  Answer(1);
  ASSERT_TRUE(Type(form, kBlk017Date + 1, "2010-12-31"));
  Answer(1);
  ASSERT_TRUE(Type(form, kBlk017Disposed + 2, "2012-01-01"));
  EXPECT_EQ(Asked(), (std::vector<std::string>(2, "Felaktigt datum.\n\nDatum ska ligga inom räkenskapsåret/perioden")));
  EXPECT_EQ(Read(form, kBlk017Date + 1), "2010-12-31") << "the value stays";
  PutInTree(form, "B3");
  EXPECT_EQ(ClosingCheckRows(), (std::vector<std::string>{
                                    "0|Datumet 2010-12-31 måste ligga inom räkenskapsåret/perioden|1001",
                                    "1|Datumet 2012-01-01 måste ligga inom räkenskapsåret/perioden|1402",
                                }));
  CCheckList list;
  ASSERT_TRUE(CheckAllForms(list));
  ASSERT_FALSE(list.IsEmpty());
  EXPECT_EQ(std::string(list.GetAt(0)->GetHelpText().c_str()),
            "För att beloppen på bilagan ska kunna hanteras rätt måste datumet som du anger i kolumnen Datum finnas "
            "inom det aktuella räkenskapsåret. Gå till bilagan och ändra datumet.")
      << "the proposal the check's page shows";
}

TEST_F(AssetRowsTest, PurchasesComeBackFromTheClosingFileAndShowOnTheirPage) {
  CBlk017& form = CreateAs<CBlk017>(kBlk017Type);
  ASSERT_TRUE(Type(form, kBlk017Date, "2011-02-01"));
  ASSERT_TRUE(Type(form, kBlk017Description, "Svarv"));
  ASSERT_TRUE(Type(form, kBlk017Count, "2"));
  ASSERT_TRUE(Type(form, kBlk017Value, "12500"));
  ASSERT_TRUE(form.AddPage(false));
  ASSERT_TRUE(Type(form, kPage2 + kBlk017Value + 3, "500"));
  form.SetImportLocked(true);
  form.Calculate(0, 0);
  const CFormPagePicture page(form, 1, "blk017_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {int(kBlk017Date), int(kBlk017Description), int(kBlk017Value), int(kBlk017Sum), kImportNoticeField})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 10) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk017_page1.pdf"));
  ReopenClosing();
  auto* read = dynamic_cast<CBlk017*>(First(kBlk017Type));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetPageCount(), 2);
  EXPECT_EQ(Read(*read, kBlk017Description), "Svarv");
  EXPECT_EQ(Read(*read, kBlk017Count), "2");
  EXPECT_EQ(Read(*read, kPage2 + kBlk017Sum), "13 000,00");
  EXPECT_TRUE(read->IsImportLocked());
  EXPECT_TRUE(read->GetRowInfo().IsRowUsed(kBlk017Rows + 3)) << "the row table comes back";
  EXPECT_FALSE(read->GetRowInfo().IsRowUsed(1));
}

TEST_F(AssetRowsTest, ANewYearEmptiesTheRowsAndKeepsThePagesAndTheLock) {
  CBlk016& parent = RollForward();
  CBlk017& form = CreateAs<CBlk017>(kBlk017Type);
  Link(form, parent);
  ASSERT_TRUE(Type(form, kBlk017Description, "Svarv"));
  ASSERT_TRUE(Type(form, kBlk017Value, "300"));
  ASSERT_TRUE(form.AddPage(false));
  form.SetImportLocked(true);
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  EXPECT_EQ(form.GetPageCount(), 2);
  EXPECT_TRUE(form.IsImportLocked());
  for (const int id : {int(kBlk017Description), int(kBlk017Value)}) EXPECT_EQ(Read(form, id), "") << id;
  EXPECT_EQ(Read(form, kPage2 + kBlk017Sum), "0,00");
  EXPECT_EQ(Read(form, kPage2 + kBlk017Description), "TRANSPORTSUMMA");
  EXPECT_EQ(Read(parent, CBlk016::kPurchases), "0,00") << "016 is told of the emptied total";
}

// --- 018 ---

class SalesTest : public AssetRowsTest {
 protected:
  void SetUp() override {
    AssetRowsTest::SetUp();
    AddAccount(1220, "Inventarier", "0");
    AddAccount(1229, "Ack avskrivningar inventarier", "0");
    AddAccount(3973, "Vinst vid avyttring", "0");
    AddAccount(7973, "Förlust vid avyttring", "0");
  }
  // A sale of 10 000 written down by 6 000 at the price, and a scrapping of 2 000 written down in full.
  CBlk018& SaleAndScrapping(const char* price) {
    CBlk018& form = CreateAs<CBlk018>(kBlk018Type);
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{{kBlk018AssetAccount, "1220"},
                                                                         {kBlk018DepreciationAccount, "1229"},
                                                                         {kBlk018GainAccount, "3973"},
                                                                         {kBlk018LossAccount, "7973"},
                                                                         {kBlk018Value, "10000"},
                                                                         {kBlk018Depreciation, "6000"},
                                                                         {kBlk018Price, price},
                                                                         {kBlk018Value + 1, "2000"},
                                                                         {kBlk018Depreciation + 1, "2000"}})
      EXPECT_TRUE(Type(form, id, text)) << id;
    return form;
  }
};

TEST_F(SalesTest, TheGainOrLossAndWhat016AndTheProposalGet) {
  const struct Case {
    const char* price;
    const char* gain;
    const char* loss;
    std::vector<std::string> proposal;
  } cases[] = {
      {"5000", "1 000,00", "", {"1220 K 12000.00", "1229 D 8000.00", "3973 K 1000.00"}},
      {"3000", "", "1 000,00", {"1220 K 12000.00", "1229 D 8000.00", "7973 D 1000.00"}},
      {"4000", "", "0,00", {"1220 K 12000.00", "1229 D 8000.00"}},
  };
  for (const Case& c : cases) {
    CBlk016& parent = RollForward();
    CBlk018& form = SaleAndScrapping(c.price);
    Link(form, parent);
    EXPECT_EQ(Read(form, kBlk018ValueSum), "12 000,00") << c.price;
    EXPECT_EQ(Read(form, kBlk018DepreciationSum), "8 000,00") << c.price;
    EXPECT_EQ(Read(form, kBlk018Gain), c.gain) << c.price;
    EXPECT_EQ(Read(form, kBlk018Loss), c.loss) << c.price;
    EXPECT_EQ(ProposalRows(form), c.proposal) << c.price;
    EXPECT_EQ(Read(parent, CBlk016::kSoldValues), "10 000,00") << c.price;
    EXPECT_EQ(Read(parent, CBlk016::kScrappedValues), "2 000,00") << c.price;
    EXPECT_EQ(Read(parent, CBlk016::kSoldDepreciation), "6 000,00") << c.price;
    EXPECT_EQ(Read(parent, CBlk016::kScrappedDepreciation), "2 000,00") << c.price;
    EXPECT_EQ(form.GetTotal(0), Amount("12000")) << c.price;
  }
}

TEST_F(SalesTest, APriceOfZeroEmptyOrNegativeIsAScrappingAndTells016) {
  for (const char* price : {"0", "", "-100"}) {
    CBlk016& parent = RollForward();
    CBlk018& form = SaleAndScrapping("5000");
    Link(form, parent);
    ASSERT_TRUE(Type(form, kBlk018Price, price)) << price;
    EXPECT_EQ(Read(parent, CBlk016::kSoldValues), "0,00") << price << ": 016 told though the sums stay";
    EXPECT_EQ(Read(parent, CBlk016::kScrappedValues), "12 000,00") << price;
    EXPECT_EQ(Read(parent, CBlk016::kScrappedDepreciation), "8 000,00") << price;
  }
}

TEST_F(SalesTest, ALaterPageCarriesTheSumsWithoutCountingThemTwiceAndCopiesTheAccounts) {
  CBlk016& parent = RollForward();
  CBlk018& form = SaleAndScrapping("5000");
  Link(form, parent);
  form.SetImportLocked(true);
  ASSERT_TRUE(form.AddPage(false));
  EXPECT_EQ(Read(form, kPage2 + kImportNoticeField), kLockNotice) << "a new page of a locked form shows the lock";
  form.SetImportLocked(false);
  form.Calculate(0, 0);
  EXPECT_EQ(Read(form, kPage2 + kBlk018Description), "TRANSPORTSUMMA");
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {kBlk018Value, "12 000,00"}, {kBlk018Depreciation, "8 000,00"}, {kBlk018Price, "5 000,00"}})
    EXPECT_EQ(Read(form, kPage2 + id), text) << id;
  ASSERT_TRUE(Type(form, kPage2 + kBlk018Value + 1, "1000"));
  ASSERT_TRUE(Type(form, kPage2 + kBlk018Price + 1, "1500"));
  EXPECT_EQ(Read(form, kPage2 + kBlk018ValueSum), "13 000,00");
  EXPECT_EQ(Read(parent, CBlk016::kSoldValues), "11 000,00") << "row 0 of page 2 is not counted again";
  EXPECT_EQ(Read(form, kPage2 + kBlk018Gain), "1 500,00") << "sales 6 500 against the book value 5 000";
  EXPECT_EQ(Read(form, kBlk018Gain), "1 500,00") << "the gain shows on every page";
  ASSERT_TRUE(Type(form, kBlk018GainAccount, "3973"));
  EXPECT_EQ(Read(form, kPage2 + kBlk018GainAccount), "3973");
  EXPECT_FALSE(FieldEnabled(form, kPage2 + kBlk018GainAccount));
  EXPECT_EQ(form.GetTotal(0), Amount("13000"));
  form.OnFieldFocus(kPage2 + kBlk018DepreciationAccount);
  EXPECT_EQ(services.trackedAccounts.back(), 1229);
}

TEST_F(SalesTest, AnImportFillsTheAccountsAndTheRows) {
  CBlk018& form = CreateAs<CBlk018>(kBlk018Type);
  CImportTavix importer;
  EXPECT_EQ(ImportInto(form, importer, AssetDocument(30, "2011-09-30")), -1);
  EXPECT_EQ(form.GetPageCount(), 2);
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{{kBlk018AssetAccount, "1220"},
                                                                       {kBlk018DepreciationAccount, "1229"},
                                                                       {kBlk018GainAccount, "3973"},
                                                                       {kBlk018LossAccount, "7973"},
                                                                       {kBlk018Date, "2011-09-30"},
                                                                       {kBlk018Acquired, "2011-03-01"},
                                                                       {kBlk018Description, "1001 Dator 1001"},
                                                                       {kBlk018Value, "100,50"},
                                                                       {kBlk018Depreciation, "120,25"},
                                                                       {kBlk018Price, "50,00"},
                                                                       {kPage2 + kBlk018Value + 3, "3 000,50"},
                                                                       {kPage2 + kBlk018AssetAccount, "1220"}})
    EXPECT_EQ(Read(form, id), text) << id;
  EXPECT_TRUE(form.IsImportLocked());
}

TEST_F(SalesTest, ItsValuesComeBackItsPageShowsAndAMissingAccountIsFound) {
  CBlk018& form = SaleAndScrapping("5000");
  const CFormPagePicture page(form, 1, "blk018_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {kBlk018AssetAccount, kBlk018Value, kBlk018ValueSum, kBlk018Gain})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 10) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk018_page1.pdf"));
  // Reopening the closing replaces the form: what it showed is taken first.
  const std::vector<int> kept{int(kBlk018AssetAccount), int(kBlk018LossAccount), kBlk018Value + 1,
                              int(kBlk018Price), int(kBlk018Gain)};
  std::vector<std::string> before;
  for (const int id : kept) before.push_back(Read(form, id));
  ReopenClosing();
  auto* read = dynamic_cast<CBlk018*>(First(kBlk018Type));
  ASSERT_NE(read, nullptr);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Read(*read, kept[i]), before[i]) << kept[i];
  GetKontoHanterare().RemoveAccount(7973);
  PutInTree(*read, "B4");
  EXPECT_EQ(ClosingCheckRows(), (std::vector<std::string>{"23|B4 |1040"}));
  EXPECT_TRUE(ProposalRows(*read).empty()) << "no proposal while an account is missing";
}

}  // namespace
