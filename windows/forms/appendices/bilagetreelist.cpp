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
#include "framework/values/format.h"
#include "framework/values/tokens.h"
#include "platform/base/resources.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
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

// The pictures: a sheet whose colour tells the kind (main appendix blue, own appendix green, OLE violet, form
// grey) and whose corner mark tells the status (finished a green tick, changed an orange dot); the action marks
// a red flag while actions remain and a green tick when all are done.
enum class Mark { None, Finished, Changed };
struct IconLook {
  int id;
  COLORREF sheet;
  Mark mark;
};
constexpr COLORREF kMain = RGB(40, 90, 200), kOwn = RGB(30, 150, 60), kOle = RGB(140, 60, 170), kForm = RGB(120, 120, 120);
constexpr IconLook kLooks[] = {
    {266, kMain, Mark::None}, {318, kMain, Mark::Finished}, {319, kMain, Mark::Changed},
    {268, kOwn, Mark::None},  {953, kOwn, Mark::Finished},  {954, kOwn, Mark::Changed},
    {265, kOle, Mark::None},  {951, kOle, Mark::Finished},  {952, kOle, Mark::Changed},
    {267, kForm, Mark::None}, {324, kForm, Mark::Finished}, {325, kForm, Mark::Changed},
};
constexpr int kActionsOpen = 279, kActionsDone = 955;

void Box(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  const RECT rect{left, top, right, bottom};
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Tick(HDC dc, int x, int y, COLORREF colour) {
  const HPEN pen = CreatePen(PS_SOLID, 2, colour);
  const auto old = SelectObject(dc, pen);
  MoveToEx(dc, x, y + 3, nullptr);
  LineTo(dc, x + 2, y + 6);
  LineTo(dc, x + 7, y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

bool DrawAppendixIcon(HDC dc, int iconId, int x, int y) {
  if (iconId == kActionsOpen) {
    Box(dc, x + 3, y + 1, x + 5, y + 15, RGB(60, 60, 60));
    Box(dc, x + 5, y + 1, x + 14, y + 8, RGB(210, 30, 30));
    return true;
  }
  if (iconId == kActionsDone) {
    Tick(dc, x + 3, y + 5, RGB(0, 150, 40));
    return true;
  }
  for (const IconLook& look : kLooks) {
    if (look.id != iconId) continue;
    Box(dc, x + 2, y + 1, x + 13, y + 15, look.sheet);
    Box(dc, x + 4, y + 3, x + 11, y + 13, RGB(255, 255, 255));
    for (int line = y + 5; line < y + 12; line += 2) Box(dc, x + 5, line, x + 10, line + 1, look.sheet);
    if (look.mark == Mark::Finished) Tick(dc, x + 8, y + 8, RGB(0, 150, 40));
    if (look.mark == Mark::Changed) Box(dc, x + 10, y + 10, x + 16, y + 16, RGB(240, 140, 0));
    return true;
  }
  return false;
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

// The icon handle is only a marker that the row has a picture: the base leaves the icon's room before the
// text, and DrawNodeColumns draws the picture itself.
HICON CFjolMarsBilTreeList::GetNodeIcon(const CNodeInfo* node, bool) const {
  const auto* appendix = dynamic_cast<const CBilageNodeInfo*>(node);
  const int id = appendix ? appendix->GetIconId() : 0;
  return id > 0 ? reinterpret_cast<HICON>(intptr_t(id)) : nullptr;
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

void CFjolMarsBilTreeList::DrawPictures(HDC dc, const RECT& textRect, const CBilageNodeInfo& node) {
  const int top = (textRect.top + textRect.bottom - kIconSize) / 2;
  if (const int icon = node.GetIconId(); icon > 0) DrawAppendixIcon(dc, icon, textRect.left - 30 + 4, top);
  RECT actions{};
  if (const int mark = node.GetActionIconId(); mark > 0 && ColumnRect(kActionsColumnId, actions))
    DrawAppendixIcon(dc, mark, actions.left, top);
}
