#include "closing/forms/tree/tablefont.h"

#include "framework/print/printdata.h"
#include "framework/shell/bokbaseapp.h"

namespace {

constexpr uint8_t kTableCharset = 32;

}  // namespace

void SelectTableFont(CPrintData& document, int percent, bool bold, bool italic, bool underline) {
  const CProgramPrintSettings& print = GetProgramPrintSettings();
  document.SetFont(print.tableFont, kTableCharset, print.bodySize * percent / 100, bold, italic, underline);
}
