// Shows the field dialog on the display and, once it is closed, prints how (IDOK or IDCANCEL) and the field's text
// as UTF-8. Exits with 3 when there is no display to show it on.

#include <cstdio>
#include <string>

#include "platform/base/codepage.h"
#include "platform/display/display.h"
#include "tests/platform/display/program/fielddialog.h"

namespace {

std::string& FieldText() {
  static std::string text;
  return text;
}

INT_PTR FieldDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char* period : kPeriods) SendDlgItemMessage(dialog, kPeriodId, CB_ADDSTRING, 0, LPARAM(reinterpret_cast<intptr_t>(period)));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(DWORD(wParam));
  if (id != IDOK && id != IDCANCEL) return FALSE;
  char text[256] = {};
  GetDlgItemText(dialog, kFieldId, text, sizeof text);
  FieldText() = text;
  EndDialog(dialog, id);
  return TRUE;
}

}  // namespace

int main() {
  const CDisplaySession screen;
  if (!screen.IsOpen()) return 3;
  const DialogTemplate dialogTemplate = FieldDialogTemplate();
  const INT_PTR result = DialogBoxIndirectParam(nullptr, &dialogTemplate, nullptr, FieldDialogProc, 0);
  std::printf("%d %s\n", int(result), Cp1252ToUtf8(FieldText()).c_str());
  std::fflush(stdout);
  return 0;
}
