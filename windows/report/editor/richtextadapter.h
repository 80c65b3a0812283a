#pragma once
// The text panes' side of the report texts: RichTextAdapter puts a stored text's RTF into its pane and reads the
// pane back as markup, and toggles the character formats of the pane's selection; RichTextDefaultFormat gives a
// pane the report texts' face and size. While a text loads, IsRichTextLoading() is true, so that the editor can
// tell its own loads from the user's changes.

#include "platform/base/cstring.h"
#include "platform/richedit/richedit.h"

bool IsRichTextLoading();
// Whether the closing's annual report is locked against changes (false without a closing).
bool IsAnnualReportLocked();

class RichTextAdapter {
 public:
  explicit RichTextAdapter(CRichEditCtrl* pane = nullptr) : pane_(pane) {}
  void SetPane(CRichEditCtrl* pane) { pane_ = pane; }

  // The RTF into the pane; the pane then read-only while the report is locked.
  void LoadText(const char* rtf);
  // The pane's content as markup; empty without a window.
  CString GetText() const;

  void ToggleBold();
  void ToggleItalic();
  void ToggleUnderline();
  void ToggleSuperscript();

 private:
  // Flips the effect where the whole selection agrees on it and sets it where it is mixed.
  void Toggle(DWORD mask, DWORD effect);

  CRichEditCtrl* pane_;  // not owned: the pane lives as long as the editor window
  CHARFORMAT2 format_;
  bool stale_ = true;  // the format must be read from the selection before use
};

class RichTextDefaultFormat {
 public:
  explicit RichTextDefaultFormat(CRichEditCtrl* pane) : pane_(pane) {}
  // "Arial", 9 points.
  void ApplyDefaultFont();

 private:
  CRichEditCtrl* pane_;
};
