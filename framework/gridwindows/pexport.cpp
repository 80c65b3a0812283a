#include "framework/gridwindows/pexport.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/paths.h"
#include "framework/services/clipboard.h"
#include "framework/services/explorerwindows.h"
#include "framework/services/shellhelpers.h"
#include "framework/text/textres.h"
#include "framework/filesystem/fileops.h"
#include "framework/values/num.h"
#include "framework/values/numtext.h"
#include "platform/appfw/filedialog.h"
#include "platform/ui/messages.h"

namespace {

// Cell types and their decimals; the 32-bit integer (4) is written as a whole number, as the 16-bit one (2).
struct CellFormat {
  int cellType;
  int decimals;
};
constexpr CellFormat kCellFormats[] = {
    {1, -1}, {6, -1}, {7, -1}, {15, -1}, {16, -1}, {17, -1}, {18, -1},  // texts
    {2, 0},  {4, 0},  {8, 0},  {9, 1},   {10, 2},  {11, 3},  {12, 4},  {13, 5}, {3, 6}, {14, 6},
};

constexpr int kMaxSheetName = 31;
constexpr UINT IDS_EXPORT_DONE = 931;
constexpr UINT IDS_EXPORT_DONE_BUTTONS = 932;

}  // namespace

CString ExportSheetName(const char* name) {
  CString cut;
  for (const char* p = name ? name : ""; *p; ++p)
    if (!strchr(":\\/*?[]", *p)) cut += *p;
  return cut.Left(kMaxSheetName);
}

void OfferExportedFile(const CPExportSettings& settings) {
  if (!settings.openAfterwards || settings.exportType != CPExport::kSpreadsheet) return;
  const int answer = PMessageBox(LoadResString(IDS_EXPORT_DONE), LoadResString(IDS_EXPORT_DONE_BUTTONS), 0, 1, 3);
  if (answer == 1) SafeShellExecute(nullptr, "open", "Excel.exe", "\"" + settings.path + "\"", nullptr, SW_SHOWNORMAL);
  if (answer == 2) OpenFolderInExplorer(GetFolderOfPath(settings.path), true, false);
}

bool CPExportSettings::IsColumnSelected(int col) const {
  if (columns.IsEmpty()) return false;
  if (columns == "ALL") return true;
  for (const char* field = columns.c_str(); field;) {
    if (atoi(field) == col && *field >= '0' && *field <= '9') return true;
    field = strchr(field, '\t');
    if (field) ++field;
  }
  return false;
}

int ExportDecimals(int cellType) {
  for (const CellFormat& format : kCellFormats)
    if (format.cellType == cellType) return format.decimals;
  return -2;
}

CString ExportAmount(const char* text, int decimals, char decimalChar) {
  CNum amount;
  if (!amount.SetText(text, 1, 1)) return "#";
  if (amount.IsNull()) return "";
  if (!amount.HasValue()) return "#";
  amount.Round(decimals);
  // The plain text holds all six decimals: keep the type's.
  CString plain = amount.GetText(kStylePlain, decimalChar, 0);
  const int point = plain.Find(decimalChar);
  if (point < 0) return plain;
  return decimals == 0 ? plain.Left(point) : plain.Left(point + 1 + decimals);
}

bool CPExport::Begin(int exportType, int columnCount) {
  exportType_ = exportType;
  columnCount_ = columnCount;
  decimalChar_ = exportType == kSpreadsheet ? '.' : GetDecimalSeparator();
  line_.Empty();
  return true;
}

bool CPExport::ChooseFile(CWnd* owner, CPExportSettings& settings, bool alwaysAsk, const char* pattern,
                          const char* filter, const char* title) {
  const bool hasName = !settings.path.IsEmpty() && settings.path.Right(1) != "\\";
  if (hasName && !alwaysAsk) return true;
  for (;;) {
    CFileDialog dialog(FALSE, pattern, settings.path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, owner);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK) return false;
    const CString chosen = dialog.GetPathName();
    // Choosing the pattern itself is no file name: ask again.
    if (strcasecmp(dialog.GetFileName(), pattern) == 0) continue;
    settings.path = chosen;
    DeleteFileSafe(chosen, true);
    return true;
  }
}

bool CPExport::Open(const CPExportSettings& settings, int) {
  if (exportType_ == kTextFile)
    return file_.Open(settings.path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary) !=
           FALSE;
  if (exportType_ != kClipboard) return false;
  line_.Empty();
  line_.Preallocate(20000);
  return true;
}

bool CPExport::WriteCell(const char* text, int cellType, bool separator) {
  const int decimals = ExportDecimals(cellType);
  if (decimals == -2) return false;
  return AppendCell(decimals == -1 ? CString(text ? text : "") : ExportAmount(text, decimals, decimalChar_), separator);
}

bool CPExport::AppendCell(const CString& text, bool separator) {
  if (exportType_ != kTextFile && exportType_ != kClipboard) return true;
  if (separator) line_ += '\t';
  line_ += text;
  return true;
}

bool CPExport::EndRow() {
  switch (exportType_) {
    case kTextFile:
      line_ += "\r\n";
      try {
        file_.Write(static_cast<const char*>(line_), UINT(line_.GetLength()));
      } catch (const CFileException&) {
        return false;
      }
      line_.Empty();
      return true;
    case kClipboard:
      line_ += "\r\n";
      return true;
    case 3:
      return true;
    default:
      return false;
  }
}

bool CPExport::Finish(const CPExportSettings&) {
  switch (exportType_) {
    case kTextFile:
      try {
        file_.Close();
      } catch (const CFileException&) {
        return false;
      }
      return true;
    case kClipboard: {
      CPClipboard clipboard;
      return clipboard.SetText(line_, true);
    }
    case 3:
      return true;
    default:
      return false;
  }
}
