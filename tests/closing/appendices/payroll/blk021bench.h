#pragma once
// The bench of the payroll-tax forms 021 and 021Gml: the room's forms registered, and the pages of a form
// linted, drawn and printed.

#include <set>
#include <string>
#include <vector>

#include "closing/appendices/payroll/blk021.h"
#include "closing/appendices/payroll/blk021gml.h"
#include "closing/appendices/payroll/payroll.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/kit/formpages.h"

class Blk021Bench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterPayrollTaxForms();
  }
  // Each body page passes the lint, and every field the form binds lies on one of them or in the header.
  void ExpectPagesPassLint(int type, const std::vector<int>& layouts) {
    RegisterLayoutResources();
    CBlkData& form = Create(type);
    std::set<int> shown;
    for (const int layout : layouts) {
      const std::set<int> ids = LayoutFieldIds(form, layout);
      shown.insert(ids.begin(), ids.end());
    }
    for (const int layout : layouts) {
      SCOPED_TRACE("layout " + std::to_string(layout));
      std::set<int> off;
      const std::set<int> ids = LayoutFieldIds(form, layout);
      for (const auto& [id, entry] : form.GetFields())
        if (!ids.count(id)) off.insert(id);
      ExpectLayoutPassesLint(layout, form, off);
    }
    for (const auto& [id, field] : form.GetFields())
      EXPECT_TRUE(shown.count(id) || IsAppendixHeaderId(id)) << "field " << id << " is on no page";
  }

  // The fields the form binds besides the header's.
  static int OwnFieldCount(CBlkData& form) {
    int count = 0;
    for (const auto& [id, field] : form.GetFields()) count += IsAppendixHeaderId(id) ? 0 : 1;
    return count;
  }

  // Each page drawn to a picture that shows the fields, and printed to PDF.
  static void ExpectPagesShowAndPrint(CBlkData& form, const std::string& name,
                                      const std::vector<std::vector<int>>& shownPerPage) {
    for (size_t p = 0; p < shownPerPage.size(); ++p) {
      const int page = int(p) + 1;
      const std::string file = name + "_page" + std::to_string(page);
      const CFormPagePicture picture(form, page, file + ".png");
      ASSERT_TRUE(picture.Written()) << file;
      for (const int id : shownPerPage[p])
        EXPECT_GT(picture.DarkPixels(picture.FieldRect(id)), 20) << file << " field " << id;
      EXPECT_TRUE(PrintFormPageToPdf(form, page, file + ".pdf")) << file;
    }
  }
};
