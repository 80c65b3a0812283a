#pragma once
// Deleting appendices of the open closing: an appendix with its sub-appendices, with the user's consent or
// without, their form blocks, OLE objects and action rows going with them; and the empty group of imported
// closing appendices going when its last appendix went. The appendix tree is reached through the small
// interface below, which the appendix dialog's tree list gives; nodes are named by their place in list order.

#include <functional>

#include "platform/base/cstring.h"

class CBlkData;

// Node kinds of the appendix tree that the deletion tells apart.
constexpr int kAppendixNodeForm = 2, kAppendixNodeEnd = 6;
// Form types with their own clean-up.
constexpr int kFormType000 = 1, kFormTypeOleAppendix = 70;
// The root of imported closing appendices.
inline constexpr char kImportedAppendixRoot[] = "RR Fjolmarsbilagor";
// The main frame's command that shows the appendix page.
constexpr unsigned kCommandAppendices = 33110;

// What the deletion reads of a node: its text (the name before the first tab), kind, depth, and the form
// block it stands for (form type and unique id; a heading has none).
struct CAppendixNodeFacts {
  CString text;
  int kind = 0;
  int level = 0;
  int formType = -1;
  int uid = -1;
};

class IAppendixTree {
 public:
  virtual ~IAppendixTree() = default;
  virtual int GetNodeCount() const = 0;
  virtual CAppendixNodeFacts GetNode(int node) const = 0;
  // Removes the node with its subtree; answers the number of nodes removed.
  virtual int RemoveSubtree(int node) = 0;
  // The list box's selected row (-1: none), the node a row shows (-1: none), and selecting a row.
  virtual int GetSelectedRow() const = 0;
  virtual int GetRowNode(int row) const = 0;
  virtual void SelectRow(int row) = 0;
  // Links the closing's appendices to the tree again and redraws it.
  virtual void Relink() = 0;
  // Fills the rows anew from the closing's appendix tree after nodes were added, keeping the selection.
  virtual void Refill() {}
  // Selects the row of the block's node and draws it anew; false when no row shows the block.
  virtual bool SelectFormNode(const CBlkData& /*block*/) { return false; }
};

// The rooms that own what goes with a deleted block: the OLE handler drops an OLE appendix's embedded object;
// the appendix action lists drop a form 000 appendix's rows. Either may be missing.
struct CAppendixDeleteHooks {
  std::function<void(CBlkData& block)> deleteOleObject;
  std::function<void(int uid)> removeActionRows;
};
CAppendixDeleteHooks SetAppendixDeleteHooks(CAppendixDeleteHooks hooks);

// What the deletion reads of the node at an index of the closing's appendix tree; empty facts for none.
CAppendixNodeFacts GetAppendixNodeFacts(int index);

// The appendix dialog's tree while it is the active child window; null otherwise. The appendix dialog installs it.
using AppendixTreeSource = std::function<IAppendixTree*()>;
AppendixTreeSource SetAppendixTreeSource(AppendixTreeSource source);

// The appendix dialog's tree; with open, the appendix page is shown first when there is none.
IAppendixTree* GetBilageViewTree(bool open);
// Has the main frame show the appendix page (its command 33110).
void OpenAppendixPage();
// Whether a node has children: it is not the end node and the next node in list order lies deeper.
bool HasChildNodes(const IAppendixTree& tree, int node);
// Lets a node's form block take its accounts back before it goes.
void PrepareAppendixDelete(const IAppendixTree& tree, int node);
// Removes the node, its subtree and their form blocks without asking; -1 without a tree.
int DeleteAppendixSubtree(int node);
// Deletes a form appendix with its sub-appendices, asking first when ask; true when a node was removed.
bool DeleteAppendix(int node, bool ask);
