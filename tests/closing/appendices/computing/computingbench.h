#pragma once
// The computing forms' bench: the appendix bench with the room's forms registered, typing a table of fields and
// reading one back, a parent of another room's form type standing in until that room lands, and a form's page drawn
// as the window shows it and printed to paper.

#include <string>
#include <utility>
#include <vector>

#include "closing/appendices/computing/computingform.h"
#include "closing/forms/kit/blkstatus.h"
#include "tests/closing/appendices/bench/appendixbench.h"

class ComputingBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterComputingForms();
  }
  using Fields = std::vector<std::pair<int, const char*>>;
  // Types each (field, text) in turn; false at the first refused text.
  static bool TypeAll(CBlkData& form, const Fields& typed) {
    for (const auto& [id, text] : typed)
      if (!Type(form, id, text)) return false;
    return true;
  }
  static void ExpectShown(CBlkData& form, const Fields& shown, const std::string& label = "") {
    for (const auto& [id, text] : shown) EXPECT_EQ(Read(form, id), text) << label << ", field " << id;
  }
  static std::string TotalOf(CBlkData2& form) { return form.GetTotal(0).GetText(0, '.', 0).str(); }
  // A parent of the form type with the child linked under it, marked finished so that a test sees whether the child
  // turned it back to changed.
  CBlkData2& FinishedParentOf(CBlkData& child, int parentType) {
    auto& parent = CreateAs<CRecordingForm>(parentType);
    Link(child, parent);
    parent.GetStatus().SetFinished();
    return parent;
  }
  // The page as the form window shows it, with the fields that must show text, and printed onto paper.
  static void ExpectPageShowsAndPrints(CBlkData& form, const std::string& name, const std::vector<int>& filled) {
    const CFormPagePicture page(form, 1, name + "_page1.png");
    ASSERT_TRUE(page.Written());
    for (const int id : filled) EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << name << ", field " << id;
    EXPECT_TRUE(PrintFormPageToPdf(form, 1, name + "_page1.pdf"));
  }
};
