#pragma once
// The fixed-row forms' bench: the room's forms registered, a bank account and a receivables account in the chart,
// typing a list of values, reading shown texts, and a row inserted or deleted as the form window does it: the
// rows of the form's row group below the field move by one and the form is told.

#include <string>
#include <utility>
#include <vector>

#include "closing/appendices/fixedrows/fixedrowform.h"
#include "closing/forms/tree/bilagetree.h"
#include "tests/closing/appendices/bench/appendixbench.h"

class FixedRowBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterFixedRowForms();
    AddAccount(1930, "Bank", "500");
  }
  void TearDown() override {
    GetBilageTreeList().DeleteAll();
    AppendixBench::TearDown();
  }

  // A new form of the type in the appendix tree, on the header account (0: none).
  template <class Form = CFixedRowForm>
  Form& CreateOn(int type, const char* account = "1930") {
    Form& form = CreateAs<Form>(type);
    PutInTree(form, ("B" + std::to_string(type)).c_str());
    if (account) {
      EXPECT_TRUE(Type(form, kFieldAccount, account));
    }
    return form;
  }
  // Types each (field, text) in turn; false at the first refused text.
  static bool TypeAll(CBlkData& form, const std::vector<std::pair<int, const char*>>& typed) {
    for (const auto& [id, text] : typed)
      if (!Type(form, id, text)) return false;
    return true;
  }
  static void ExpectShown(CBlkData& form, const std::vector<std::pair<int, const char*>>& shown) {
    for (const auto& [id, text] : shown) EXPECT_EQ(Read(form, id), text) << "field " << id;
  }
  static std::string TotalText(CBlkData2& form) {
    const CNum2 total = form.GetTotal(0);
    return total.IsNull() ? "empty" : total.GetText(kStylePlain, '.', 0).str();
  }
  // Inserts (or deletes) a row as the form window does: the row group's columns, listed by their bases in the
  // order the page shows them, move by one from the row down; the engine reports the table's fields as changed
  // and tells the form of the move.
  static void MoveRows(CBlkData& form, int row, bool deleting, const std::vector<int>& bases) {
    const int32_t* table = form.GetRowTables();
    ASSERT_NE(table, nullptr);
    const int rows = int((table[1] - bases.back()) + 1);
    auto copyRow = [&](int from, int to) {
      for (const int base : bases) form.SetFieldText(base + to, Read(form, base + from).c_str(), 1);
    };
    auto clearRow = [&](int at) {
      for (const int base : bases) form.SetFieldText(base + at, "", 1);
    };
    if (deleting) {
      for (int target = row; target < rows - 1; ++target) copyRow(target + 1, target);
      clearRow(rows - 1);
    } else {
      for (int target = rows - 1; target > row; --target) copyRow(target - 1, target);
      clearRow(row);
    }
    for (int i = 3; i < 6; ++i)
      if (table[i] > 0) form.FieldChanged(table[i], 1);
    form.OnRowsInsertedDeleted(row, deleting ? 1 : 0);
  }
};
