/*
 * Holds the report and print settings and the dialog key filter of the application. The
 * constructor puts defaults into one program-wide print settings object, LoadSettings replaces
 * them from the profile section, and SaveSettings writes a part of them back, at exit too unless
 * this is a registration run. The other settings are members of the application object and follow
 * the same path. The key filter sends commands to the main window or the current dialog and then
 * lets the base filter see the message as well.
 */
#include "framework/shell/bokbaseapp.h"

#include <cstdio>
#include <cstring>

#include "framework/dialogs/appsupportstatus.h"
#include "framework/shell/currentdialog.h"
#include "framework/services/versioninfo.h"
#include "platform/appfw/wnd.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace {

constexpr int kMarginLow = -50, kMarginHigh = 200;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// "%d,%d,%d,%d", each from -50 to 200.
bool ReadMargins(const CString& text, RECT& margins) {
  int left = 0, top = 0, right = 0, bottom = 0;
  // All four numbers must convert: "43,40,20" yields 3 and is refused, as is an empty text.
  if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom) != 4) return false;
  for (int value : {left, top, right, bottom})
    if (!InRange(value, kMarginLow, kMarginHigh)) return false;
  // Assigned only after every value has passed, so a refused text leaves the caller's margins
  // unchanged.
  margins = RECT{left, top, right, bottom};
  return true;
}

}  // namespace

IMPLEMENT_DYNAMIC(CBokBaseApp, CApp)

CProgramPrintSettings& GetProgramPrintSettings() {
  // Created on first call, so it is ready even when the application object is constructed during
  // static initialization.
  static CProgramPrintSettings settings;
  return settings;
}

CBokBaseApp::CBokBaseApp() {
  CProgramPrintSettings& print = GetProgramPrintSettings();
  print.bodySize = 10;
  print.bodySizeSet = true;
  SetDefaultMargins();
  print.checkBeforePrint = print.checkBeforeLockExport = print.askBeforeStartModify = 1;
}

CBokBaseApp::~CBokBaseApp() = default;

void CBokBaseApp::SetDefaultMargins() { GetProgramPrintSettings().margins = RECT{43, 40, 20, 12}; }

int CBokBaseApp::ExitInstance() {
  if (!IsRegistrationRun()) SaveSettings();
  return CApp::ExitInstance();
}

void CBokBaseApp::LoadSettings() {
  const CString section = GetProfileSection();
  CProgramPrintSettings& print = GetProgramPrintSettings();
  pdfPath = GetProfileString(section, "PDFPath", "").Left(260);
  // 31 characters plus the terminator fill tableFont exactly.
  const CString font = GetProfileString(section, "TableFont", "Arial").Left(31);
  std::snprintf(print.tableFont, sizeof print.tableFont, "%s", font.c_str());
  print.bodySize = int(GetProfileInt(section, "BodySize", 0));
  // A missing entry reads as 0, which lies outside 6 to 32 and so becomes 10 like any other size
  // out of range.
  if (!InRange(print.bodySize, 6, 32)) print.bodySize = 10;
  print.bodySizeSet = true;
  // A missing entry gives an empty text, which ReadMargins refuses, so the default margins apply.
  if (!ReadMargins(GetProfileString(section, "Margins", ""), print.margins)) SetDefaultMargins();
  print.checkBeforePrint = int(GetProfileInt(section, "CheckBeforePrint", 1));
  print.checkBeforeLockExport = int(GetProfileInt(section, "CheckBeforeLockExport", 1));
  print.askBeforeStartModify = GetProfileInt(section, "AskBeforeStartModify", 1) != 0;
  print.rtfTable = int(GetProfileInt(section, "RTFTable", 1));
  if (print.rtfTable != 0 && print.rtfTable != 1) print.rtfTable = 1;
  zeroBalanceText = GetProfileString(section, "Nollsaldorepresentation", "-").Left(49);
  appendixOffsetX = int(GetProfileInt(section, "BilageOffsetX", 0));
  appendixOffsetY = int(GetProfileInt(section, "BilageOffsetY", 0));
  shortIncomeHeading = GetProfileInt(section, "KortRRRubrik", 0) != 0;
  currentYearDefault = GetProfileInt(section, "DefAktÅrFgÅr", 0) != 0;
  hideNavigateBarInReport = GetProfileInt(section, "ARHideNavigateBar", 1) != 0;
  // Not read from the profile: it becomes true with any load, and is false before that.
  totalsEmphasis = true;
}

void CBokBaseApp::SaveSettings() {
  const CString section = GetProfileSection();
  const CProgramPrintSettings& print = GetProgramPrintSettings();
  // An empty font name holds back this whole block; then only the PDF path and the navigate bar
  // setting are written.
  if (print.tableFont[0]) {
    WriteProfileString(section, "TableFont", print.tableFont);
    WriteProfileInt(section, "BodySize", print.bodySize);
    CString margins;
    margins.Format("%d,%d,%d,%d", int(print.margins.left), int(print.margins.top), int(print.margins.right),
                   int(print.margins.bottom));
    WriteProfileString(section, "Margins", margins);
    WriteProfileString(section, "Nollsaldorepresentation", zeroBalanceText);
    WriteProfileString(section, "CheckBeforePrint", print.checkBeforePrint ? "1" : "0");
    WriteProfileString(section, "CheckBeforeLockExport", print.checkBeforeLockExport ? "1" : "0");
    WriteProfileString(section, "AskBeforeStartModify", print.askBeforeStartModify ? "1" : "0");
  }
  WriteProfileString(section, "PDFPath", pdfPath);
  WriteProfileString(section, "ARHideNavigateBar", hideNavigateBarInReport ? "1" : "0");
}

void CBokBaseApp::SetStatusTexts(const char* closingStatus) {
  CString version = GetOwnVersionString("FileVersion");
  // "10.2 beta" becomes "10.2"; a version without a blank is kept whole.
  if (const int blank = version.ReverseFind(' '); blank >= 0) version = version.Left(blank);
  SetStatusPaneText(2, "Version " + version);
  SetStatusPaneText(3, closingStatus);
}

UINT CBokBaseApp::DialogCommandOfKey(UINT virtualKey) {
  struct KeyCommand {
    UINT key;
    UINT command;
  };
  // Letters are compared as virtual key codes, which equal the capital letters, so the state of
  // Shift does not matter.
  static constexpr KeyCommand kCommands[] = {
      {VK_PRIOR, ID_RECORD_PREV}, {VK_NEXT, ID_RECORD_NEXT}, {VK_END, ID_RECORD_LAST}, {VK_HOME, ID_RECORD_FIRST},
      {'N', ID_RECORD_NEW},       {'R', ID_RECORD_DELETE},   {0xDE, ID_RECORD_CHANGE},  // 0xDE: the apostrophe key
  };
  for (const KeyCommand& each : kCommands)
    if (each.key == virtualKey) return each.command;
  return 0;
}

BOOL CBokBaseApp::ProcessMessageFilter(int code, MSG* msg) {
  const HWND dialog = GetCurrentDialog();
  // The stored handle may outlive its window, hence IsWindow. Only key presses for the dialog
  // itself or one of its child windows count.
  if (msg && dialog && IsWindow(dialog) && msg->message == WM_KEYDOWN && (msg->hwnd == dialog || IsChild(dialog, msg->hwnd))) {
    // Tested before Ctrl, so Ctrl+F8 opens the calculator too.
    if (msg->wParam == VK_F8) {
      if (m_pMainWnd) m_pMainWnd->SendMessage(WM_COMMAND, ID_CALCULATOR, 0);
    } else if (GetKeyState(VK_CONTROL) & 0x8000) {
      // The high bit of GetKeyState means the key is down. A key outside the table gives 0 and
      // nothing is sent.
      if (const UINT command = DialogCommandOfKey(UINT(msg->wParam)))
        ::SendMessage(dialog, WM_COMMAND, command, 0);
    }
  }
  // Runs even after a command was sent, so this filter does not swallow the key by itself.
  return CApp::ProcessMessageFilter(code, msg);
}
