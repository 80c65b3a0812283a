#pragma once
// The stock room's bench: the appendix bench with the room's forms and the project calculation they list, and the
// checks every form of the room passes: its fields kept through its record, its catalog class, the lint of its
// body page, and that page drawn with the filled fields showing and printed.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "closing/appendices/computing/computingform.h"
#include "closing/appendices/stock/stockforms.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/kit/formpages.h"

class StockBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterStockForms();
    RegisterComputingForms();
    RegisterLayoutResources();
  }

  void ExpectFormsConformAndPassTheLint(std::initializer_list<int> types) {
    AddAccount(1930, "Företagskonto", "100");  // the sample account typed into every account field
    for (const int type : types) {
      ExpectFormConformance(type);
      const BlkFormInfo* info = GetFormInfo(type);
      ASSERT_NE(info, nullptr);
      SCOPED_TRACE(info->formCode.str());
      CBlkData& form = Create(type);
      EXPECT_EQ(std::string(form.GetRuntimeClass()->m_lpszClassName), info->className);
      ExpectLayoutPassesLint(info->pageList[1], form, {});
    }
  }

  // The first page into name.png, each filled field with more dark pixels than least, and into name.pdf.
  static void ExpectPageShowsAndPrints(CBlkData& form, const std::string& name, const std::vector<int>& filled,
                                       int least) {
    const CFormPagePicture page(form, 1, name + "_page1.png");
    ASSERT_TRUE(page.Written());
    for (const int id : filled) EXPECT_GT(page.DarkPixels(page.FieldRect(id)), least) << name << ", field " << id;
    EXPECT_TRUE(PrintFormPageToPdf(form, 1, name + "_page1.pdf"));
  }
};
