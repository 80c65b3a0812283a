#pragma once
// The report controller with a document of the test's own, the editor's tree rows over it and an editor window
// that rebuilds its tree when told, for the editor's controller and heading manager.

#include <memory>
#include <string>

#include "closing/report/editordata/arctrl.h"
#include "closing/report/model/reportctrl.h"
#include "tests/closing/report/model/reportbench.h"

class CEditorBenchCtrl : public CReportCtrl {
 public:
  CReportDoc* GetDoc() override { return doc.get(); }
  std::unique_ptr<CReportDoc> doc = std::make_unique<CReportDoc>("DataOut");
};

class CEditorBenchWindow : public IArEditorWindow {
 public:
  explicit CEditorBenchWindow(CArCtrl& ctrl) : ctrl_(ctrl) {}
  void RefreshAll() override { ++refreshes; }
  void RefreshHeadingField() override {}
  void LayoutPanes() override { ++layouts; }
  void RepaintTree() override {}
  void RebuildTree() override { ctrl_.RebuildTree(); }

  int refreshes = 0;
  int layouts = 0;

 private:
  CArCtrl& ctrl_;
};

// A document of headings, an editor controller bound to it and its tree built.
struct CEditorBench {
  CEditorBench() {
    ctrl.Init(&report, &window);
    ctrl.SetNodeList(&rows);
  }
  CReportDoc& Doc() { return *report.doc; }
  // A heading of level 1 with one alternative, attached as company data.
  CReportRub& AddTop(const char* name, const char* docId = "") {
    auto rub = MakeBenchRub(name, 1, docId);
    rub->AddAlt(MakeBenchAlt("Standard"));
    rub->MarkFromData();
    rub->MarkAttached();
    CReportRub& added = *rub;
    Doc().AddRub(std::move(rub));
    return added;
  }
  CReportRub& AddSub(CReportRub& parent, const char* name) {
    auto rub = MakeBenchRub(name, parent.level + 1);
    rub->AddAlt(MakeBenchAlt("Standard"));
    rub->MarkFromData();
    rub->MarkAttached();
    CReportRub& added = *rub;
    parent.AddSubRub(std::move(rub));
    return added;
  }
  // The row that shows the heading of that caption.
  CArTreeItem* Row(const char* name) {
    for (int i = 0; i < rows.GetCount(); ++i)
      if (rows.GetItem(i)->heading && rows.GetItem(i)->heading->name == name) return rows.GetItem(i);
    return nullptr;
  }
  // The heading manager as the editor prepares it for the change-document dialog, on the row of that caption (the
  // root row when null).
  CArRubMan& Prepare(const char* row, bool isNew) {
    ctrl.SelectItem(row ? Row(row) : rows.GetItem(0), true);
    ctrl.PrepareHeadingManager();
    CArRubMan& manager = ctrl.GetHeadingManager();
    manager.SetNewMode(isNew);
    return manager;
  }
  // "caption/level" of every row after the root, joined with blanks.
  std::string Outline() {
    std::string text;
    for (int i = 1; i < rows.GetCount(); ++i) {
      if (!text.empty()) text += " ";
      text += rows.GetItem(i)->text.str() + "/" + std::to_string(rows.GetItem(i)->level);
    }
    return text;
  }

  CReportBench bench;
  CEditorBenchCtrl report;
  CArTreeItemList rows;
  CArCtrl ctrl;
  CEditorBenchWindow window{ctrl};
};
