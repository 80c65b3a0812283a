#pragma once
// The closing appendix's test bench: the form bench with a small balance-sheet and income-statement template in
// the closing's lists (headings with intervals, asset-side headings; RebuildTemplateAccounts places the chart's
// accounts under them), action rows per appendix, and an appendix tree made of main appendices over given row keys.

#include <map>

#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementtemplates.h"
#include "framework/values/format.h"
#include "tests/closing/forms/kit/formbench.h"

// Row keys of the template.
enum BenchRow : int32_t {
  kAssets = 1, kReceivables = 10, kBank = 11, kLiabilities = 2, kSuppliers = 20, kReserves = 21,
  kIncome = 3, kSales = 30,
};

// What the rooms above the closing appendix answer it in a test: the action rows of each appendix.
class CBenchClosingServices : public IClosingAppendixServices {
 public:
  int CountActions(int uid) override { return int(actions[uid].size()); }
  const CAppendixAction* GetAction(int uid, int n) override {
    return n >= 0 && n < CountActions(uid) ? &actions[uid][size_t(n)] : nullptr;
  }

  std::map<int, std::vector<CAppendixAction>> actions;
};

class ClosingBench : public FormBench {
 protected:
  void SetUp() override {
    FormBench::SetUp();
    RegisterClosingForms();
    previous_ = SetClosingAppendixServices(&closingServices);
    GetBilageTreeList().DeleteAll();
    ClearTextMap();
    closing.brTree.DeleteAll();
    closing.rrTree.DeleteAll();
    AddRow(closing.brTree, kAssets, 0, "Tillgångar", "", true);
    AddRow(closing.brTree, kReceivables, 1, "Kundfordringar", "1500..1599", true, kAssets);
    AddRow(closing.brTree, kBank, 1, "Kassa och bank", "1900..1999", true, kAssets);
    AddRow(closing.brTree, kLiabilities, 0, "Skulder", "", false);
    AddRow(closing.brTree, kSuppliers, 1, "Leverantörsskulder", "2440..2449", false, kLiabilities);
    AddRow(closing.brTree, kReserves, 1, "Reserver", "2110..2149", false, kLiabilities);
    AddRow(closing.rrTree, kIncome, 0, "Intäkter", "", false);
    AddRow(closing.rrTree, kSales, 1, "Nettoomsättning", "3000..3799", false, kIncome);
  }
  void TearDown() override {
    GetBilageTreeList().DeleteAll();
    ClearTextMap();
    closing.brTree.DeleteAll();
    closing.rrTree.DeleteAll();
    SetClosingAppendixServices(previous_);
    FormBench::TearDown();
  }

  // A heading of the closing's template: a top heading at level 0, else a heading; one with intervals has a main
  // appendix of its own.
  void AddRow(CBrRrTreeNodePtrList& list, int32_t key, int level, const char* text, const char* intervals,
              bool asset, int parent = -1) {
    auto row = std::make_unique<CBrRrMallNodeInfo>();
    row->kind = level == 0 ? kTemplateRowTopHeading : kTemplateRowHeading;
    row->level = level;
    row->text = text;
    row->id = uint32_t(key);
    row->assetSide = asset ? 1 : 0;
    row->intervals = intervals;
    list.Append(std::move(row));
    AddStatementRow(key, level, asset, parent);
  }

  // A root node appended to the tree.
  CBilageNodeInfo& Root(const char* text) {
    return *static_cast<CBilageNodeInfo*>(text == CString(kBrRootText) ? AddBrRoot() : AddRrRoot());
  }
  // A node appended at the level with its form block; a main appendix takes the row keys.
  CBilageNodeInfo& Node(int formType, int level, const char* title, std::vector<int32_t> keys = {},
                        const CBilageNodeInfo* parent = nullptr) {
    auto made = std::make_unique<CBilageNodeInfo>();
    made->formType = formType;
    made->level = level;
    made->kind = kNodeDok;
    made->text = title;
    made->origin = kOriginForm;
    for (int32_t key : keys) made->AddRowKey(key);
    if (parent) {
      made->parentFormType = parent->formType;
      made->parentFormUid = parent->formUid;
    }
    auto& node = *static_cast<CBilageNodeInfo*>(GetBilageTreeList().Append(std::move(made)));
    EXPECT_GE(CreateBilagaForNode(node), 0);
    return node;
  }
  CBlk000& Appendix(const CBilageNodeInfo& node) { return *dynamic_cast<CBlk000*>(node.GetForm()); }
  // The appendix's rows as shown: per used row its caption, account, text, amount, balance and previous-year
  // texts, joined by "|", empty fields left out.
  static std::vector<std::string> Shown(CBlk000& appendix) {
    std::vector<std::string> rows;
    size_t lastUsed = 0;
    for (int page = 0; page < appendix.GetPageCount(); ++page)
      for (int r = 0; r < kBlk000RowsPerPage; ++r) {
        const int base = page * kPageIdStep + r;
        std::string row;
        for (int column : {kBlk000Caption, kBlk000Account, kBlk000Text, kBlk000Amount, kBlk000Balance,
                           kBlk000Previous}) {
          const std::string text = Read(appendix, base + column);
          if (text.empty() || text == "0") continue;
          row += (row.empty() ? "" : "|") + text;
        }
        rows.push_back(row);
        if (!row.empty()) lastUsed = rows.size();
      }
    rows.resize(lastUsed);
    return rows;
  }

  static void ClearTextMap() {
    std::vector<int32_t> accounts;
    for (const auto& entry : GetKontoHanterare().GetTextMap()) accounts.push_back(std::atoi(entry.first));
    for (int32_t account : accounts) GetKontoHanterare().ClearAccountText(account);
  }

  CBenchClosingServices closingServices;

 private:
  IClosingAppendixServices* previous_ = nullptr;
};
