#pragma once
// The bench of the payroll-tax forms 021 and 021Gml: the room's forms registered, a rate file written from
// (key, year, fraction) rows, a form made as "Skapa ny bilaga" makes it, and the pages of a form drawn, linted
// and printed.

#include <set>
#include <string>
#include <vector>

#include "closing/appendices/payroll/blk021.h"
#include "closing/appendices/payroll/blk021gml.h"
#include "closing/appendices/payroll/payroll.h"
#include "closing/forms/engine/layoutresources.h"
#include "closing/forms/kit/ratefile.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/kit/formpages.h"

class Blk021Bench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterPayrollTaxForms();
  }
  struct CRate {
    int key, year;
    const char* fraction;
  };
  void SetRates(const std::vector<CRate>& rates) {
    std::string file;
    for (const CRate& rate : rates)
      file += "#" + GetKeyName(rate.key) + " " + std::to_string(rate.year) + " " + rate.fraction + "\r\n";
    WriteRates(file);
  }
  template <class Form>
  Form& NewForm(int type) {
    Form& form = CreateAs<Form>(type);
    form.FetchExternalValues();
    return form;
  }

  // Each body page passes the lint, and every field the form binds lies on one of them or in the header.
  void ExpectPagesPassLint(int type, const std::vector<int>& layouts) {
    RegisterLayoutResources();
    CBlkData& form = Create(type);
    std::set<int> shown;
    for (const int layout : layouts) {
      const std::set<int> ids = IdsOnLayout(form, layout);
      shown.insert(ids.begin(), ids.end());
    }
    for (const int layout : layouts) {
      SCOPED_TRACE("layout " + std::to_string(layout));
      std::set<int> off;
      const std::set<int> ids = IdsOnLayout(form, layout);
      for (const auto& [id, entry] : form.GetFields())
        if (!ids.count(id)) off.insert(id);
      ExpectLayoutPassesLint(layout, form, off);
    }
    for (const auto& [id, field] : form.GetFields())
      EXPECT_TRUE(shown.count(id) || IsAppendixHeaderId(id)) << "field " << id << " is on no page";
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

 private:
  static std::set<int> IdsOnLayout(CBlkData& form, int layoutId) {
    CBlkDescr layout(1);
    const int pages[] = {layoutId, -1};
    std::set<int> ids;
    if (layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 0) <= 0) return ids;
    for (const BlkItem& item : layout.GetPage(0)->items)
      if (item.IsField()) ids.insert(item.fieldId);
    return ids;
  }
};
