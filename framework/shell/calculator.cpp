/*
 * Runs a modal calculator that computes in the order of entry and can hand its result to the field
 * that had the focus when it was opened. Typed keys arrive in the subclassed display, clicks in
 * OnCommand; digit, decimal and backspace buttons are replayed as key messages to the display, so
 * both routes share the same checks. The display text serves as the operand, while the pending
 * operator, accumulator and memory live in the global g_calc. The entry state there decides
 * whether a digit starts a new number and whether an operator first carries out the pending one.
 */
#include "framework/shell/calculator.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "framework/values/num.h"
#include "framework/values/numtext.h"
#include "platform/base/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace {

constexpr int kNoOperator = 61;
// In any state but kTyping the next character starts a new number. An operator computes only in
// kTyping and kAfterMemoryRecall, where the display holds a fresh operand.
enum EntryState { kTyping = 0, kAfterOperator = 1, kAfterMemoryAdd = 2, kAfterMemoryRecall = 3 };
constexpr UINT_PTR kReleaseTimer = 1;
constexpr UINT kFlashMs = 100;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The calculator's state for the whole run; each opening resets all but the memory.
struct CalculatorState {
  int pendingOperator = kNoOperator;
  int entryState = kAfterOperator;
  double accumulator = 0;
  double memory = 0;
  bool open = false;
  // True only while TypeIntoDisplay sends its messages; the display then skips the flash that a
  // typed key gives its button.
  bool typingFromButton = false;
};
CalculatorState g_calc;

constexpr DWORD kButton = WS_VISIBLE | BS_PUSHBUTTON;
const DialogItemTemplate kItems[] = {
    {WC_EDIT, "", IDC_CALC_DISPLAY, 7, 7, 132, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL},
    {WC_BUTTON, "&C", IDC_CALC_CLEAR, 7, 26, 24, 16, kButton},
    {WC_BUTTON, "C&E", IDC_CALC_CLEAR_ENTRY, 34, 26, 24, 16, kButton},
    {WC_BUTTON, " ±", IDC_CALC_SIGN, 61, 26, 24, 16, kButton},
    {WC_BUTTON, " %", IDC_CALC_PERCENT, 88, 26, 24, 16, kButton},
    {WC_BUTTON, "<-", IDC_CALC_BACKSPACE, 115, 26, 24, 16, kButton},
    {WC_BUTTON, "MC", IDC_CALC_MEMORY_CLEAR, 7, 45, 24, 16, kButton},
    {WC_BUTTON, " 7", IDC_CALC_DIGIT_0 + 7, 34, 45, 24, 16, kButton},
    {WC_BUTTON, " 8", IDC_CALC_DIGIT_0 + 8, 61, 45, 24, 16, kButton},
    {WC_BUTTON, " 9", IDC_CALC_DIGIT_0 + 9, 88, 45, 24, 16, kButton},
    {WC_BUTTON, " /", IDC_CALC_DIVIDE, 115, 45, 24, 16, kButton},
    {WC_BUTTON, "M&R", IDC_CALC_MEMORY_RECALL, 7, 64, 24, 16, kButton},
    {WC_BUTTON, " 4", IDC_CALC_DIGIT_0 + 4, 34, 64, 24, 16, kButton},
    {WC_BUTTON, " 5", IDC_CALC_DIGIT_0 + 5, 61, 64, 24, 16, kButton},
    {WC_BUTTON, " 6", IDC_CALC_DIGIT_0 + 6, 88, 64, 24, 16, kButton},
    {WC_BUTTON, " *", IDC_CALC_MULTIPLY, 115, 64, 24, 16, kButton},
    {WC_BUTTON, "M&S", IDC_CALC_MEMORY_STORE, 7, 83, 24, 16, kButton},
    {WC_BUTTON, " 1", IDC_CALC_DIGIT_0 + 1, 34, 83, 24, 16, kButton},
    {WC_BUTTON, " 2", IDC_CALC_DIGIT_0 + 2, 61, 83, 24, 16, kButton},
    {WC_BUTTON, " 3", IDC_CALC_DIGIT_0 + 3, 88, 83, 24, 16, kButton},
    {WC_BUTTON, " -", IDC_CALC_SUBTRACT, 115, 83, 24, 16, kButton},
    {WC_BUTTON, "&M+", IDC_CALC_MEMORY_ADD, 7, 102, 24, 16, kButton},
    {WC_BUTTON, " 0", IDC_CALC_DIGIT_0, 34, 102, 24, 16, kButton},
    {WC_BUTTON, " ,", IDC_CALC_DECIMAL, 61, 102, 24, 16, kButton},
    {WC_BUTTON, " =", IDC_CALC_EQUALS, 88, 102, 24, 16, kButton},
    {WC_BUTTON, " +", IDC_CALC_ADD, 115, 102, 24, 16, kButton},
    {WC_BUTTON, "&Överför", IDC_CALC_TRANSFER, 34, 124, 51, 16, WS_VISIBLE | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 88, 124, 51, 16, kButton},
};
const DialogTemplate kTemplate{int(IDD_CALCULATOR), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 146, 146,
                               "Räknare", "MS Sans Serif", 8, kItems};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

// A display text as a number: the program's decimal character read as "."; false for anything else.
bool ReadNumber(const CString& text, double& value) {
  CString plain = text;
  plain.Replace(GetDecimalSeparator(), '.');
  // The extra %c catches trailing text: "12" converts one item and passes, "12x" converts two and
  // is refused.
  char rest = 0;
  return !plain.IsEmpty() && std::sscanf(plain.c_str(), "%lf%c", &value, &rest) == 1;
}

// "%.14lg" with the program's decimal character; an infinite value shows "#".
CString FormatNumber(double value) {
  // ReadNumber cannot read "#" back, so an operator that produced it beeps and goes on with an
  // accumulator of 0.
  if (std::isinf(value) || std::isnan(value)) return "#";
  CString text;
  // Fourteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
  text.Format("%.14lg", value);
  text.Replace('.', GetDecimalSeparator());
  return text;
}

// The pending operation applied to the accumulator and the operand; infinite when it was skipped.
double Apply(int op, double accumulator, double operand) {
  switch (op) {
    case IDC_CALC_DIVIDE:
      return operand != 0 ? accumulator / operand : kInfinity;
    case IDC_CALC_MULTIPLY:
      return std::sqrt(std::fabs(accumulator)) < 5e307 && std::sqrt(std::fabs(operand)) < 5e307 ? accumulator * operand
                                                                                                    : kInfinity;
    case IDC_CALC_SUBTRACT:
      return accumulator - operand;
    case IDC_CALC_ADD:
      // The limit is tested by subtraction, so the test cannot overflow itself: adding 9e307 to
      // 2e307 compares 1e307 with 2e307 and gives infinity. A negative operand skips the test.
      return operand < 0 || 1e308 - operand > accumulator ? accumulator + operand : kInfinity;
    default:
      // With no operation pending, the operand itself is the result, as for the first number of a
      // calculation.
      return operand;
  }
}

int OperatorOfChar(char ch) {
  switch (ch) {
    case '=':
      return IDC_CALC_EQUALS;
    case '/':
      return IDC_CALC_DIVIDE;
    case '*':
      return IDC_CALC_MULTIPLY;
    case '-':
      return IDC_CALC_SUBTRACT;
    case '+':
      return IDC_CALC_ADD;
    default:
      // Zero tells OnChar that the character is no operator.
      return 0;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CCalcEditWnd, CWnd)
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CCalcEditWnd::OnKeyDown(UINT key, UINT, UINT) {
  // Moving the caret turns a shown result into an entry under edit, so the next digit is inserted
  // instead of replacing the number.
  if (calculator && (key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT)) calculator->SetEntryState(kTyping);
  if (calculator && key == VK_BACK) {
    // Set before the edit control deletes anything, so that typing after a backspace continues the
    // remaining number.
    calculator->SetEntryState(kTyping);
    if (!calculator->IsTypingFromButton()) calculator->Flash(IDC_CALC_BACKSPACE);
  }
  Default();
}

void CCalcEditWnd::OnChar(UINT ch, UINT, UINT) {
  if (!calculator) return void(Default());
  const char typed = char(ch);
  // Dropped here because AcceptCharacter would beep at them and could empty the display first.
  if (typed == '\t' || typed == '\r') return;
  if (typed == '\b') return void(Default());
  if (typed == '%') {
    calculator->Percent();
    return calculator->Flash(IDC_CALC_PERCENT);
  }
  // Operators never reach the edit text, so a typed minus always subtracts; ChangeSign is what
  // makes a number negative.
  if (const int op = OperatorOfChar(typed)) {
    calculator->Operator(op);
    return calculator->Flash(op);
  }
  if (!calculator->AcceptCharacter(typed)) return;
  // Relies on the digit and decimal buttons having ids equal to IDC_CALC_CLEAR plus the character
  // code; Flash does nothing when no such button exists.
  if (!calculator->IsTypingFromButton()) calculator->Flash(IDC_CALC_CLEAR + int(static_cast<unsigned char>(typed)));
  Default();
}

IMPLEMENT_DYNAMIC(CCalculatorDlg, CPDialog2)

BEGIN_MESSAGE_MAP(CCalculatorDlg, CPDialog2)
  ON_WM_DESTROY()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CCalculatorDlg::CCalculatorDlg(CWnd* parent) : CPDialog2(IDD_CALCULATOR, parent), m_bAlreadyOpen(g_calc.open) {
  // Read in the constructor, before the dialog's own window can take the focus.
  m_hTarget = ::GetFocus();
}

CCalculatorDlg::~CCalculatorDlg() = default;

double CCalculatorDlg::GetMemory() { return g_calc.memory; }
bool CCalculatorDlg::IsOpen() { return g_calc.open; }
// Clears the memory too, which merely opening the calculator again does not.
void CCalculatorDlg::ResetForNewRun() { g_calc = CalculatorState{}; }
bool CCalculatorDlg::IsTypingFromButton() const { return g_calc.typingFromButton; }
void CCalculatorDlg::SetEntryState(int state) { g_calc.entryState = state; }

// The constructor noted whether a calculator was already open; in that case no second window
// appears and the caller sees a cancel.
INT_PTR CCalculatorDlg::DoModal() { return m_bAlreadyOpen ? IDCANCEL : CPDialog2::DoModal(); }

CString CCalculatorDlg::DisplayText() const {
  CString text;
  m_display.GetWindowText(text);
  return text;
}

void CCalculatorDlg::SetDisplay(const CString& text) {
  m_display.SetWindowText(text);
  const int end = text.GetLength();
  // Puts the caret at the end, so characters typed next are appended.
  m_display.SendMessage(EM_SETSEL, WPARAM(end), LPARAM(end));
}

BOOL CCalculatorDlg::OnInitDialog() {
  g_calc.open = true;
  g_calc.pendingOperator = kNoOperator;
  g_calc.entryState = kAfterOperator;
  g_calc.accumulator = 0;
  CPDialog2::OnInitDialog();
  // Set before the subclassing, so the key handlers have their calculator from the first message
  // on.
  m_display.calculator = this;
  m_display.SubclassDlgItem(IDC_CALC_DISPLAY, this);
  CString text;
  if (m_hTarget && ::IsWindow(m_hTarget)) {
    char className[32] = {};
    ::GetClassName(m_hTarget, className, sizeof className);
    const CString kind = className;
    // Kind 1 is a plain edit field, kind 2 a grid's cell editor whose parent does not report the
    // value as locked. Anything else stays 0 and is no target.
    if (kind.CompareNoCase("EDIT") == 0) m_nTargetKind = 1;
    // A grid's cell editor: the grid may keep its value as it is.
    if (kind.CompareNoCase("GXEDIT") == 0 && !::SendMessage(::GetParent(m_hTarget), PWM_VALUE_LOCKED, 1, 0)) m_nTargetKind = 2;
    char value[100] = {};
    ::GetWindowText(m_hTarget, value, sizeof value);
    text = value;
  }
  CNum6 number;
  // A target counts only if its text is accepted as a number; otherwise it is dropped and the
  // calculator runs on its own.
  if (m_nTargetKind != 0 && number.SetText(text, 1, 1)) {
    CString plain;
    const char group = GetThousandSeparator();
    // Blanks and group characters would stop ReadNumber: "1 234,50" is shown as "1234,50".
    for (int i = 0; i < text.GetLength(); ++i)
      if (text[i] != ' ' && (group == 0 || text[i] != group)) plain += text[i];
    SetDisplay(plain.Left(50));
  } else {
    m_nTargetKind = 0;
    m_hTarget = nullptr;
  }
  // Without a target there is nothing to transfer, so that button is labelled as a close button
  // and the cancel button is hidden.
  if (m_nTargetKind == 0) {
    const char* close = FindStringResource(GetResourceModule(), IDS_CALC_CLOSE);
    SetDlgItemText(IDC_CALC_TRANSFER, close ? close : "Stäng");
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
  }
  // The memory survives from an earlier opening, so recall may be available at once.
  if (CWnd* recall = GetDlgItem(IDC_CALC_MEMORY_RECALL)) recall->EnableWindow(g_calc.memory != 0);
  m_display.SetFocus();
  // FALSE keeps the focus set above; TRUE would let the dialog manager choose a control.
  return FALSE;
}

bool CCalculatorDlg::AcceptCharacter(char ch) {
  // The old number goes before the checks below, so its decimal character cannot block one in the
  // new number.
  if (g_calc.entryState != kTyping) m_display.SetWindowText("");
  const CString text = DisplayText();
  const char decimal = GetDecimalSeparator();
  // A zero is refused only when the display is exactly "0", which prevents "00"; a second decimal
  // character is refused as well.
  const bool accepted = (ch >= '1' && ch <= '9') || (ch == '0' && text != "0") || (ch == decimal && text.Find(decimal) < 0);
  if (!accepted) {
    MessageBeep(0);
    return false;
  }
  g_calc.entryState = kTyping;
  return true;
}

// There is no precedence: 2 + 3 * 4 = first stores 2, makes 5 of it at the *, and shows 20 at the
// =.
void CCalculatorDlg::Operator(int id) {
  m_display.SetFocus();
  // Right after another operator nothing is computed and only the pending one is replaced: 5 + * 2
  // = gives 10.
  if (g_calc.entryState == kTyping || g_calc.entryState == kAfterMemoryRecall) {
    double operand = 0;
    if (!ReadNumber(DisplayText(), operand)) {
      MessageBeep(0);
    } else {
      SetDisplay(FormatNumber(Apply(g_calc.pendingOperator, g_calc.accumulator, operand)));
    }
  }
  // The accumulator is taken from the display, so it carries the rounded number the user sees.
  if (!ReadNumber(DisplayText(), g_calc.accumulator)) {
    MessageBeep(0);
    g_calc.accumulator = 0;
  }
  g_calc.pendingOperator = id;
  // Moves the default button: Enter presses equals while a calculation is under way and transfers
  // once equals has been used.
  SendMessage(DM_SETDEFID, id == IDC_CALC_EQUALS ? IDC_CALC_TRANSFER : IDC_CALC_EQUALS, 0);
  g_calc.entryState = kAfterOperator;
  const int end = DisplayText().GetLength();
  m_display.SendMessage(EM_SETSEL, WPARAM(end), LPARAM(end));
}

void CCalculatorDlg::Percent() {
  double value = 0;
  if (!ReadNumber(DisplayText(), value)) return void(MessageBeep(0));
  SetDisplay(FormatNumber(value / 100));
  // Counts as a typed operand, so the next operator uses it: 200 * 5 % = multiplies 200 by 0.05
  // and shows 10.
  g_calc.entryState = kTyping;
}

void CCalculatorDlg::Clear() {
  g_calc.pendingOperator = kNoOperator;
  g_calc.entryState = kAfterOperator;
  g_calc.accumulator = 0;
  ClearEntry();
}

// Keeps the pending operator and the accumulator, so a mistyped operand can be entered again;
// Clear resets those first.
void CCalculatorDlg::ClearEntry() {
  SetDisplay("");
  m_display.SetFocus();
}

void CCalculatorDlg::ChangeSign() {
  CString text = DisplayText();
  if (text.IsEmpty()) return void(MessageBeep(0));
  // Works on the text, so an unfinished number such as "5," keeps its form and becomes "-5,".
  SetDisplay(text[0] == '-' ? text.Mid(1) : "-" + text);
  g_calc.entryState = kTyping;
}

void CCalculatorDlg::MemoryAdd() {
  double value = 0;
  if (!ReadNumber(DisplayText(), value)) return void(MessageBeep(0));
  g_calc.memory += value;
  if (CWnd* recall = GetDlgItem(IDC_CALC_MEMORY_RECALL)) recall->EnableWindow(g_calc.memory != 0);
  // The number stays visible, but the next digit starts a new one.
  g_calc.entryState = kAfterMemoryAdd;
}

// A digit, the decimal character or backspace from a button is typed into the display as a key press.
void CCalculatorDlg::TypeIntoDisplay(char ch, UINT virtualKey) {
  m_display.SetFocus();
  // SendMessage returns only after the display has handled the message, so the flag covers all
  // three.
  g_calc.typingFromButton = true;
  m_display.SendMessage(WM_KEYDOWN, virtualKey, 1);
  // Sent explicitly, because a WM_KEYDOWN that is sent does not pass through the message loop that
  // would produce the character.
  m_display.SendMessage(WM_CHAR, WPARAM(static_cast<unsigned char>(ch)), 1);
  m_display.SendMessage(WM_KEYUP, virtualKey, 1);
  g_calc.typingFromButton = false;
}

void CCalculatorDlg::Flash(int buttonId) {
  CWnd* button = GetDlgItem(buttonId);
  if (!button) return;
  button->SendMessage(BM_SETSTATE, TRUE, 0);
  // The timer id carries the button id, so several buttons can be lit at once and OnTimer knows
  // which to release.
  SetTimer(kReleaseTimer + UINT_PTR(buttonId), kFlashMs);
  m_display.SetFocus();
}

void CCalculatorDlg::OnTimer(UINT_PTR id) {
  // Stopped at its first tick, which makes the repeating timer fire once per flash.
  KillTimer(id);
  if (CWnd* button = GetDlgItem(int(id - kReleaseTimer))) button->SendMessage(BM_SETSTATE, FALSE, 0);
}

BOOL CCalculatorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  // BN_CLICKED is 0, so the IDCANCEL that Escape produces passes this test too. Notifications of
  // the display go to the base class.
  if (HIWORD(DWORD(wParam)) != BN_CLICKED || id == IDC_CALC_DISPLAY) return CPDialog2::OnCommand(wParam, lParam);
  if (id >= IDC_CALC_DIGIT_0 && id <= IDC_CALC_DIGIT_0 + 9) {
    TypeIntoDisplay(char('0' + id - IDC_CALC_DIGIT_0), UINT('0' + id - IDC_CALC_DIGIT_0));
    return TRUE;
  }
  switch (id) {
    case IDC_CALC_DECIMAL:
      TypeIntoDisplay(GetDecimalSeparator(), 0xBC);  // the comma key
      return TRUE;
    case IDC_CALC_BACKSPACE:
      TypeIntoDisplay('\b', VK_BACK);
      return TRUE;
    case IDC_CALC_EQUALS:
    case IDC_CALC_DIVIDE:
    case IDC_CALC_MULTIPLY:
    case IDC_CALC_SUBTRACT:
    case IDC_CALC_ADD:
      Operator(id);
      return TRUE;
    case IDC_CALC_CLEAR:
      Clear();
      return TRUE;
    case IDC_CALC_CLEAR_ENTRY:
      ClearEntry();
      return TRUE;
    case IDC_CALC_SIGN:
      ChangeSign();
      return TRUE;
    case IDC_CALC_PERCENT:
      Percent();
      return TRUE;
    case IDC_CALC_MEMORY_CLEAR:
      g_calc.memory = 0;
      if (CWnd* recall = GetDlgItem(IDC_CALC_MEMORY_RECALL)) recall->EnableWindow(FALSE);
      return TRUE;
    case IDC_CALC_MEMORY_RECALL:
      SetDisplay(FormatNumber(g_calc.memory));
      g_calc.entryState = kAfterMemoryRecall;
      return TRUE;
    case IDC_CALC_MEMORY_STORE:
      // Storing is adding to an emptied memory, which lets MemoryAdd also update the recall button
      // and the entry state.
      g_calc.memory = 0;
      MemoryAdd();
      return TRUE;
    case IDC_CALC_MEMORY_ADD:
      MemoryAdd();
      return TRUE;
    case IDC_CALC_TRANSFER:
      Transfer();
      return TRUE;
    case IDCANCEL:
      // The target is forgotten before closing, so nothing is written back after a cancel.
      m_hTarget = nullptr;
      m_nTargetKind = 0;
      EndDialog(IDCANCEL);
      return TRUE;
    default:
      return CPDialog2::OnCommand(wParam, lParam);
  }
}

void CCalculatorDlg::Transfer() {
  m_bWriteBack = m_nTargetKind != 0;
  // Done while the dialog still exists, because WriteBack reads the display.
  if (m_bWriteBack) WriteBack();
  EndDialog(IDOK);
}

void CCalculatorDlg::WriteBack() {
  // The field may have been destroyed while the calculator was open.
  if (!m_hTarget || !::IsWindow(m_hTarget)) return;
  // Asked for both target kinds; a nonzero answer leaves the field unchanged.
  if (::SendMessage(::GetParent(m_hTarget), PWM_VALUE_LOCKED, 1, 0)) return;
  // Setting the text clears an edit control's modify flag, so the flag is set afterwards to mark
  // the transferred number as a change.
  const CString text = DisplayText().Left(49);
  ::SetWindowText(m_hTarget, text);
  ::SendMessage(m_hTarget, EM_SETMODIFY, TRUE, 0);
}

void CCalculatorDlg::OnDestroy() {
  // Cleared on destruction, so the next opening is allowed however the dialog was closed.
  g_calc.open = false;
  CPDialog2::OnDestroy();
}

void OpenCalculator() {
  // DoModal returns only when the calculator closes, so a call that arrives meanwhile ends here.
  if (g_calc.open) return;
  CCalculatorDlg dialog(nullptr);
  dialog.DoModal();
}
