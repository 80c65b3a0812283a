#include "windows/company/styrelsekontaktgriddata.h"

#include "framework/dialogs/pdialog.h"

namespace {

constexpr const char* kContactColumnTitles[] = {"Roll", "Förnamn", "Efternamn", "Personnummer", "E-postadress"};
constexpr int kContactColumnWidths[] = {33, 15, 15, 17, 20};

}  // namespace

CString CStyrelseKontaktGridData::GetCellText(int row, int col) {
  return list_ ? list_->GetColumnText(row, col) : CString();
}

CString CStyrelseKontaktGridData::GetColumnTitle(int col) {
  return col >= 0 && col < 5 ? CString(kContactColumnTitles[col]) : CString();
}

int CStyrelseKontaktGridData::GetColumnWidth(int col) { return col >= 0 && col < 5 ? kContactColumnWidths[col] : 0; }

COLORREF CStyrelseKontaktGridData::GetBackgroundColor() {
  CPDialog* owner = GetOwnerDialog();
  return owner ? owner->GetBackColor() : CPGridData::GetBackgroundColor();
}

bool CStyrelseKontaktGridData::OnCellDoubleClick(int, int) {
  if (!onEdit_) return false;
  onEdit_();
  return true;
}
