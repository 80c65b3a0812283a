#pragma once
// CMLTextDlg: a resizable modal dialog that shows a text too long for a message box in a scrolling text window,
// with a close button, an optional second answer and a button that prints the same text. The dialog is its own
// print document: PrintWithContext prints the text through the printer it is handed.

#include <memory>

#include "framework/dialogs/pdialog2.h"
#include "platform/appfw/controls.h"

class CTextWnd;

// Templates: read and close; confirm an import; go on despite the text.
inline constexpr int IDD_LONGTEXT_CLOSE = 903;
inline constexpr int IDD_LONGTEXT_IMPORT = 917;
inline constexpr int IDD_LONGTEXT_CONTINUE = 921;
inline constexpr int IDC_LONGTEXT_TEXT = 9002;
inline constexpr int IDC_LONGTEXT_OK = 9012;
inline constexpr int IDC_LONGTEXT_PRINT = 9013;
inline constexpr int IDC_LONGTEXT_CANCEL = 9048;

// What the dialog's print part needs of a print run.
class CLongTextPrinter {
 public:
  virtual ~CLongTextPrinter() = default;
  virtual void PrintText(const char* text, const char* fontFace, int fontSize, int width, int scale) = 0;
  virtual void NewPage() = 0;
};

class CMLTextDlg;
// Prints or previews the dialog's text with the print setting; the printing layer installs it. Without one the
// print button does nothing.
using LongTextPrintLauncher = void (*)(CMLTextDlg& dialog, int printSetting);
LongTextPrintLauncher SetLongTextPrintLauncher(LongTextPrintLauncher launcher);

class CMLTextDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CMLTextDlg)
 public:
  // width -1: the default 800 pixels with layout width 1500; closeCaption, when given, replaces the caption of
  // button 9012.
  CMLTextDlg(bool resizable, int templateId, int width = -1, const char* closeCaption = nullptr,
             int printSetting = 0, int printFontSize = 9);
  ~CMLTextDlg() override;

  // The text is not copied: it must outlive the dialog.
  void SetTextSource(const char* text);
  void SetTitle(const char* title);  // the window title and the print title
  void SetPrintTitle(const char* title) { printTitle_ = title; }
  void SetScreenFont(const char* face, int size);  // the print font too
  void SetPrintFont(const char* face, int size);
  void SetInitialHeight(int height) { initialHeight_ = height; }

  virtual int GetLayoutWidth();
  // Prints a non-empty text with the print font, then ends the page; always true.
  bool PrintWithContext(CLongTextPrinter& printer);

  void OnCancel() override;
  DWORD GetHelpContextId() override;
  void CloseOK() override;
  void OnSize(UINT type, int cx, int cy) override;

  CTextWnd* GetTextWindow() const { return textWindow_.get(); }
  const CString& GetPrintTitle() const { return printTitle_; }
  SIZE GetMinimumSize() const { return minimumSize_; }

  DWORD m_helpId = 0;
  int m_extra = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnCloseCommand() { CloseOK(); }
  void OnCancelCommand() { OnCancel(); }
  void OnPrint();
  LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  CString title_ = "#";
  CString screenFontFace_ = "Arial";
  int screenFontSize_ = 9;
  CString printTitle_;
  CString printFontFace_ = "Arial";
  int printFontSize_;
  int layoutWidth_;
  int templateId_;
  std::unique_ptr<CTextWnd> textWindow_;
  const char* text_ = nullptr;
  int printSetting_;
  SIZE minimumSize_{};
  int initialWidth_;
  int initialHeight_ = 600;
  const char* closeCaption_;
  bool resizable_;
};

// A key-handling button: Tab and Shift+Tab move through the dialog, Enter sends its own command, Escape cancels,
// and the paging keys scroll the dialog's text window 9002.
class CMLTextDlgButton : public CButton {
 protected:
  UINT OnGetDlgCode();
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};
