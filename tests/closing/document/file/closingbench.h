#pragma once
// The closing appendix's test bench: the form bench with a small balance-sheet and income-statement template in
// memory (rows with intervals, an asset-side heading, account nodes placed from the chart with their sign modes),
// action rows per appendix, and an appendix tree made of main appendices over given row keys.

#include <map>

#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/forms/tree/closingservices.h"
#include "framework/values/format.h"
#include "tests/closing/forms/kit/formbench.h"

// Row keys of the template.
enum BenchRow : int32_t {
  kAssets = 1, kReceivables = 10, kBank = 11, kLiabilities = 2, kSuppliers = 20, kReserves = 21,
  kIncome = 3, kSales = 30,
};

class CTemplateServices : public IClosingAppendixServices {
 public:
  const CStatementTree* GetBrTree() override { return &br; }
  const CStatementTree* GetRrTree() override { return &rr; }
  // Every account of the chart under the rows whose intervals hold its base account; an account with a credit
  // mapping gets a debit-only node under its debit row and a credit-only node under its credit row.
  void RebuildTemplateAccounts() override {
    for (CStatementTree* tree : {&br, &rr}) {
      std::vector<CStatementNode> rows;
      for (const CStatementNode& node : tree->nodes)
        if (node.IsRow()) rows.push_back(node);
      tree->nodes.clear();
      for (const CStatementNode& row : rows) {
        tree->nodes.push_back(row);
        CKontoHanterare& chart = GetKontoHanterare();
        for (int i = 0; i < chart.GetAccountCount(); ++i) {
          const CKonto& account = *chart.GetAccountAt(i);
          const bool credit = account.creditBaseAccount != 0;
          if (row.HasInterval() && IsInIntervals(account.baseAccount, row.intervals))
            tree->nodes.push_back(AccountNode(row, account, credit ? 1 : 0));
          if (credit && row.HasInterval() && IsInIntervals(account.creditBaseAccount, row.intervals))
            tree->nodes.push_back(AccountNode(row, account, 2));
        }
      }
    }
  }
  int CountActions(int uid) override { return int(actions[uid].size()); }
  const CAppendixAction* GetAction(int uid, int n) override {
    return n >= 0 && n < CountActions(uid) ? &actions[uid][size_t(n)] : nullptr;
  }

  static CStatementNode AccountNode(const CStatementNode& row, const CKonto& account, int mode) {
    CStatementNode node;
    node.kind = 2;
    node.level = row.level + 1;
    node.text = Format("%d %s", account.number, account.name);
    node.signMode = mode;
    return node;
  }

  CStatementTree br, rr;
  std::map<int, std::vector<CAppendixAction>> actions;
};

class ClosingBench : public FormBench {
 protected:
  void SetUp() override {
    FormBench::SetUp();
    RegisterClosingForms();
    previous_ = SetClosingAppendixServices(&templates);
    GetBilageTreeList().DeleteAll();
    ClearTextMap();
    AddRow(templates.br, kAssets, 0, "Tillgångar", "", true);
    AddRow(templates.br, kReceivables, 1, "Kundfordringar", "1500-1599", true, kAssets);
    AddRow(templates.br, kBank, 1, "Kassa och bank", "1900-1999", true, kAssets);
    AddRow(templates.br, kLiabilities, 0, "Skulder", "", false);
    AddRow(templates.br, kSuppliers, 1, "Leverantörsskulder", "2440-2449", false, kLiabilities);
    AddRow(templates.br, kReserves, 1, "Reserver", "2110-2149", false, kLiabilities);
    AddRow(templates.rr, kIncome, 0, "Intäkter", "", false);
    AddRow(templates.rr, kSales, 1, "Nettoomsättning", "3000-3799", false, kIncome);
  }
  void TearDown() override {
    GetBilageTreeList().DeleteAll();
    ClearTextMap();
    SetClosingAppendixServices(previous_);
    FormBench::TearDown();
  }

  void AddRow(CStatementTree& tree, int32_t key, int level, const char* text, const char* intervals, bool asset,
              int parent = -1) {
    CStatementNode row;
    row.kind = level == 0 ? 0 : 1;
    row.level = level;
    row.text = text;
    row.key = key;
    row.assetSide = asset;
    row.intervals = intervals;
    row.appendixMark = level == 0 ? 0 : 1;
    tree.nodes.push_back(row);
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

  CTemplateServices templates;

 private:
  IClosingAppendixServices* previous_ = nullptr;
};
