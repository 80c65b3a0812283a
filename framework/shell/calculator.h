#pragma once
// The calculator: four functions and a memory, opened by F8 and command 40772. Opened from a number field it
// starts with the field's value and its default button "&Överför" writes the result back; opened from anywhere
// else that button reads "Stäng". One calculator is open at a time; its memory lasts the whole run.

#include "framework/dialogs/pdialog2.h"

constexpr UINT IDD_CALCULATOR = 1400;
constexpr int IDC_CALC_DISPLAY = 1401, IDC_CALC_CLEAR = 1402, IDC_CALC_CLEAR_ENTRY = 1403, IDC_CALC_SIGN = 1404,
              IDC_CALC_PERCENT = 1405, IDC_CALC_MEMORY_CLEAR = 1406, IDC_CALC_MEMORY_RECALL = 1407,
              IDC_CALC_MEMORY_STORE = 1408, IDC_CALC_MEMORY_ADD = 1409, IDC_CALC_DECIMAL = 1410,
              IDC_CALC_EQUALS = 1411, IDC_CALC_DIVIDE = 1412, IDC_CALC_MULTIPLY = 1413, IDC_CALC_SUBTRACT = 1414,
              IDC_CALC_ADD = 1415, IDC_CALC_TRANSFER = 1416, IDC_CALC_BACKSPACE = 1417, IDC_CALC_DIGIT_0 = 1450;
constexpr UINT IDS_CALC_CLOSE = 1608;
// Asked of a grid (parameter 1): non-zero when its value must stay as it is.
constexpr UINT PWM_VALUE_LOCKED = 2350;

class CCalculatorDlg;

// The display: it filters the keys typed into it and turns operator keys into the calculator's operations.
class CCalcEditWnd : public CWnd {
 public:
  CCalculatorDlg* calculator = nullptr;

 protected:
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};

class CCalculatorDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CCalculatorDlg)
 public:
  explicit CCalculatorDlg(CWnd* parent = nullptr);
  ~CCalculatorDlg() override;

  BOOL OnInitDialog() override;
  INT_PTR DoModal() override;

  // The operations of the keys and buttons.
  void Operator(int id);
  // A character typed into the display; false when it was refused (beep).
  bool AcceptCharacter(char ch);
  void Flash(int buttonId);
  void SetEntryState(int state);
  void Percent();
  bool IsTypingFromButton() const;

  // What the calculator keeps between openings.
  static double GetMemory();
  static bool IsOpen();
  // Forgets the memory (tests start from a new run).
  static void ResetForNewRun();

  int GetTargetKind() const { return m_nTargetKind; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  CString DisplayText() const;
  void SetDisplay(const CString& text);
  void TypeIntoDisplay(char ch, UINT virtualKey);
  void Clear();
  void ClearEntry();
  void ChangeSign();
  void MemoryAdd();
  void Transfer();
  void WriteBack();

  CCalcEditWnd m_display;
  HWND m_hTarget = nullptr;
  int m_nTargetKind = 0;  // 0 none, 1 edit field, 2 grid cell editor
  bool m_bAlreadyOpen = false;
  bool m_bWriteBack = false;
};

// Command 40772: a modal calculator, unless one is open already.
void OpenCalculator();
