// A form printed as its own pages: the printer layout loaded for the block while a print job uses it, one form page
// command a page, and the pages drawn from the printer layout when the job replays them. A job that keeps no page
// replays the form's pages right after the form is laid out: there the layout is let go of once its last page is
// drawn (and loaded again should a page be drawn after that), so that such a print holds one form's layout at a
// time, however many forms it prints.

#include <algorithm>
#include <memory>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blkdescr.h"
#include "framework/print/lineprint.h"
#include "framework/print/printinfo.h"

namespace {

constexpr uint32_t kAllPages = 1;
constexpr int kLandscape = 2;
// While a form prints, its texts keep at most a tenth of an inch from their box edges.
constexpr int kPrintInsetLimit = 1440 / 10;

}  // namespace

bool CBlkData::PrepareWithContext(CPrintInfoStruct* /*context*/, const void* dialogData) {
  return PreparePrintLayout(kAllPages, dialogData);
}

int CBlkData::PrintWithContext(CPrintInfoStruct* /*context*/) { return PrintPageRange(kAllPages); }

// A layout that cannot be loaded leaves the form without pages to print; the job goes on with its other documents.
bool CBlkData::PreparePrintLayout(uint32_t option, const void* dialogData) {
  if (printLayoutUsers_ > 0) {
    ++printLayoutUsers_;
    return true;
  }
  printLayout_ = LoadPrintLayout(option, dialogData);
  printLayoutOption_ = option;
  printLayoutReloadable_ = dialogData == nullptr;
  printLayoutDropped_ = false;
  printLayoutUsers_ = 1;
  return true;
}

std::unique_ptr<CBlkDescr> CBlkData::LoadPrintLayout(uint32_t option, const void* dialogData) {
  auto layout = std::make_unique<CBlkDescr>(1);
  if (layout->Load(GetPageList(1), GetCollapsedBandsFor(1, option), GetZoomPercent(1), GetPageMargins(1), dialogData,
                   this, 1) > 0)
    return layout;
  return nullptr;
}

CBlkDescr* CBlkData::PrintLayout() {
  if (!printLayout_ && printLayoutDropped_) printLayout_ = LoadPrintLayout(printLayoutOption_, nullptr);
  return printLayout_.get();
}

// A form laid out on a turned sheet prints its pages on landscape sheets; what the job prints after them goes back
// to the orientation it had.
int CBlkData::PrintPageRange(uint32_t option) {
  if (!PrintLayout()) return 1;
  const int first = std::max(1, int(option % 100));
  const int variant = int(option % 1000 / 100);
  const int before = GetLinePrint() ? GetLinePrint()->GetOrientation() : -1;
  const bool turned = printLayout_->IsLandscape() && first <= printLayout_->GetPageCount();
  if (turned) SetOrientation(kLandscape);
  for (int page = first; page <= printLayout_->GetPageCount(); ++page) PrintFormPage(this, page, variant);
  if (turned) SetOrientation(before);
  // Only a layout made for the application's printer (the job's own) can be made again the same way.
  if (GetLinePrint() && GetLinePrint()->keepsNoPages && printLayoutReloadable_) {
    printLayoutDropped_ = true;
    if (first > printLayout_->GetPageCount()) printLayout_.reset();  // no page of it will be drawn
  }
  return 1;
}

bool CBlkData::ReleasePrintLayout() {
  if (printLayoutUsers_ > 1) {
    --printLayoutUsers_;
    return true;
  }
  printLayout_.reset();
  printLayoutUsers_ = 0;
  printLayoutDropped_ = false;
  return true;
}

void CBlkData::DrawPrintPages(CDC* dc, int page, int pageFlags) {
  if (!PrintLayout()) return;
  CBlkDescr::printInsetLimit = kPrintInsetLimit;
  printLayout_->DrawPage(nullptr, dc, this, page, pageFlags);
  CBlkDescr::printInsetLimit = 0;
  if (printLayoutDropped_ && page >= printLayout_->GetPageCount()) printLayout_.reset();
}
