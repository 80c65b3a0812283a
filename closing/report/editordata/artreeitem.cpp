/*
 * Fills the editor's document tree from the report and gives its rows their icons. VisitCtrl finds
 * the document, VisitDoc starts at the root row, and VisitRub walks the headings depth first,
 * moving a cursor that marks the last row written. The root must exist before a visit, which
 * EnsureRoot sees to. Rows point at headings they do not own, so the list needs a new visit after
 * headings are deleted.
 */
#include "closing/report/editordata/artreeitem.h"

#include <memory>

#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reportrub.h"
#include "framework/trees/ptreelist.h"
#include "platform/base/hook.h"

namespace {

// Icon resources by work status (none, done, changed): level 1, then level 2 and deeper.
constexpr int kArTreeIcons[3][2] = {{266, 267}, {318, 324}, {319, 325}};

using TreeIconLoader = CHook<ArTreeIconLoader, struct TreeIconLoaderTag>;

CString ArTreeRowText(CReportRub& rub) { return FlattenLineBreaks(rub.GetTitle(1)); }

}  // namespace

// An unknown status falls back to 0, which keeps the table index in range. Level 3 with status 2
// gives 325.
int ArTreeIconId(int level, int status) {
  if (status < 0 || status > 2) status = 0;
  return kArTreeIcons[status][level <= 1 ? 0 : 1];
}

ArTreeIconLoader SetArTreeIconLoader(ArTreeIconLoader loader) { return TreeIconLoader::Set(loader); }

CArTreeItem::CArTreeItem(const char* rootText) : CNodeInfo(0, rootText, kNodeRot, true, 0) {}

CArTreeItem::CArTreeItem(CReportRub* rub, int depth) : CNodeInfo(depth, "", kNodeDok, true, 0) { Reset(rub, depth); }

void CArTreeItem::Reset(CReportRub* rub, int depth) {
  heading = rub;
  hasHeading = rub ? 1 : 0;
  level = depth;
  kind = rub ? kNodeDok : kNodeRot;
  // Without a heading the text stays, so a root row keeps its caption.
  if (rub) text = ArTreeRowText(*rub);
}

HICON CArTreeItem::GetIcon(int variant) const {
  if (level == 0 || !heading) return CNodeInfo::GetIcon(variant);
  const ArTreeIconLoader loader = TreeIconLoader::Get();
  return loader ? loader(ArTreeIconId(level, heading->status.GetState())) : nullptr;
}

void CArTreeVisitor::VisitCtrl(IReportCtrl* ctrl) {
  CReportDoc* doc = ctrl ? ctrl->GetDoc() : nullptr;
  if (!doc) {
    // The rows are left as they were; only the flag tells that no document was there.
    documentPresent_ = false;
    return;
  }
  documentPresent_ = true;
  doc->Accept(*this);
}

void CArTreeVisitor::VisitDoc(CReportDoc& doc) {
  cursor_ = list_.GetFirstNode();
  depth_ = 0;
  if (!cursor_) return;
  for (const std::unique_ptr<CReportRub>& rub : doc.rubs) VisitRub(*rub);
  // Rows left over from a longer document go.
  if (CNodeInfo* rest = list_.GetNextNode(cursor_)) list_.RemoveFrom(rest);
  if (list_.listBox) list_.listBox->FillList();
}

void CArTreeVisitor::VisitRub(CReportRub& rub) {
  ++depth_;
  // The next row is reused whatever heading it showed before; a new one is inserted only when the
  // list runs out.
  if (auto* reused = static_cast<CArTreeItem*>(list_.GetNextNode(cursor_))) {
    reused->Reset(&rub, depth_);
    cursor_ = reused;
  } else {
    auto item = std::make_unique<CArTreeItem>(&rub, depth_);
    CArTreeItem* added = item.get();
    list_.InsertAfter(std::move(item), cursor_);
    cursor_ = added;
  }
  for (const std::unique_ptr<CReportRub>& sub : rub.subRubs) VisitRub(*sub);
  --depth_;
}

int CArTreeItemList::GetPosition(const CNodeInfo* item) const {
  const int index = item ? IndexOf(item) : -1;
  // The root row has index 0 and so also gives -1; the first heading row gives 0.
  return index < 0 ? -1 : index - 1;
}

void CArTreeItemList::RemoveFrom(CNodeInfo* item) {
  const int first = IndexOf(item);
  if (first < 0) return;
  // Going backwards keeps the indexes still to be visited valid while rows disappear.
  for (int i = GetCount() - 1; i >= first; --i) RemoveNode(GetAt(i), true);
}

void CArTreeItemList::EnsureRoot(const char* caption) {
  if (IsEmpty()) Append(std::make_unique<CArTreeItem>(caption));
}
