#include "closing/document/file/appendixdelete.h"

#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/text/textres.h"
#include "framework/values/tokens.h"
#include "platform/appfw/winapp.h"
#include "platform/base/hook.h"
#include "platform/base/resources.h"

namespace {

constexpr UINT IDS_ASK_DELETE_ROW = 59424, IDS_ASK_DELETE_WITH_CHILDREN = 61068, IDS_ASK_DELETE_NAMED = 59421;
const StringResource kStrings[] = {
    {IDS_ASK_DELETE_ROW, "Ska aktuell rad tas bort?"},
    {IDS_ASK_DELETE_WITH_CHILDREN, "Ska '%1' och dess underbilagor tas bort?"},
    {IDS_ASK_DELETE_NAMED, "Ska '%1' tas bort?"},
};
const CStringTableRegistration kStringRegistration("Fjolmar2012", kStrings);

using Hooks = CHook<CAppendixDeleteHooks, struct HooksTag>;
using TreeSource = CHook<AppendixTreeSource, struct TreeSourceTag>;

CBlkData* BlockOf(const CAppendixNodeFacts& facts) {
  CBokfData* document = GetBokfData();
  return document ? document->FindFormByUid(facts.formType, facts.uid) : nullptr;
}

// The name of an appendix: its text before the first tab.
CString NameOf(const CAppendixNodeFacts& facts) {
  const int tab = facts.text.Find('\t');
  return tab < 0 ? facts.text : facts.text.Left(tab);
}

CString QuestionFor(const IAppendixTree& tree, int node) {
  const CString name = NameOf(tree.GetNode(node));
  if (name.IsEmpty()) return LoadResString(IDS_ASK_DELETE_ROW);
  CString question = LoadResString(HasChildNodes(tree, node) ? IDS_ASK_DELETE_WITH_CHILDREN : IDS_ASK_DELETE_NAMED);
  question.Replace("%1", name.c_str());
  return question;
}

// The nodes a subtree spans: the head and the deeper nodes after it, up to the end node or the list's end.
int SubtreeCount(const IAppendixTree& tree, int node) {
  const int level = tree.GetNode(node).level;
  int count = 1;
  for (int next = node + 1; next < tree.GetNodeCount(); ++next) {
    const CAppendixNodeFacts facts = tree.GetNode(next);
    if (facts.kind == kAppendixNodeEnd || facts.level <= level) break;
    ++count;
  }
  return count;
}

void DeleteBlockOf(const CAppendixNodeFacts& facts) {
  CBlkData* block = BlockOf(facts);
  if (!block) return;
  if (facts.formType == kFormTypeOleAppendix && Hooks::Get().deleteOleObject) Hooks::Get().deleteOleObject(*block);
  GetBokfData()->DeleteForm(block->GetFormType(), block->GetIndex());
  if (facts.formType == kFormType000 && Hooks::Get().removeActionRows) Hooks::Get().removeActionRows(facts.uid);
}

bool IsImportedRoot(const CAppendixNodeFacts& facts) {
  return facts.level == 0 && facts.text == kImportedAppendixRoot;
}

// The next node at the same level, before any node of a lower level; -1 when there is none.
int NextSibling(const IAppendixTree& tree, int node) {
  const int level = tree.GetNode(node).level;
  for (int next = node + 1; next < tree.GetNodeCount(); ++next) {
    const int nextLevel = tree.GetNode(next).level;
    if (nextLevel == level) return next;
    if (nextLevel < level) return -1;
  }
  return -1;
}

// The group of imported appendices goes once it is empty, when it is the first or second root.
void RemoveEmptyImportedRoot(IAppendixTree& tree) {
  if (tree.GetNodeCount() == 0) return;
  int node = 0;
  if (!IsImportedRoot(tree.GetNode(node))) node = NextSibling(tree, node);
  if (node < 0 || !IsImportedRoot(tree.GetNode(node)) || HasChildNodes(tree, node)) return;
  DeleteAppendixSubtree(node);
}

}  // namespace

CAppendixDeleteHooks SetAppendixDeleteHooks(CAppendixDeleteHooks hooks) { return Hooks::Set(std::move(hooks)); }

AppendixTreeSource SetAppendixTreeSource(AppendixTreeSource source) { return TreeSource::Set(std::move(source)); }

void OpenAppendixPage() {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, kCommandAppendices, 0);
}

CAppendixNodeFacts GetAppendixNodeFacts(int index) {
  CAppendixNodeFacts facts;
  const CBilageNodeInfo* node = CBilageTreeNodePtrList::Node(GetBilageTreeList().GetAt(index));
  if (!node) return facts;
  facts.text = GetToken(node->text, 0, '\t');
  facts.kind = node->kind;
  facts.level = node->level;
  facts.formType = node->formType;
  facts.uid = node->formUid;
  return facts;
}

IAppendixTree* GetBilageViewTree(bool open) {
  IAppendixTree* tree = TreeSource::Get() ? TreeSource::Get()() : nullptr;
  if (tree || !open) return tree;
  OpenAppendixPage();
  return TreeSource::Get() ? TreeSource::Get()() : nullptr;
}

bool HasChildNodes(const IAppendixTree& tree, int node) {
  if (node + 1 >= tree.GetNodeCount()) return false;
  const CAppendixNodeFacts facts = tree.GetNode(node);
  return facts.kind != kAppendixNodeEnd && tree.GetNode(node + 1).level > facts.level;
}

void PrepareAppendixDelete(const IAppendixTree& tree, int node) {
  if (CBlkData* block = BlockOf(tree.GetNode(node))) block->RegisterAccounts();
}

int DeleteAppendixSubtree(int node) {
  IAppendixTree* tree = GetBilageViewTree(true);
  if (!tree) return -1;
  if (node < 0 || node >= tree->GetNodeCount()) return 0;
  const int count = SubtreeCount(*tree, node);
  const int selectedRow = tree->GetSelectedRow();
  const bool selectedShowsNode = selectedRow >= 0 && tree->GetRowNode(selectedRow) == node;
  for (int each = node; each < node + count; ++each) DeleteBlockOf(tree->GetNode(each));
  const int removed = tree->RemoveSubtree(node);
  if (selectedShowsNode) tree->SelectRow(selectedRow > 0 ? selectedRow - 1 : 0);
  RemoveEmptyImportedRoot(*tree);
  tree->Relink();
  return removed;
}

bool DeleteAppendix(int node, bool ask) {
  IAppendixTree* tree = GetBilageViewTree(true);
  if (!tree || node < 0 || node >= tree->GetNodeCount()) return false;
  if (tree->GetNode(node).kind != kAppendixNodeForm) return false;
  if (ask && PMessageBoxQuestion(QuestionFor(*tree, node).c_str(), "&Ja;&Nej", 2, 2) != 1) return false;
  PrepareAppendixDelete(*tree, node);
  return DeleteAppendixSubtree(node) > 0;
}

namespace {

// Deletes every form appendix whose block the test picks, without asking; true when any went.
bool DeleteFormAppendicesWhere(CBokfData& closing, const std::function<bool(CBlkData2& block, int formType)>& picked) {
  IAppendixTree* tree = GetBilageViewTree(true);
  if (!tree) return false;
  bool deleted = false;
  // A deletion may take an emptied group with it, which moves the later nodes: the walk starts over each time.
  for (int node = 0; node < tree->GetNodeCount();) {
    const CAppendixNodeFacts facts = tree->GetNode(node);
    auto* block = dynamic_cast<CBlkData2*>(closing.FindFormByUid(facts.formType, facts.uid));
    const bool marked = facts.kind == kAppendixNodeForm && block && picked(*block, facts.formType);
    if (marked && DeleteAppendix(node, false)) {
      deleted = true;
      node = 0;
    } else {
      ++node;
    }
  }
  return deleted;
}

}  // namespace

void CBokfData::RemoveImportedAppendices() {
  DeleteFormAppendicesWhere(*this, [](CBlkData2& block, int) { return block.IsImportLocked(); });
}

bool CBokfData::DeleteImportedInvoiceAppendices(bool customers, bool suppliers) {
  constexpr int kCustomerInvoiceForm = 7, kSupplierInvoiceForm = 40;
  return DeleteFormAppendicesWhere(*this, [&](CBlkData2& block, int formType) {
    const bool ofKind = (customers && formType == kCustomerInvoiceForm) || (suppliers && formType == kSupplierInvoiceForm);
    return ofKind && block.IsInvoiceImportLocked();
  });
}
