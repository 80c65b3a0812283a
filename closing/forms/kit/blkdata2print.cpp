// How an appendix is laid out for the screen and the printer: zoom, print offsets and the bands left out, and the
// items it adds to a field's right-button menu.

#include <map>
#include <vector>

#include "closing/forms/engine/blklayoutresource.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/kit/blkdata2.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/values/format.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/window.h"

namespace {

// Every entry of the longest page list a form can have: its pages' layouts, 62 times over.
constexpr int kMaxLayoutEntries = 62 * (BlkFormInfo::kMaxPages - 1);
// The base of the layout offsets: 8 mm down from the page's top.
constexpr int kOffsetBaseY = 80;

// One list of band codes per layout entry, each ended by 255, for every entry.
std::vector<int> BandLists(std::initializer_list<int> bands) {
  std::vector<int> lists;
  for (int entry = 0; entry < kMaxLayoutEntries; ++entry) {
    lists.insert(lists.end(), bands);
    lists.push_back(kBandRemoved);
  }
  lists.push_back(0);
  return lists;
}

const int* FooterBands() {
  static const std::vector<int> lists = BandLists({kFooterBand});
  return lists.data();
}

const int* StatusAndFooterBands() {
  static const std::vector<int> lists = BandLists({kStatusBand, kFooterBand});
  return lists.data();
}

const int* StatusBands() {
  static const std::vector<int> lists = BandLists({kStatusBand});
  return lists.data();
}

// The offset tables, one a form type (GetPageMargins).
std::map<int, std::vector<int>>& OffsetTables() {
  static std::map<int, std::vector<int>> tables;
  return tables;
}

// A profile value "x%d" with 4 < n < 200; 0 otherwise.
int ZoomOf(const CString& text) {
  if (text.GetLength() < 2 || text[0] != 'x') return 0;
  int n = 0;
  for (int i = 1; i < text.GetLength(); ++i) {
    if (text[i] < '0' || text[i] > '9') break;
    if (n < 1000) n = n * 10 + (text[i] - '0');
  }
  return n > 4 && n < 200 ? n : 0;
}

}  // namespace

const int* CBlkData2::GetCollapsedBands(int printer) {
  return printer && PrintWithoutSignature() ? FooterBands() : nullptr;
}

const int* CBlkData2::GetCollapsedBandsFor(int printer, uint32_t printCode) {
  if (printCode / 1000 == 1) return GetCollapsedBands(printer);
  if (!printer) return nullptr;
  return PrintWithoutSignature() ? StatusAndFooterBands() : StatusBands();
}

int CBlkData2::GetZoomPercent(int printer) {
  int zoom = 100;
  if (!printer && GetSystemMetrics(SM_CXSCREEN) < 800) zoom = 81;
  CWinApp* app = AfxGetApp();
  if (!app) return zoom;
  const char* section = printer ? "PrAdj" : "ScrAdj";
  if (const int all = ZoomOf(app->GetProfileString(section, "Scale*", ""))) zoom = all;
  if (const int own = ZoomOf(app->GetProfileString(section, Format("Scale%d", GetFormType()), ""))) zoom = own;
  return zoom;
}

// The table is made again at every call, into the one its form type keeps: it depends only on the print offsets
// and the type's adjustment, and a table of its own in every form held 6 KB a form from its first print on, so
// that a print of many forms grew with them.
const int* CBlkData2::GetPageMargins(int /*printer*/) {
  std::vector<int>& offsets = OffsetTables()[GetFormType()];
  offsets.assign(size_t(kMaxLayoutEntries) * 2 + 1, 0);
  for (int entry = 0; entry < kMaxLayoutEntries; ++entry) {
    offsets[size_t(entry) * 2] = printOffsetX * 10;
    offsets[size_t(entry) * 2 + 1] = printOffsetY * 10 + kOffsetBaseY;
  }
  offsets.back() = -1;
  AdjustPageMargins(offsets.data(), kMaxLayoutEntries * 2);
  return offsets.data();
}

void CBlkData2::BuildContextMenu(int fieldId) {
  CWnd* main = AfxGetMainWnd();
  CRButtonMenu* menu = CRButtonMenu::Current();
  if (!main || !menu) return;
  menu->AddSeparator();
  const CIDOTabEntry* entry = fieldId != -1 ? FindField(fieldId) : nullptr;
  if (entry && (entry->typeCode & 0x1F) == kBlkLong) {
    menu->AddItem("Välj konto ...\tCtrl+K", 45001, true, main);
    menu->AddItem("Skapa konto ...\tCtrl+Y", 33032, true, main);
  }
  menu->AddItem("Ändra bilaga...", 40801, true, main);
  if (IsMultiPage() && CanChangePages()) menu->AddItem("Lägg till sida", 33047, true, main);
  menu->AddItem("Åtgärder...", 32883, true, main);
  menu->AddItem("Skriv ut bilaga...", 33091, true, main);
}
