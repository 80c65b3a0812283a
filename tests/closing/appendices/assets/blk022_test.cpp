// The depreciation per asset on the bench: the tax depreciation by variant (022) and the planned depreciation
// (022DPlan, 022Plan): a row's depreciation over the part of the year held, its caps and the book value's floor,
// the variants, the units, the import, the lock, carried pages, the totals given to 016 and 040, the tax-return
// amounts, the records and older files, the new year, the findings, and their pages drawn and printed.

#include <string>
#include <vector>

#include "closing/appendices/assets/assetforms.h"
#include "closing/appendices/assets/blk016.h"
#include "closing/appendices/assets/blk022.h"
#include "closing/appendices/assets/blk022plan.h"
#include "closing/appendices/assets/blk040.h"
#include "closing/assetimport/importtavix.h"
#include "tests/closing/appendices/assets/assetimportbench.h"
#include "closing/forms/engine/blockrecord.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/forms/kit/formpages.h"

namespace {

constexpr int kNextPage = 100000;

class Blk022Test : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterDepreciationForms();
    RegisterAssetForms();
  }
  CBlk022& Variant(const char* code) {
    CBlk022& form = CreateAs<CBlk022>(kBlk022Type);
    form.UpdateHeader();
    form.SetVariantCode(0, code);
    return form;
  }
  template <class Form>
  Form& Plan(int type) {
    Form& form = CreateAs<Form>(type);
    form.UpdateHeader();
    return form;
  }
  // The register's assets of account 1220 for the list of the code, each with a tax base of 10 000.
  static std::string AssetDocument(int count, const char* code, const char* status = "AKTIV",
                                   const std::string& kind = "Inventarier") {
    std::string assets;
    for (int i = 1; i <= count; ++i) {
      const std::string number = std::to_string(100 + i);
      assets += "<TILLGÅNG TILLGÅNGSNUMMER='" + number + "' BENÄMNING='Väg " + number +
                "' AVSKRIVNINGSTYP='" + kind + "' ANSKAFFNINGSDATUM='2011-03-01' ANSKAFFNINGSPRIS='20000.00' "
                "TILLGÅNGSTATUS='" + status + "' FJOLMARSBILAGA='" + code +
                "' IBAVSKRIVNINGSUNDERLAG='9000.75' ÅRETSAVSKRIVNINGSUNDERLAG='1500' SKRIVAVTILLRESTVÄRDE='-500' "
                "SKATTEMÄSSIGTAVSKRIVNINGSUNDERLAG='15000' LIVSLÄNGDMÅNADER='60' IBVÄRDEMINSKNING='4000.00' "
                "ÅRETSAVSKRIVNING='2000.00' RESTVÄRDE='14000.00'>"
                "<KONTO TYP='Tillgångskonto' KONTONUMMER='1220'/><KONTO TYP='Värdeminskningskonto' "
                "KONTONUMMER='1229'/><KONTO TYP='Avskrivningskonto' KONTONUMMER='7832'/></TILLGÅNG>";
    }
    return "<ROOT><DOKUMENTTYP>TILLGÅNGSDATA</DOKUMENTTYP><FÖRETAG NAMN='Testab' "
           "TILLGÅNGSVÄRDETILLOCHMED='2011-12-31'><RÄKENSKAPSÅR ÅRETSSTART='2011-01-01' ÅRETSSLUT='2011-12-31'>" +
           assets + "</RÄKENSKAPSÅR></FÖRETAG></ROOT>";
  }
  static int ImportInto(CLockedRowForm& form, CImportTavix& importer, const std::string& document) {
    return ImportGroupInto(form, importer, document);
  }
  void Accounts() {
    AddAccount(1220, "Inventarier", "100000", "100000", 1220);
    AddAccount(1229, "Ack avskrivningar", "-20000", "-20000", 1229);
    AddAccount(7832, "Avskrivningar", "0", "0", 7832);
  }
};

// --- 022 ---

TEST_F(Blk022Test, ARowsTaxDepreciationFollowsTheShareOfTheYearHeld) {
  const struct Case {
    const char* label;
    const char* start;
    const char* end;
    const char* date;
    const char* rate;
    const char* before;
    const char* year;
    const char* book;
  } cases[] = {
      {"held all year", "2011-01-01", "2011-12-31", "2010-05-01", "", "", "3 750", "96 250"},
      {"acquired 1 July: 1 890.41 cut", "2011-01-01", "2011-12-31", "2011-07-01", "", "", "1 890", "98 110"},
      {"a leap year divides by 366", "2012-01-01", "2012-12-31", "2012-07-01", "", "", "1 885", "98 115"},
      {"capped by what is left", "2011-01-01", "2011-12-31", "2010-01-01", "10", "70000", "5 000", "25 000"},
      {"nothing left: 0, never negative", "2011-01-01", "2011-12-31", "2010-01-01", "10", "80000", "0", "25 000"},
      {"acquired after the year", "2011-01-01", "2011-12-31", "2012-02-01", "", "", "0", "100 000"},
      {"no date: the whole period", "2011-01-01", "2011-12-31", "", "", "", "3 750", "96 250"},
      {"18 months over 366 days", "2023-07-01", "2024-12-31", "", "", "", "5 635", "94 365"},
  };
  for (const Case& c : cases) {
    SetDates(c.start, c.end, "2010-12-31");
    CBlk022& form = Variant("022.A");
    EXPECT_EQ(Read(form, kPlanRate), "5,00") << c.label;
    if (*c.rate) {
      ASSERT_TRUE(Type(form, kPlanRate, c.rate)) << c.label;
    }
    if (*c.date) {
      ASSERT_TRUE(Type(form, kPlanDate, c.date)) << c.label;
    }
    ASSERT_TRUE(Type(form, kPlanCost, "100000")) << c.label;
    if (*c.before) {
      ASSERT_TRUE(Type(form, kPlanBefore, c.before)) << c.label;
    }
    EXPECT_EQ(Read(form, kBlk022Depreciable), "75 000") << c.label;
    EXPECT_FALSE(FieldEnabled(form, kBlk022Depreciable)) << c.label << ": A computes the depreciable amount";
    EXPECT_EQ(Read(form, kPlanYear), c.year) << c.label;
    EXPECT_EQ(Read(form, kPlanBook), c.book) << c.label;
    Delete(form);
  }
}

TEST_F(Blk022Test, TheCreationCodeChoosesTheVariant) {
  const struct Case {
    const char* code;
    Blk022Variant variant;
    const char* formCode;
    const char* rate;
    bool typedAmount;
    bool note;
    std::vector<std::string> codes;
  } cases[] = {
      {"022.A", kVariantA, "022.A", "5,00", false, false, {}},
      {"022.b", kVariantB, "022.B", "5,00", false, false, {}},
      {"022.C", kVariantC, "022.C", "0,00", true, false, {}},
      {"022.D", kVariantD, "022.D", "0,00", false, true, {"720", "721"}},
      {"022.X", kVariantD, "022.D", "0,00", false, true, {"720", "721"}},
      {"022", kVariantD, "022.D", "0,00", false, true, {"720", "721"}},
      {"022.E", kVariantE, "022.E", "10,00", true, false, {"740", "741"}},
      {"022.F", kVariantF, "022.F", "5,00", true, false, {"740", "741"}},
  };
  for (const Case& c : cases) {
    CBlk022& form = Variant(c.code);
    EXPECT_EQ(form.GetVariant(), c.variant) << c.code;
    EXPECT_EQ(std::string(form.GetFormCode()), c.formCode) << c.code;
    EXPECT_EQ(Read(form, kPlanRate), c.rate) << c.code;
    EXPECT_EQ(FieldEnabled(form, kBlk022Depreciable), c.typedAmount) << c.code;
    EXPECT_EQ(Read(form, kBlk022Note).empty(), !c.note) << c.code;
    ASSERT_TRUE(Type(form, kPlanDate, "2010-06-01"));
    ASSERT_TRUE(Type(form, kPlanCost, "1000"));
    ASSERT_TRUE(Type(form, kPlanDate + 1, "2011-06-01"));
    ASSERT_TRUE(Type(form, kPlanCost + 1, "300"));
    int count = -1;
    std::vector<CString> codes;
    std::vector<CNum2> amounts(2, CNum2(CNum(0)));
    form.GetSruAmounts(count, codes, amounts);
    EXPECT_EQ(count, int(c.codes.size())) << c.code;
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.end()), c.codes) << c.code;
    if (count) {
      EXPECT_EQ(amounts[0], Amount("1000")) << c.code;
      EXPECT_EQ(amounts[1], Amount("300")) << c.code;
    }
    Delete(form);
  }
}

TEST_F(Blk022Test, PagesCarryTheirSumsAndTheRateChangeReachesEveryPage) {
  AddAccount(1220, "Inventarier", "0");
  CBlk016& parent = CreateAs<CBlk016>(kBlk016Type);
  CBlk022& form = Variant("022.E");
  Link(form, parent);
  ASSERT_TRUE(Type(form, kPlanCost, "50000"));
  ASSERT_TRUE(Type(form, kPlanBefore, "10000"));
  ASSERT_TRUE(form.AddPage(false));
  EXPECT_EQ(Read(form, kNextPage + kPlanCost), "50 000") << "the carried row";
  EXPECT_FALSE(FieldEnabled(form, kNextPage + kPlanUnlock)) << "only the first page's box is ticked";
  EXPECT_FALSE(FieldEnabled(form, kNextPage + kPlanCost));
  ASSERT_TRUE(Type(form, kNextPage + kPlanCost + 1, "20000"));
  EXPECT_EQ(Read(form, kNextPage + kPlanYear + 1), "2 000");
  EXPECT_EQ(Read(form, kNextPage + kPlanYearSum), "7 000");
  ASSERT_TRUE(Type(form, kPlanRate, "20"));
  EXPECT_EQ(Read(form, kNextPage + kPlanRate), "20,00");
  EXPECT_EQ(Read(form, kNextPage + kPlanYear + 1), "4 000") << "every page computed again";
  EXPECT_EQ(Read(form, kNextPage + kPlanYearSum), "14 000");
  EXPECT_EQ(Read(parent, CBlk016::kPlannedDepreciation), "14 000,00");
  EXPECT_EQ(Read(parent, CBlk016::kOpeningDepreciation), "10 000,00");
  CNum2 other;
  form.GetSubAppendixTotal(kBlk016Type, 1000, other);
  EXPECT_TRUE(other.IsNull());
  EXPECT_EQ(form.GetAssetAccount(), 0);
  ASSERT_TRUE(Type(form, kPlanAssetAccount, "1220"));
  EXPECT_EQ(form.GetAssetAccount(), 1220);
}

TEST_F(Blk022Test, AnImportAddsPagesLocksAndNeverFillsACarriedRow) {
  Accounts();
  const struct Case {
    const char* code;
    const char* depreciable;
  } cases[] = {{"022.A", "15 000"}, {"022.E", "11 000"}};
  for (const Case& c : cases) {
    CBlk022& form = Variant(c.code);
    CImportTavix importer;
    EXPECT_EQ(ImportInto(form, importer, AssetDocument(30, c.code)), -1) << c.code;
    EXPECT_EQ(form.GetPageCount(), 2) << c.code;
    EXPECT_EQ(Read(form, kBlk022Depreciable), c.depreciable) << c.code << ": whole numbers with their sign";
    EXPECT_EQ(Read(form, kPlanDate), "2011-03-01") << c.code;
    EXPECT_EQ(Read(form, kPlanYear), "2 000") << c.code;
    EXPECT_EQ(Read(form, kPlanAccumulated), "6 000") << c.code;
    EXPECT_EQ(Read(form, kPlanBook), "14 000") << c.code;
    EXPECT_EQ(Read(form, kNextPage + kPlanDate), "") << c.code << ": the carried row took no asset";
    EXPECT_EQ(Read(form, kNextPage + kPlanCost + 3), "20 000") << c.code;
    EXPECT_EQ(Read(form, kNextPage + kPlanCost + 4), "") << c.code;
    EXPECT_EQ(Read(form, kNextPage + kPlanAccumulatedAccount), "1229") << c.code;
    EXPECT_EQ(Read(form, kImportNoticeField), "Bilagan är uppdaterad från Zelko Tessmo") << c.code;
    EXPECT_TRUE(FieldEnabled(form, kPlanAccumulated)) << c.code << ": typed while imported";
    EXPECT_EQ(form.FindField(kPlanUnlock)->state, CIDOTabEntry::kHidden) << c.code << ": no unlock box";
    Answer(1);
    const size_t askedBefore = Asked().size();
    ASSERT_TRUE(Type(form, kPlanCost + 1, "30000")) << c.code;
    ASSERT_TRUE(Type(form, kPlanCost + 2, "30000")) << c.code;
    EXPECT_EQ(Asked().size() - askedBefore, 1u) << c.code << ": asked once";
    EXPECT_FALSE(form.IsImportLocked()) << c.code;
    EXPECT_EQ(Read(form, kNextPage + kImportLockField), "0") << c.code;
    EXPECT_FALSE(FieldEnabled(form, kPlanAccumulated)) << c.code << ": computed again";
    Delete(form);
  }
  CBlk022& variantD = Variant("022.D");
  CImportTavix importer;
  importer.sourceIsText = true;
  ASSERT_TRUE(importer.ReadDocument(CString(AssetDocument(1, "022.A"))));
  int position = 0;
  variantD.TakeImportRecords(*importer.GetGroups()[0], importer, position);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(Read(variantD, kPlanCost), "") << "variant D has no list";
}

TEST_F(Blk022Test, ItsRecordKeepsTheVariantAndAnOlderFileGetsTheNote) {
  CBlk022& form = Variant("022.D");
  ASSERT_TRUE(Type(form, kPlanCost, "1000"));
  const std::string newest = SaveRecord(form);
  // The variant, the share, the days and the two dates follow the appendix's part.
  const std::string tail = std::string("\x01\x00\x00\x00", 4) + std::string("\x06\x00" "100.00\0", 9) +
                           std::string("\x03\x00" "365\0", 6) + std::string("\x08\x00" "20110101\0", 11) +
                           std::string("\x08\x00" "20111231\0", 11);
  ASSERT_GE(newest.size(), tail.size());
  EXPECT_EQ(newest.substr(newest.size() - tail.size()), tail);
  for (const int version : {int(kNewestFileVersion), 40}) {
    int loaded = 0;
    auto& read = dynamic_cast<CBlk022&>(LoadRecord(kBlk022Type, RecordOfVersion(newest, version), version, loaded));
    EXPECT_EQ(loaded, 1) << version;
    EXPECT_EQ(read.GetVariant(), kVariantD) << version;
    EXPECT_EQ(std::string(read.GetFormCode()), "022.D") << version;
    EXPECT_EQ(Read(read, kPlanCost), "1 000") << version;
    EXPECT_EQ(read.FiscalYearDays().GetValue(), 365) << version;
  }
  form.SetFieldText(kBlk022Note, "", 1);
  int loaded = 0;
  auto& version40 = dynamic_cast<CBlk022&>(LoadRecord(kBlk022Type, RecordOfVersion(SaveRecord(form), 40), 40, loaded));
  EXPECT_FALSE(Read(version40, kBlk022Note).empty()) << "the note is set for a file without it";
}

TEST_F(Blk022Test, ANewYearMovesTheAccumulationBeforeTheYear) {
  CBlk022& form = Variant("022.A");
  ASSERT_TRUE(Type(form, kPlanCost, "100000"));
  EXPECT_EQ(Read(form, kPlanAccumulated), "3 750");
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  EXPECT_EQ(Read(form, kPlanBefore), "3 750");
  EXPECT_EQ(Read(form, kPlanYear), "3 750") << "computed again over the new year";
  EXPECT_EQ(Read(form, kPlanAccumulated), "7 500");
}

// --- 022DPlan ---

TEST_F(Blk022Test, APlanPerAssetDepreciatesByItsUnitOverThePartOfTheYearHeld) {
  const struct Case {
    const char* label;
    int unit;
    const char* value;
    const char* date;
    const char* before;
    const char* year;
  } cases[] = {
      {"5 years", kPlanYears, "5", "2010-01-01", "", "20 000"},
      {"60 months", kPlanMonths, "60", "2010-01-01", "", "20 000"},
      {"20 %", kPlanPercent, "20", "2010-01-01", "", "20 000"},
      {"1 October, 92 days", kPlanYears, "5", "2011-10-01", "", "5 041"},
      {"a life of 0", kPlanYears, "0", "2010-01-01", "", ""},
      {"95 000 before", kPlanYears, "5", "2010-01-01", "95000", "5 000"},
      {"100 000 before", kPlanYears, "5", "2010-01-01", "100000", "0"},
  };
  for (const Case& c : cases) {
    CBlk022DPlan& form = Plan<CBlk022DPlan>(kBlk022DPlanType);
    EXPECT_EQ(Read(form, kPlanPercent), "J") << c.label << ": a new form counts in per cent";
    if (c.unit != kPlanPercent) {
      ASSERT_TRUE(Type(form, c.unit, "J")) << c.label;
    }
    EXPECT_EQ(form.ChosenUnit(), c.unit) << c.label;
    ASSERT_TRUE(Type(form, kPlanDate, c.date)) << c.label;
    ASSERT_TRUE(Type(form, kPlanCost, "100000")) << c.label;
    ASSERT_TRUE(Type(form, kPlanUnit, c.value)) << c.label;
    if (*c.before) {
      ASSERT_TRUE(Type(form, kPlanBefore, c.before)) << c.label;
    }
    EXPECT_EQ(Read(form, kDPlanDepreciable), "100 000") << c.label;
    EXPECT_EQ(Read(form, kPlanYear), c.year) << c.label;
    EXPECT_TRUE(form.GetRowInfo().IsRowUsed(0)) << c.label << ": a typed row is kept from the import";
    Delete(form);
  }
}

TEST_F(Blk022Test, TheUnitIsOneChoiceOnEveryPageWithItsHeadings) {
  CBlk022DPlan& form = Plan<CBlk022DPlan>(kBlk022DPlanType);
  ASSERT_TRUE(Type(form, kPlanCost, "100000"));
  ASSERT_TRUE(Type(form, kPlanUnit, "20"));
  ASSERT_TRUE(form.AddPage(false));
  ASSERT_TRUE(Type(form, kNextPage + kPlanCost + 1, "50000"));
  ASSERT_TRUE(Type(form, kNextPage + kPlanUnit + 1, "20"));
  EXPECT_EQ(Read(form, kNextPage + kPlanDescription), "TRANSPORTSUMMA");
  const struct Case {
    int box;
    const char* ticked;
    int chosen;
    const char* heading;
    const char* year;
  } cases[] = {
      {kPlanYears, "J", kPlanYears, "år", "5 000"},
      {kPlanMonths, "J", kPlanMonths, "mån.", "60 000"},
      {kPlanMonths, "N", kPlanPercent, "år", "20 000"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Type(form, c.box, c.ticked));
    EXPECT_EQ(form.ChosenUnit(), c.chosen) << c.box << c.ticked;
    for (const int page : {0, kNextPage}) {
      EXPECT_EQ(Read(form, page + kPlanHeading3), c.heading) << c.box << c.ticked << " page " << page;
      EXPECT_EQ(Read(form, page + kPlanYears), c.chosen == kPlanYears ? "J" : "N") << c.box << c.ticked;
    }
    EXPECT_EQ(Read(form, kPlanYear), c.year) << c.box << c.ticked;
  }
  EXPECT_EQ(Read(form, kPlanHeading1), "Avskr.");
  EXPECT_EQ(Read(form, kNextPage + kPlanYear + 1), "10 000");
  EXPECT_EQ(Read(form, kNextPage + kPlanYear), "20 000") << "the carried row";
}

TEST_F(Blk022Test, APlanPerAssetGivesItsTotalsAndTaxReturnAmounts) {
  CBlk016& parent = CreateAs<CBlk016>(kBlk016Type);
  CBlk040& excess = CreateAs<CBlk040>(kBlk040Type);
  CBlk022DPlan& form = Plan<CBlk022DPlan>(kBlk022DPlanType);
  Link(form, excess);
  ASSERT_TRUE(Type(form, kPlanDate, "2010-01-01"));
  ASSERT_TRUE(Type(form, kPlanCost, "10000"));
  ASSERT_TRUE(Type(form, kPlanUnit, "20"));
  EXPECT_EQ(Read(form, kPlanBookSum), "8 000");
  ASSERT_TRUE(Type(form, kPlanBefore, "200"));
  EXPECT_EQ(Read(form, kPlanBookSum), "7 800");
  EXPECT_EQ(Read(excess, CBlk040::kLowestTaxValue), "7 800,00") << "040 takes the book value";
  CNum2 keys[3];
  form.GetSubAppendixTotal(kBlk016Type, CBlk016::kOpeningDepreciation, keys[0]);
  form.GetSubAppendixTotal(kBlk016Type, CBlk016::kPlannedDepreciation, keys[1]);
  form.GetSubAppendixTotal(kBlk040Type, 1000, keys[2]);
  EXPECT_EQ(keys[0], Amount("200"));
  EXPECT_EQ(keys[1], Amount("2000"));
  EXPECT_TRUE(keys[2].IsNull());
  (void)parent;
  const struct Case {
    int32_t base;
    std::vector<std::string> codes;
  } cases[] = {{1110, {"720", "721", "725", "724", "726"}}, {1220, {}}};
  for (const Case& c : cases) {
    AddAccount(1250, "Konto", "0", "0", c.base);
    ASSERT_TRUE(Type(form, kPlanAssetAccount, "1250"));
    int count = -1;
    std::vector<CString> codes;
    std::vector<CNum2> amounts(5, CNum2(CNum(0)));
    form.GetSruAmounts(count, codes, amounts);
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.end()), c.codes) << c.base;
    EXPECT_EQ(count, int(c.codes.size())) << c.base;
    EXPECT_EQ(amounts[0], Amount("10000")) << c.base;
    if (count) {
      EXPECT_EQ(amounts[2], Amount("200"));
      EXPECT_EQ(amounts[3], Amount("2000"));
      EXPECT_EQ(amounts[4], Amount("7800"));
    }
  }
}

TEST_F(Blk022Test, AChangedFiscalYearReachesThePlanPerAssetAtOnce) {
  CBlk022DPlan& form = Plan<CBlk022DPlan>(kBlk022DPlanType);
  ASSERT_TRUE(Type(form, kPlanCost, "100000"));
  ASSERT_TRUE(Type(form, kPlanUnit, "20"));
  EXPECT_EQ(Read(form, kPlanYear), "20 000");
  SetDates("2011-07-01", "2011-12-31", "2011-06-30");
  form.UpdateHeader();
  EXPECT_EQ(form.FiscalYearDays().GetValue(), 184);
  EXPECT_EQ(Read(form, kPlanYear), "10 082") << "184 of 365 days, without reopening the closing";
}

TEST_F(Blk022Test, AnImportedAssetBringsItsLifeInMonthsAndItsName) {
  Accounts();
  CBlk022DPlan& form = Plan<CBlk022DPlan>(kBlk022DPlanType);
  CImportTavix importer;
  EXPECT_EQ(ImportInto(form, importer, AssetDocument(2, "", "SÅLD", "Byggnader")), -1);
  EXPECT_EQ(form.ChosenUnit(), kPlanMonths);
  EXPECT_EQ(Read(form, kPlanHeading3), "mån.");
  const Fields shown = {{kPlanDescription, "101 Väg 101"}, {kPlanUnit, "60,00"}, {kDPlanDepreciable, "11 000"},
                        {kPlanCost, ""},   {kPlanYear, "2 000"},   {kPlanAccumulated, ""},
                        {kPlanAssetAccount, "1220"}};
  ExpectShown(form, shown, "a sold asset");
}

// --- 022Plan ---

TEST_F(Blk022Test, APlanOverTheFiscalYearScalesByTheYearsLength) {
  const struct Case {
    const char* start;
    const char* end;
    const char* year;
  } cases[] = {
      {"2023-07-01", "2024-12-31", "30 054"},
      {"2024-01-01", "2024-06-30", "9 945"},
      {"2024-01-01", "2024-12-31", "20 000"},
      {"", "", "20 000"},
  };
  for (const Case& c : cases) {
    SetDates(c.start, c.end, "");
    CBlk022Plan& form = Plan<CBlk022Plan>(kBlk022PlanType);
    ASSERT_TRUE(Type(form, kPlanYears, "J"));
    ASSERT_TRUE(Type(form, kPlanDate, "2024-06-30"));
    ASSERT_TRUE(Type(form, kPlanCost, "100000"));
    ASSERT_TRUE(Type(form, kPlanUnit, "5"));
    EXPECT_EQ(Read(form, kPlanYear), c.year) << c.start;
    EXPECT_EQ(Read(form, kPlanUnusedSum), "") << c.start;
    Delete(form);
  }
  CBlk022Plan& form = Plan<CBlk022Plan>(kBlk022PlanType);
  ASSERT_TRUE(TypeAll(form, {{kPlanCost, "100000"}, {kPlanUnit, "20"}}));
  // A lone change of the depreciable amount or of what was depreciated before recomputes the year at once.
  const struct Change {
    int field;
    const char* text;
    const char* year;
  } changes[] = {{kPlanDepreciable, "50000", "10 000"}, {kPlanBefore, "45000", "5 000"},
                 {kPlanDepreciable, "200000", "20 000"}};
  for (const Change& change : changes) {
    ASSERT_TRUE(Type(form, change.field, change.text));
    EXPECT_EQ(Read(form, kPlanYear), change.year) << change.field << " " << change.text;
  }
  EXPECT_EQ(Read(form, kPlanDepreciable), "100 000") << "never above the acquisition value";
  const Fields typed = {{kPlanDate, "20240630"}, {kPlanDate + 1, "okänt"}};
  ASSERT_TRUE(TypeAll(form, typed));
  ExpectShown(form, {{kPlanDate, "2024-06-30"}, {kPlanDate + 1, "okänt"}}, "dates as text");
}

TEST_F(Blk022Test, APlanOverTheYearGivesOnly016ItsTotals) {
  CBlk022Plan& form = Plan<CBlk022Plan>(kBlk022PlanType);
  ASSERT_TRUE(Type(form, kPlanCost, "10000"));
  ASSERT_TRUE(Type(form, kPlanUnit, "10"));
  ASSERT_TRUE(Type(form, kPlanBefore, "500"));
  const struct Case {
    int type;
    int key;
    const char* shown;
  } cases[] = {{kBlk016Type, CBlk016::kOpeningDepreciation, "500,00"},
               {kBlk016Type, CBlk016::kPlannedDepreciation, "1 000,00"},
               {kBlk016Type, 1000, ""},
               {kBlk040Type, CBlk040::kLowestTaxValue, "7,00"}};
  for (const Case& c : cases) {
    CNum2 amount = Amount("7");
    form.GetSubAppendixTotal(c.type, c.key, amount);
    EXPECT_EQ(std::string(amount.IsNull() ? "" : amount.GetText(0, ',', ' ')), c.shown) << c.key;
  }
}

TEST_F(Blk022Test, OlderPlansOverTheYearAreConvertedAfterLoading) {
  CBlk022Plan& form = Plan<CBlk022Plan>(kBlk022PlanType);
  ASSERT_TRUE(form.AddPage(false));
  ASSERT_TRUE(form.SetFieldText(kPlanRate, "20", 1));
  ASSERT_TRUE(form.SetFieldText(kPlanCost, "100000", 1));
  ASSERT_TRUE(form.SetFieldText(kNextPage + kPlanCost + 2, "50000", 1));
  ASSERT_TRUE(form.SetFieldText(kPlanDepreciable, "", 1));
  ASSERT_TRUE(form.SetFieldText(kPlanUnit, "", 1));
  ASSERT_TRUE(form.SetFieldText(kNextPage + kPlanDepreciable + 2, "", 1));
  ASSERT_TRUE(form.SetFieldText(kNextPage + kPlanUnit + 2, "", 1));
  const std::string newest = SaveRecord(form);
  const struct Case {
    int version;
    const char* unit;
    const char* page2Depreciable;
    const char* page2Year;
  } cases[] = {{36, "20,00", "50 000", ""}, {48, "", "50 000", ""}, {49, "", "", ""}};
  for (const Case& c : cases) {
    int loaded = 0;
    auto& read = dynamic_cast<CBlk022Plan&>(LoadRecord(kBlk022PlanType, RecordOfVersion(newest, c.version),
                                                       c.version, loaded));
    loadingFileVersion = c.version;
    read.UpgradeOldData();
    loadingFileVersion = -1;
    EXPECT_EQ(Read(read, kPlanUnit), c.unit) << c.version;
    EXPECT_EQ(Read(read, kPlanUnit + 1), "") << c.version << ": an empty row stays empty";
    EXPECT_EQ(Read(read, kPlanYear), c.version == 36 ? "20 000" : "") << c.version;
    EXPECT_EQ(Read(read, kNextPage + kPlanDepreciable + 2), c.page2Depreciable) << c.version;
  }
}

// --- all three ---

TEST_F(Blk022Test, TheFormsKeepTheirValuesFindingsAndPages) {
  Accounts();
  const struct Case {
    int type;
    const char* code;
    int layout;
    int32_t depreciable;
    std::vector<std::string> findings;
  } cases[] = {
      {kBlk022Type, "022.E", 1, kBlk022Depreciable, {"21|B1 . Differens 10 000,00|0"}},
      {kBlk022DPlanType, "022DPlan", 1, kDPlanDepreciable, {"21|B1 . Differens 10 000,00|0"}},
      {kBlk022PlanType, "022Plan", 1, kPlanDepreciable, {"21|B1 . Differens 10 000,00|0"}},
  };
  for (const Case& c : cases) {
    CBlkData2& form = dynamic_cast<CBlkData2&>(Create(c.type));
    form.UpdateHeader();
    form.SetVariantCode(0, c.code);
    const Fields typed = {{kPlanAssetAccount, "1220"}, {kPlanAccumulatedAccount, "1229"},
                          {kPlanDepreciationAccount, "7832"}, {kPlanDate, "2010-01-01"},
                          {kPlanCost, "100000"}, {c.depreciable, "100000"}, {kPlanUnit, "10"}, {kPlanRate, "10"}};
    for (const auto& [id, text] : typed)
      if (form.FindField(id)) {
        ASSERT_TRUE(Type(form, id, text)) << c.code << " " << id;
      }
    EXPECT_EQ(Read(form, kPlanYear), "10 000") << c.code;
    EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"1229 D 10000.00", "7832 D 10000.00"})) << c.code;
    PutInTree(form, "B1");
    EXPECT_EQ(ClosingCheckRows(), c.findings) << c.code;
    form.OnFieldFocus(kNextPage + kPlanAccumulatedAccount);
    EXPECT_EQ(services.trackedAccounts.back(), 1229) << c.code;
    const CFormPagePicture page(form, 1, std::string("blk") + c.code + "_page1.png");
    ASSERT_TRUE(page.Written()) << c.code;
    for (const int id : {int(kPlanAssetAccount), int(kPlanCost), int(kPlanYear), int(kPlanBookSum), int(kPlanUnlockLabel)})
      EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 10) << c.code << " field " << id;
    EXPECT_TRUE(PrintFormPageToPdf(form, 1, std::string("blk") + c.code + "_page1.pdf")) << c.code;
    Delete(form);
  }
  CBlk022Plan& plan = Plan<CBlk022Plan>(kBlk022PlanType);
  ASSERT_TRUE(Type(plan, kPlanDescription, "Grävmaskin"));
  ASSERT_TRUE(Type(plan, kPlanCost, "40000"));
  ASSERT_TRUE(Type(plan, kPlanUnit, "25"));
  ASSERT_TRUE(plan.AddPage(false));
  ReopenClosing();
  auto* read = dynamic_cast<CBlk022Plan*>(First(kBlk022PlanType));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetPageCount(), 2);
  ExpectShown(*read, {{kPlanDescription, "Grävmaskin"}, {kPlanYear, "10 000"}, {kNextPage + kPlanCost, "40 000"}},
              "reopened");
}

}  // namespace

namespace {

// The plans compute every row again as they load, so only 022 keeps a sample in every field as it was.
TEST_F(Blk022Test, EveryFieldOf022ComesBackThroughTheRecord) {
  AddAccount(1930, "Företagskonto", "0");  // the sample account typed into every account field
  ExpectFormConformance(kBlk022Type);
}

TEST_F(Blk022Test, TheFormsComeBackFromTheClosingFile) {
  CBlk022& tax = Variant("022.F");
  CBlk022DPlan& perAsset = Plan<CBlk022DPlan>(kBlk022DPlanType);
  const Fields typed = {{kPlanDate, "2010-05-01"}, {kPlanCost, "40000"}, {kPlanBefore, "4000"}};
  ASSERT_TRUE(TypeAll(tax, typed));
  ASSERT_TRUE(TypeAll(perAsset, typed));
  ASSERT_TRUE(Type(perAsset, kPlanMonths, "J"));
  ASSERT_TRUE(Type(perAsset, kPlanUnit, "48"));
  ASSERT_TRUE(Type(perAsset, kPlanDescription, "Lastbil"));
  ReopenClosing();
  auto* taxRead = dynamic_cast<CBlk022*>(First(kBlk022Type));
  auto* perAssetRead = dynamic_cast<CBlk022DPlan*>(First(kBlk022DPlanType));
  ASSERT_NE(taxRead, nullptr);
  ASSERT_NE(perAssetRead, nullptr);
  EXPECT_EQ(taxRead->GetVariant(), kVariantF);
  ExpectShown(*taxRead, {{kPlanDate, "2010-05-01"}, {kPlanCost, "40 000"}, {kPlanRate, "5,00"}, {kPlanYear, "2 000"},
                         {kPlanAccumulated, "6 000"}},
              "022.F reopened");
  EXPECT_EQ(perAssetRead->ChosenUnit(), kPlanMonths);
  ExpectShown(*perAssetRead, {{kPlanDescription, "Lastbil"}, {kPlanUnit, "48,00"}, {kPlanYear, "10 000"},
                              {kPlanHeading3, "mån."}},
              "022DPlan reopened");
}

}  // namespace
