#pragma once
// The fixed-asset import's bench: the closing bench with main appendices for fixed assets (1220..1229, 1110..1119)
// and untaxed reserves (2150..2159), the appendix tree shown as the appendix page shows it, stand-ins for the forms
// that take the import (017, 018, 020, 022, 022DPlan, 022Plan, 040) and asset documents written for the test.

#include <string>
#include <vector>

#include "closing/assetimport/importtavix.h"
#include "closing/document/file/appendixdelete.h"
#include "tests/closing/document/file/closingbench.h"

// A form that takes the import: the asset numbers it took, at most capacity of them; the summary it applied; the
// import mark.
class CImportStandIn : public CBlkData2 {
  DECLARE_DYNCREATE(CImportStandIn)
 public:
  static inline size_t capacity = 100;
  std::vector<std::string> taken;
  std::string summary;
  int mark = 0;

  void TakeImportRecords(CBlk2Create& group, const CImportTavix& importer, int& position) override {
    const ImportAssetList& assets = importer.GetGroupAssets(group);
    for (size_t i = size_t(position); i < assets.size(); ++i) {
      if (assets[i]->group != &group) continue;
      if (taken.size() == capacity) {
        position = int(i);
        return;
      }
      taken.push_back(assets[i]->Get(kImpAssetNumber).str());
    }
    position = -1;
  }
  void ApplyImportRecord(const CImportTaxValues& values) override { summary = values.GetTitle().str(); }
  bool IsImportLocked() override { return mark == 1; }
  void SetImportLocked(bool locked) override { mark = locked ? 1 : 0; }
};

// The appendix page's tree over the closing's node list.
class CNodeListTree : public IAppendixTree {
 public:
  int GetNodeCount() const override { return GetBilageTreeList().GetCount(); }
  CAppendixNodeFacts GetNode(int index) const override { return GetAppendixNodeFacts(index); }
  int RemoveSubtree(int index) override { return GetBilageTreeList().RemoveSubtree(GetBilageTreeList().GetAt(index)); }
  int GetSelectedRow() const override { return -1; }
  int GetRowNode(int) const override { return -1; }
  void SelectRow(int) override {}
  void Relink() override { RelinkBilagor(false); }
  void Refill() override { ++refills; }
  int refills = 0;
};

inline constexpr int kImportFormTypes[] = {kImportForm017, kImportForm018, kImportForm020, kImportForm022,
                                           kImportForm040, kImportForm022Plan, kImportForm022DPlan};

class AssetImportBench : public ClosingBench {
 protected:
  enum Rows : int32_t { kInventory = 12, kBuildings = 13, kUntaxed = 22 };

  void SetUp() override;
  void TearDown() override;

  // An asset element: number, kind, acquisition date, FJOLMARSBILAGA, disposal date, asset account, more
  // attributes and KONTO elements.
  static std::string Asset(const char* number, const char* kind, const char* acquired, const char* appendix = "",
                           const char* disposed = "", int account = 1220, const std::string& more = "");
  // The asset document around the fiscal year's content, for the bench's year 2011 unless told otherwise.
  static std::string Document(const std::string& yearContent, const std::string& companyStart = "",
                              const char* start = "2011-01-01", const char* end = "2011-12-31");
  // A run of the import on the text; the selection dialog ticks as the test says (null: cancelled).
  void Import(const std::string& text, std::function<bool(CImportTavix&)> select);
  // The imported appendices' nodes as "parent>title code [taken]", in tree order.
  std::vector<std::string> ImportedNodes() const;

  // The next message box is answered with its button of that number (from 1); its text joins asked. Dialogs are
  // answered on the same script, in the order they come.
  void AnswerBox(int button = 1) { QueueBoxAnswer(script, driver, asked, button); }

  CNodeListTree viewTree;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
  CBilageNodeInfo* inventory = nullptr;
  CBilageNodeInfo* untaxed = nullptr;

 private:
  const CRuntimeClass* previousClasses_[std::size(kImportFormTypes)] = {};
};
