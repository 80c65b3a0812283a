#pragma once
// The lint of one compiled layout against the form that shows it: items stay on the printable sheet and do not
// overlap, labels are not cut, amounts hold 13 characters, every field shown is bound by the form and every field
// the form binds, but the header's and those declared off-page, lies on the layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blkdescr.h"
#include "closing/forms/engine/blklayoutresource.h"
#include "closing/forms/engine/blklayoutsteps.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/base/resourcedata.h"

// The sheet a page is printed on and what its grid allows: a wide page lies on a sheet turned sideways, a page
// placed cell by cell lets its field items reach a little into the cell on their left, and a grid of narrow cells
// may hold fewer characters of an amount.
struct CLintSheet {
  int width = 11906;
  int height = 16838;
  int overlap = 0;
  int amountCharacters = 13;
};

// The ids of the header and footer fields that the form base binds.
inline const std::set<int>& LintHeaderIds() {
  static const std::set<int> ids = {10, 20, 30, 40, 50, 60, 71, 81, 90, 100, 110, 30000, 30010};
  return ids;
}

inline void ExpectLayoutPassesLint(int layoutId, CBlkData& form, const std::set<int>& offPage,
                                   const CLintSheet& sheet = {}) {
  const std::set<int>& kHeaderIds = LintHeaderIds();
  // Amounts: the number codes with decimals or without (not integers and account numbers).
  const auto IsAmount = [](int typeCode) { return typeCode >= kBlkNum0 && typeCode <= kBlkNum6; };
  CDC printer;
  ASSERT_TRUE(CBlkDescr::CreateLoadingDC(printer, true));
  CBlkDescr layout(1);
  const int pages[] = {layoutId, -1};
  ASSERT_GT(layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 1), 0);
  const BlkPage& page = *layout.GetPage(0);
  std::set<int> shown;
  for (const BlkItem& item : page.items) {
    EXPECT_TRUE(item.x1 >= 0 && item.x2 <= sheet.width - 480 && item.y2 <= sheet.height - 480)
        << "item off the printable sheet at " << item.x1 << "," << item.y1;
    if (item.kind != kItemText) continue;
    CFont* old = printer.SelectObject(layout.GetFont(item.font));
    TEXTMETRICA metrics;
    printer.GetTextMetrics(&metrics);
    if (item.fieldId == 0 && item.text != 0) {
      const char* text = page.Text(item.text);
      const int width = printer.GetTextExtent(text, int(std::strlen(text))).cx;
      EXPECT_LE(width + 25, item.x2 - item.x1) << "label cut: " << text;
      EXPECT_LE(metrics.tmHeight, item.y2 - item.y1) << "label cut: " << text;
    }
    if (item.IsField()) {
      shown.insert(item.fieldId);
      const CIDOTabEntry* entry = form.FindField(item.fieldId);
      EXPECT_TRUE(entry) << "field " << item.fieldId << " is not bound by its form";
      if (entry && IsAmount(entry->typeCode)) {
        const char* widest = "-1\xA0" "234\xA0" "567,89";
        const int characters = std::min(sheet.amountCharacters, 13);
        EXPECT_LE(printer.GetTextExtent(widest + 13 - characters, characters).cx, item.x2 - item.x1)
            << "amount " << item.fieldId << " holds fewer than " << characters << " characters";
      }
    }
    printer.SelectObject(old);
  }
  // Overlaps are checked on the rectangles as authored, the rows of repeat groups laid out.
  const auto bytes = FindCustomResource(GetProgramModule(), ("#" + std::to_string(layoutId)).c_str(), "#257");
  ASSERT_TRUE(bytes);
  auto authored = ParseLayoutResource(*bytes);
  ASSERT_TRUE(authored && ExpandRepeats(*authored));
  std::vector<const BlkLayoutItem*> boxes;
  for (const BlkLayoutItem& item : authored->items)
    if (item.kind == kItemText || item.kind == kItemButton) boxes.push_back(&item);
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const BlkLayoutItem& a = *boxes[i];
      const BlkLayoutItem& b = *boxes[j];
      const bool overlap = a.x1 + sheet.overlap < b.x2 && b.x1 + sheet.overlap < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
      EXPECT_FALSE(overlap) << "items overlap: field " << a.fieldId << " '" << authored->TextAt(a.label)
                            << "' and field " << b.fieldId << " '" << authored->TextAt(b.label) << "'";
    }
  if (layoutId == 158 || layoutId == 156) return;  // the header's fields are the base's
  for (const auto& [id, entry] : form.GetFields()) {
    if (kHeaderIds.count(id) && !offPage.count(id) && !shown.count(id)) continue;
    EXPECT_TRUE(shown.count(id) || offPage.count(id)) << "bound field " << id << " is on no page";
    EXPECT_FALSE(shown.count(id) && offPage.count(id)) << "field " << id << " is declared off-page but shown";
  }
}

// The field ids a compiled layout shows; empty when it does not load for the form.
inline std::set<int> LayoutFieldIds(CBlkData& form, int layoutId) {
  CBlkDescr layout(1);
  const int pages[] = {layoutId, -1};
  std::set<int> ids;
  if (layout.Load(pages, nullptr, 100, nullptr, nullptr, &form, 0) <= 0) return ids;
  for (const BlkItem& item : layout.GetPage(0)->items)
    if (item.IsField()) ids.insert(item.fieldId);
  return ids;
}

// The ids the form binds that the layout does not show.
inline std::set<int> FieldsOffLayout(CBlkData& form, int layoutId) {
  const std::set<int> onPage = LayoutFieldIds(form, layoutId);
  std::set<int> off;
  for (const auto& [id, entry] : form.GetFields())
    if (!onPage.count(id)) off.insert(id);
  return off;
}

// The body pages of a multi-page form: each passes the lint with the fields of the other pages off it, and every
// field the form binds, but the header's and those on no page, lies on one of them.
inline void ExpectFormPagesPassLint(CBlkData& form, const std::vector<int>& layoutIds,
                                    const std::set<int>& onNoPage = {}) {
  std::set<int> shown;
  for (const int layoutId : layoutIds) {
    const std::set<int> ids = LayoutFieldIds(form, layoutId);
    shown.insert(ids.begin(), ids.end());
    SCOPED_TRACE("layout " + std::to_string(layoutId));
    ExpectLayoutPassesLint(layoutId, form, FieldsOffLayout(form, layoutId));
  }
  for (const auto& [id, entry] : form.GetFields())
    EXPECT_TRUE(shown.count(id) || LintHeaderIds().count(id) || onNoPage.count(id))
        << "type " << form.GetFormType() << ": field " << id << " is on no page";
}
