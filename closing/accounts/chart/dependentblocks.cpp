#include "closing/accounts/chart/dependentblocks.h"

#include <algorithm>
#include <cstdio>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kontolinks.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/blkdata.h"
#include "framework/lists/plist.h"
#include "framework/values/format.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace {

// Past these widths in dialog units the number and the title no longer reach their tab stops: a blank keeps the
// pieces apart instead.
constexpr int kDependentNumberStop = 40;
constexpr int kDependentStatusStop = 135;

void DependentAppendSeparated(CString& line, const CString& piece, int stop, const DependentBlockNarrower& narrower) {
  line += narrower(line, stop) ? "\t" : " ";
  line += piece;
}

// The window's font on a context of its own: the list's tab stops are counted in the window's dialog units.
bool DependentTextNarrower(HWND window, const CString& text, int dialogUnits) {
  RECT stop{0, 0, dialogUnits, 0};
  if (!window || !MapDialogRect(window, &stop)) return true;
  const HDC dc = ::GetDC(window);
  if (!dc) return true;
  const HFONT font = HFONT(::SendMessage(window, WM_GETFONT, 0, 0));
  const HFONT old = font ? SelectObject(dc, font) : nullptr;
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), text.GetLength(), &extent);
  if (old) SelectObject(dc, old);
  ::ReleaseDC(window, dc);
  return extent.cx < stop.right;
}

}  // namespace

std::vector<CDependentBlockLine> CollectDependentBlockLines(const CKontoToUpdate& links, const CBlkCollection* blocks,
                                                            int32_t account, bool check,
                                                            const DependentBlockNarrower& narrower) {
  std::vector<CDependentBlockLine> lines;
  if (!blocks) return lines;
  for (const CDtUnikIdo& link : links.GetLinks()) {
    if (link.kind != CDtUnikIdo::kAccountLink || link.account != account) continue;
    // A block with several fields of the account is one place to go to: it is listed once.
    const bool listed = std::any_of(lines.begin(), lines.end(), [&](const CDependentBlockLine& line) {
      return line.formType == link.formType && line.formUid == link.formUid;
    });
    if (listed) continue;
    CBlkData* block = blocks->FindFormByUid(link.formType, link.formUid);
    auto* shown = dynamic_cast<IAccountBlock*>(block);
    if (!shown) continue;
    const CString number = shown->GetAppendixNumberText();
    if (check && ((link.formType == kClosingAppendixFormType && !shown->ListsAccountOnRow(account)) ||
                  number.IsEmpty()))
      continue;
    CDependentBlockLine line{number.IsEmpty() ? CString(" -") : number, link.formType, link.formUid};
    DependentAppendSeparated(line.text, block->GetTitleText(), kDependentNumberStop, narrower);
    const CString status = shown->GetStatusText();
    if (!status.IsEmpty()) DependentAppendSeparated(line.text, status, kDependentStatusStop, narrower);
    lines.push_back(line);
  }
  return lines;
}

CString DependentBlockKey(const CDependentBlockLine& line) { return Format("%d:%d", line.formType, line.formUid); }

bool ParseDependentBlockKey(const CString& key, int32_t& formType, int32_t& formUid) {
  int type = 0, uid = 0;
  char rest = 0;
  if (std::sscanf(key.c_str(), "%d:%d%c", &type, &uid, &rest) != 2) return false;
  formType = type;
  formUid = uid;
  return true;
}

void CKontoHanterare::FillDependentBlockList(CWnd* window, CPList* list, int32_t account, bool reset, bool check) {
  if (!list) return;
  if (reset) list->ResetContent();
  const HWND measured = window ? window->GetSafeHwnd() : nullptr;
  const auto narrower = [measured](const CString& text, int dialogUnits) {
    return DependentTextNarrower(measured, text, dialogUnits);
  };
  for (const CDependentBlockLine& line :
       CollectDependentBlockLines(dependencies_, GetClosingBlocks(), account, check, narrower))
    list->AddStringWithText(line.text, DependentBlockKey(line));
}
