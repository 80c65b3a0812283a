#include "windows/forms/appendices/bilagetreelist.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/lists/plist.h"
#include "framework/trees/nodeinfo.h"
#include "framework/values/format.h"
#include "framework/values/tokens.h"
#include "platform/base/resources.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/icon.h"
#include "platform/ui/pictures.h"
#include "platform/ui/window.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kActionsColumnId = 8073;
constexpr int kNumberColumnId = 2677;
constexpr int kStatusOffset = 42;  // the status stands right of the number, inside its column

struct MenuItem {
  UINT command;
  const char* text;
};
constexpr MenuItem kMenu[] = {
    {ID_APPENDIX_NEW, "Ny bilaga ...\tCtrl+N"},
    {ID_APPENDIX_CHANGE, "Ändra bilaga ...\tCtrl+Ä"},
    {ID_APPENDIX_DELETE, "Ta bort bilaga ...\tCtrl+R"},
    {ID_APPENDIX_ACTIONS, "Åtgärder, Reko ..."},
    {ID_APPENDIX_TRANSACTIONS, "Fjolmarstransaktioner ...\tCtrl-T"},
    {ID_APPENDIX_PRINT, "Skriv ut bilaga..."},
};

}  // namespace

bool DrawAppendixIcon(HDC dc, int iconId, int x, int y) {
  const HICON icon = GetSharedIcon(iconId);
  return icon && DrawIcon(dc, x, y, icon);
}

// Rows tall enough for the 16-pixel pictures.
void CFjolMarsBilTreeList::MeasureItem(MEASUREITEMSTRUCT& item) {
  CPTreeList::MeasureItem(item);
  item.itemHeight = std::max<UINT>(item.itemHeight, kIconSize + 2);
}

namespace {

constexpr uint32_t kArrowBlue = 0xFF1E50AAu, kTransparent = 0xFFFF00FFu;

// A filled triangle pointing down (or up), on the transparent colour.
std::vector<uint32_t> Arrow(bool down) {
  std::vector<uint32_t> pixels(size_t(kIconSize * kIconSize), kTransparent);
  for (int row = 0; row < 7; ++row) {
    const int y = down ? 5 + row : 11 - row, half = 6 - row;
    for (int x = 8 - half - 1; x <= 8 + half - 1; ++x) pixels[size_t(y * kIconSize + x)] = kArrowBlue;
  }
  return pixels;
}

}  // namespace

void EnsureArrowPictures() {
  const HINSTANCE module = GetResourceModule();
  if (FindPictureResource(module, PictureKind::Bitmap, "DOWNARROW")) return;
  static const std::vector<uint32_t> down = Arrow(true), up = Arrow(false);
  static const PictureResource pictures[] = {
      {PictureKind::Bitmap, 0, "DOWNARROW", kIconSize, kIconSize, down},
      {PictureKind::Bitmap, 0, "UPARROW", kIconSize, kIconSize, up},
  };
  AddPictureResources(module, pictures);
}

CTreeNodePtrList& CFjolMarsBilTreeList::GetNodeList() { return GetBilageTreeList(); }

int CFjolMarsBilTreeList::ToggleNode(CNodeInfo* node, int row) {
  if (!node || node->level == 0) return 0;
  return CPTreeList::ToggleNode(node, row);
}

CBilageNodeInfo* CFjolMarsBilTreeList::GetSelectedAppendix() const {
  return CBilageTreeNodePtrList::Node(GetSelectedNode());
}

bool SelectFormNode(CPTreeList& tree, const CBlkData& block) {
  const CBilageNodeInfo* node = GetBilageTreeList().FindFormNode(block.GetFormType(), block.GetFormUid());
  if (!node || !tree.SelectNode(node)) return false;
  // The row's balance, number and status may have changed with the block.
  tree.Invalidate();
  return true;
}

int CFjolMarsBilTreeList::AddContextMenuItems(WPARAM, LPARAM) {
  CRButtonMenu* menu = CRButtonMenu::Current();
  const CBilageNodeInfo* node = GetSelectedAppendix();
  if (!menu || !node || node->IsRoot()) return 0;
  CWnd* dialog = GetParent();
  for (const MenuItem& item : kMenu) menu->AddItem(item.text, item.command, true, dialog);
  return 1;
}

CString CFjolMarsBilTreeList::RowText(const CBilageNodeInfo& node) {
  CString text = GetToken(node.text, 0, '\t');
  auto* form = dynamic_cast<CBlkData2*>(node.GetForm());
  if (!form) return text;
  if (auto* main = dynamic_cast<CBlk000*>(form); main && node.IsMainAppendix())
    text += Format("\t%E", main->GetBalanceTotal());
  else
    text += "\t";
  char number[64] = {};
  form->GetFieldText(kFieldAppendixNumber, nullptr, nullptr, number, sizeof number, nullptr);
  text += "\t\t";
  text += number;
  text += "\t";
  const int state = form->GetStatus().GetState();
  if (state == 1) text += "Klar";
  if (state == 2) text += "Ändrad";
  return text;
}

bool CFjolMarsBilTreeList::ColumnRect(int controlId, RECT& out) const {
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  CWnd* control = parent ? parent->GetDlgItem(controlId) : nullptr;
  if (!control) return false;
  CRect rect;
  control->GetWindowRect(&rect);
  ScreenToClient(&rect);
  out = rect;
  return true;
}

void CFjolMarsBilTreeList::DrawNodeColumns(HDC dc, const RECT& rect, UINT itemState, const char*, CNodeInfo* node,
                                           int, bool printing) {
  auto* appendix = dynamic_cast<CBilageNodeInfo*>(node);
  if (!appendix) return CPTreeList::DrawNodeColumns(dc, rect, itemState, node ? node->text.c_str() : "", node, 0, printing);
  const CString text = RowText(*appendix);
  const bool selected = (itemState & ODS_SELECTED) != 0 && !printing;
  if (selected) {
    const HBRUSH brush = CreateSolidBrush(CPList::GetSelectionColor(m_hWnd));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  }
  CPTreeList::DrawNodeColumns(dc, rect, itemState, text.c_str(), node, selected ? 2 : 0, printing);
  const CString status = GetToken(text, 4, '\t');
  RECT number{};
  if (!status.IsEmpty() && ColumnRect(kNumberColumnId, number))
    DrawNodeText(dc, status, RECT{number.left + kStatusOffset, rect.top, number.right + kStatusOffset, rect.bottom},
                 DT_LEFT, node, kNumberColumnId, selected ? 2 : 0);
  if (!printing) DrawPictures(dc, rect, *appendix);
}

// The node's own icon is the base's to draw, before the text; the mark of its action rows stands in its column.
void CFjolMarsBilTreeList::DrawPictures(HDC dc, const RECT& textRect, const CBilageNodeInfo& node) {
  const int top = (textRect.top + textRect.bottom - kIconSize) / 2;
  RECT actions{};
  if (const int mark = node.GetActionIconId(); mark > 0 && ColumnRect(kActionsColumnId, actions))
    DrawAppendixIcon(dc, mark, actions.left, top);
}
