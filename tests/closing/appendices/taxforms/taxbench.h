#pragma once
// The tax forms' bench: the room's forms registered, and one test form that stands in, under the types the test
// names, for the tax forms not built yet (060, 064, 064HB, 072, 073, 110, 117, 119, 121 to 123, 126, 128, and 074
// where 015 is tested alone). It binds the fields that the tax forms read of each other, counts its calculations
// and openings, sends a total to 015 as 072 and 073 do and to 074 as each of its sources does, and keeps the loss
// carried forward as 060 and 074 do: a change of 3510 not from the synchronisation starts one (074 negated).

#include <string>
#include <vector>

#include "closing/appendices/taxforms/blk015.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/appendices/taxforms/losscarryforward.h"
#include "closing/appendices/taxforms/taxforms.h"
#include "tests/closing/appendices/bench/appendixbench.h"

class CTaxTestForm : public CBlkData2, public IForm015Sender, public ITaxComputationSource {
  DECLARE_DYNCREATE(CTaxTestForm)

 public:
  CTaxTestForm();
  void Calculate(int group, int fieldId) override;
  int OpenWindow(int /*visible*/) override {
    ++openings;
    return 1;
  }
  void SendToForm015(CBlk015& form, bool recalculate) override;
  void SendToTaxComputation(CBlk074& form, bool recalculate) override;
  void SendYieldTaxToTaxComputation(CBlk074& form, bool recalculate) override;

  CBlkNum0E loss;             // 3510 of 060 and 074
  CBlkNum2E oldLoss;          // 10190 of 064
  CBlkNum2E otherAdjustments; // 10193 of 064 and 064HB
  CBlkNum2E standardIncome;   // 1320 of 110
  CNum2 total;                // what 072 and 073 send to 015, and every source to 074 (072 negated)
  CNum2 yieldTax;             // what 117 and 119 send as their yield tax
  std::vector<bool> accepted;  // the answers of 074 to the payroll and yield taxes sent
  std::vector<std::string> calculations;  // "<group> <field>"
  int openings = 0;
  int sends = 0;
};

// The test form under the types while it lives; the types go back to what they had.
class CTaxTestTypes {
 public:
  explicit CTaxTestTypes(std::vector<int> types);
  ~CTaxTestTypes();
  CTaxTestTypes(const CTaxTestTypes&) = delete;
  CTaxTestTypes& operator=(const CTaxTestTypes&) = delete;

 private:
  std::vector<std::pair<int, const CRuntimeClass*>> previous_;
};

class TaxBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterTaxForms();
  }
  CTaxTestForm& CreateTest(int type) { return CreateAs<CTaxTestForm>(type); }
  // A new 015, as "Skapa ny bilaga" makes it, with the loss typed in.
  CBlk015& NewForm015WithLoss(const char* loss) {
    auto& form = CreateAs<CBlk015>(kTypeBlk015);
    form.FetchExternalValues();
    EXPECT_TRUE(Type(form, CBlk015::kLossCarryForward, loss));
    return form;
  }
  // Focus on each field shows these accounts in the trace window, in order (none: nothing shown).
  struct CFocusCase {
    int field;
    std::vector<int32_t> shown;
  };
  void ExpectFocusTraces(CBlkData& form, const std::vector<CFocusCase>& cases) {
    for (const CFocusCase& c : cases) {
      services.trackedAccounts.clear();
      form.OnFieldFocus(c.field);
      EXPECT_EQ(services.trackedAccounts, c.shown) << "field " << c.field;
    }
  }
  static void ExpectShown(CBlkData& form, const std::vector<std::pair<int, const char*>>& shown,
                          const char* label = "") {
    for (const auto& [id, text] : shown) EXPECT_EQ(Read(form, id), text) << label << ", field " << id;
  }
};
