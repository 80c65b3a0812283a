// The SIE exports as the menu runs them: nothing to export, a transaction being edited, an order that cannot go, a
// read-only closing, the marking question, and the export record written only after a file was.

#include "windows/exchange/commands/sieexport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "closing/transactions/transhanterare.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/filedialogscript.h"
#include "tests/support/fulldisk.h"
#include "tests/support/transactionfixtures.h"

namespace {

class SieExportTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    closing.loadedState = 1;
    closing.fiscalYearStart = CPDate(2010, 1, 1);
    closing.periodEnd = CPDate(2010, 12, 31);
    GetCurrentCompanyData().signature = "EVA";
    GetCurrentCompanyData().dataFolder = "C:\\Data\\5566778899\\2010\\";
    tree.MakeFolder("Ut");
    AddDepreciationTransaction();
  }
  void TearDown() override {
    SetVoucherExportChecks({});
    GetTransHanterare().Clear();
    AppTest::TearDown();
  }
  // The next file dialog is answered with the path (empty: Cancel); its proposal is kept.
  void AnswerFileDialog(const std::string& path) { QueueFileDialogAnswer(script, driver, path, &proposed); }
  void AnswerBox(int button) { QueueBoxAnswer(script, driver, asked, button); }
  std::string Stamp() const {
    return std::string(closing.statusTexts[kStatusSieExportDate].GetString().c_str()) + "/" +
           closing.statusTexts[kStatusSieExportDate + 1].GetString().c_str();
  }
  int Exported() const { return GetTransHanterare().GetAt(0)->Status; }

  CBokfData closing;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
  std::string proposed;
};

TEST_F(SieExportTest, VouchersAreWrittenMarkedOnConsentAndRecorded) {
  AnswerFileDialog("C:\\Ut\\order");
  AnswerBox(1);  // mark them exported: Ja
  AnswerBox(1);
  ExportSie(nullptr, true);
  EXPECT_EQ(proposed, "BokOrder.si");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Ska bokföringsorder markeras som exporterade?");
  EXPECT_EQ(asked[1], "Export av Bokföringsorder är klar.");
  EXPECT_NE(ReadHost("Ut/order.si").find("#VER"), std::string::npos) << "a typed name gets the kind's extension";
  EXPECT_NE(Exported(), kTransNotExported);
  EXPECT_EQ(Stamp(), CPDate::Today().GetTextFullYear('-').str() + "/EVA");
  EXPECT_TRUE(closing.IsModified());

  // Everything exported: the next export stops at once.
  asked.clear();
  AnswerBox(1);
  ExportSie(nullptr, true);
  EXPECT_EQ(asked, std::vector<std::string>{"Det finns inga transaktioner att exportera. Exporten avbryts."});
}

TEST_F(SieExportTest, NoRecordWithoutAFileAndNoMarkOnNo) {
  struct Case {
    const char* what;
    const char* path;
    int markAnswer;
    std::vector<std::string> asked;
    bool recorded;
  } cases[] = {
      {"cancelled", "", 0, {}, false},
      {"a full disk", "C:\\Ut\\order.si", 0, {"Exportfil kunde ej skrivas ut p g a full disk."}, false},
      {"Nej to the marking", "C:\\Ut\\order.si", 2,
       {"Ska bokföringsorder markeras som exporterade?", "Export av Bokföringsorder är klar."}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closing.statusTexts[kStatusSieExportDate] = "";
    closing.SetModified(false);
    asked.clear();
    AnswerFileDialog(c.path);
    for (size_t i = 0; i < c.asked.size(); ++i) AnswerBox(c.markAnswer && i == 0 ? c.markAnswer : 1);
    {
      std::optional<CFullDisk> full;
      if (std::string(c.what) == "a full disk") full.emplace(16);
      ExportSie(nullptr, true);
    }
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(Exported(), kTransNotExported);
    EXPECT_EQ(!closing.statusTexts[kStatusSieExportDate].IsEmpty(), c.recorded);
    EXPECT_EQ(closing.IsModified(), c.recorded);
    EXPECT_EQ(tree.Exists("Ut/order.si"), c.recorded) << "no part of a failed file is left";
  }
}

TEST_F(SieExportTest, AReadOnlyClosingIsNeitherMarkedNorChanged) {
  state.live.writeAccess = 0;
  AnswerBox(1);  // export all the same: Ja
  AnswerFileDialog("C:\\Ut\\order.si");
  AnswerBox(1);
  ExportSie(nullptr, true);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].rfind("Fjolmaret är skrivskyddat.", 0), 0u);
  EXPECT_EQ(asked[1], "Export av Bokföringsorder är klar.");
  EXPECT_FALSE(ReadHost("Ut/order.si").empty());
  EXPECT_EQ(Exported(), kTransNotExported);
  EXPECT_TRUE(closing.statusTexts[kStatusSieExportDate].IsEmpty());
  EXPECT_FALSE(closing.IsModified());
}

TEST_F(SieExportTest, ATransactionBeingEditedStopsBothExportsFirst) {
  CVoucherExportChecks checks;
  checks.transactionBeingEdited = [] { return true; };
  SetVoucherExportChecks(checks);
  AnswerBox(1);
  ExportSie(nullptr, true);
  EXPECT_EQ(asked,
            std::vector<std::string>{"Du måste avsluta ändringen i aktuell fjolmarstransaktion innan export kan göras"});
  EXPECT_FALSE(script.StepsLeft());
}

// An order that a reader would refuse is refused with its message before anything is asked: neither the question
// about unbalanced transactions nor the read-only question nor the file dialog comes, and nothing is written.
TEST_F(SieExportTest, AnOrderThatDoesNotBalanceIsRefusedBeforeAnyQuestion) {
  const struct {
    const char* what;
    bool oneRow;
    bool readOnly;
  } cases[] = {{"rows that differ", false, false}, {"a single row", true, false}, {"read-only", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CTrans& transaction = *GetTransHanterare().GetAt(0);
    transaction.Rows[1].Kredit = CNum2(CNum(1000));
    if (c.oneRow) transaction.Rows.resize(1);
    state.live.writeAccess = c.readOnly ? 0 : 1;
    asked.clear();
    AnswerBox(1);
    ExportSie(nullptr, true);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("Bokslutstransaktion ", 0), 0u) << asked[0];
    EXPECT_NE(asked[0].find("balanserar inte (differens "), std::string::npos) << asked[0];
    EXPECT_NE(asked[0].find("och kan inte exporteras."), std::string::npos) << asked[0];
    EXPECT_FALSE(script.StepsLeft()) << "no file dialog";
    EXPECT_FALSE(tree.Exists("Ut/order.si"));
    EXPECT_EQ(Exported(), kTransNotExported);
    EXPECT_TRUE(closing.statusTexts[kStatusSieExportDate].IsEmpty());
    GetTransHanterare().Clear();
    AddDepreciationTransaction();
  }
}

// A transaction that does not balance but was exported before stops no export: the question is asked, and going on
// writes the orders that can go.
TEST_F(SieExportTest, AnUnbalancedTransactionAlreadyExportedAsksWhetherToGoOn) {
  CTrans& old = AddDepreciationTransaction();
  old.Rows[1].Kredit = CNum2(CNum(1000));
  old.Status = kTransExported;
  const struct {
    int answer;
    bool goesOn;
  } cases[] = {{1, true}, {2, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    asked.clear();
    std::remove(tree.Host("Ut/order.si").c_str());
    AnswerBox(c.answer);
    if (c.goesOn) {
      AnswerFileDialog("C:\\Ut\\order.si");
      AnswerBox(2);  // not marked, so that the next round finds the order again
      AnswerBox(1);
    }
    ExportSie(nullptr, true);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], "Det finns någon transaktion som inte balanserar. Fortsätt med exporten ändå?");
    if (c.goesOn) {
      EXPECT_EQ(asked.back(), "Export av Bokföringsorder är klar.");
      const std::string file = ReadHost("Ut/order.si");
      ASSERT_NE(file.find("#VER "), std::string::npos);
      EXPECT_EQ(file.find("#VER "), file.rfind("#VER ")) << "the order that can go, alone";
    }
    EXPECT_EQ(tree.Exists("Ut/order.si"), c.goesOn);
    EXPECT_FALSE(script.StepsLeft());
  }
}

TEST_F(SieExportTest, TheBalancesAskNothingAndRecordNothing) {
  state.live.writeAccess = 0;
  AnswerFileDialog("C:\\Ut\\saldon");
  AnswerBox(1);
  ExportSie(nullptr, false);
  EXPECT_EQ(proposed, "Fjolmar.se");
  EXPECT_EQ(asked, std::vector<std::string>{"Export av SIE, kontoplan med saldo är klar."});
  EXPECT_NE(ReadHost("Ut/saldon.se").find("#SIETYP 1"), std::string::npos);
  EXPECT_TRUE(closing.statusTexts[kStatusSieExportDate].IsEmpty());
}

}  // namespace
