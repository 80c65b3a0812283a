#pragma once
// The dialog's side of markup texts, areas and group captions. At initialisation a framework dialog turns its
// "#INFO", "#SUBINFO", "#NCINFO" and marked-up statics into framework text controls (CPText) and its "#GRP" group
// boxes into boxes with a marked-up caption above the frame; after its own initialisation it turns "#AREA" and
// "{qh:" statics into collapsible areas (CPArea). The dialog keeps no list: texts and areas are found among its
// children.
//
// CPDialog2 implements CMarkupHost (the operations a dialog may override) and forwards its markup operations to
// CPDialogMarkup with itself as the dialog. Any other window works as a dialog with the defaults.

#include <vector>

#include "platform/base/cstring.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/handles.h"

class CInt;
class CWnd;
class CPArea;
class CPText;

// The overridable operations of a dialog that texts and areas ask.
class CMarkupHost {
 public:
  // Whether the control (an area: whether it starts expanded) is enabled; the dialog may bind a stored value
  // to an area through boundValue (null unless it does).
  virtual BOOL QueryControlEnable(int id, CInt** boundValue) = 0;
  // Frame drawing of "#AREA" areas; answers the inset of the area's contents (CPDialogMarkup::DrawAreaFrames).
  virtual int DrawAreaFrames(int id, HDC dc, const RECT& rect) = 0;
  // Quick-help areas are shown only while this answers true.
  virtual BOOL IsQuickHelpEnabled() = 0;
  // Told after an area was expanded (1) or collapsed (0).
  virtual void OnAreaLayout(int areaId, int expanded) = 0;
  // The dialog's own enabling and showing of one control.
  virtual void EnableControl(int id, BOOL enable) = 0;
  virtual void ShowControl(int id, BOOL show) = 0;
  // The dialog's tool-tip control, which also asks for the header buttons' texts; null for none.
  virtual CWnd* MarkupToolTip() { return nullptr; }
  // After areas changed the dialog's content: a new scroll extent and a new place in the work area.
  virtual void PlaceAfterMarkupChange() {}
  // After an area moved the controls: the dialog, or the window that embeds it, takes the extent of its visible
  // children.
  virtual void FitToContent() {}

 protected:
  ~CMarkupHost() = default;
};

class CPDialogMarkup {
 public:
  // The dialog's host operations, null for a dialog that has none.
  static CMarkupHost* HostOf(CWnd* dialog);
  // The host's answers, or the defaults for a dialog without a host.
  static BOOL QueryControlEnable(CWnd& dialog, int id, CInt** boundValue);
  static int AskAreaFrames(CWnd& dialog, int id, HDC dc, const RECT& rect);
  static BOOL IsQuickHelpEnabled(CWnd& dialog);
  static void EnableControl(CWnd& dialog, int id, BOOL enable);
  static void ShowControl(CWnd& dialog, int id, BOOL show);

  // The first id from 20001 upward that no child of the dialog has; -1 when every id below 0xFFFF is taken.
  static int FindFreeControlId(CWnd& dialog);

  // At initialisation: marked-up statics become texts, "#GRP" group boxes get their caption text.
  static void ConvertAtInit(CWnd& dialog);
  // After the dialog's own initialisation: "{qh:" and "#AREA" statics become areas, lowest first.
  static void ConvertMarkupControls(CWnd& dialog);

  // After areas changed the dialog's content: a new scroll extent and a new place in the work area.
  static void PlaceAgain(CWnd& dialog);

  // The default frame drawing: an etched frame for areas whose caption holds more than "#AREA" or "#AREAX";
  // answers 3 for them (the inset), 0 otherwise. dc may be null (only the inset is asked).
  static int DrawAreaFrames(CWnd& dialog, int id, HDC dc, const RECT& rect);

  static CPArea* GetArea(CWnd& dialog, int id);
  static bool IsArea(CWnd& dialog, int id);
  static CPArea* FindAreaOfControl(CWnd& dialog, int id);
  static void RecalcArea(CWnd& dialog, int id, int show);  // 1 expand, 0 collapse, -1 toggle
  static void SetAreaInfoStyle(CWnd& dialog, int id);
  static bool AreAllAreasAccepting(CWnd& dialog, int first, int second);
  static BOOL GetControlEnable(CWnd& dialog, int id);
  static bool HasQuickHelp(CWnd& dialog);
  static void InitQuickHelpTexts(CWnd& dialog, const int* ids);  // ids ended by -1, or null for all children
  static void ShowQuickHelp(CWnd& dialog, int id);

  // Enabling and showing through the area that holds the control, so that a collapsed area keeps it hidden.
  static void EnableControlEx(CWnd& dialog, int id, BOOL enable);
  static void ShowControlEx(CWnd& dialog, int id, BOOL show);
  static void EnableControlsEx(CWnd& dialog, const int* ids, BOOL enable);  // ended by -1
  static void ShowControlsEx(CWnd& dialog, const int* ids, BOOL show);

  // Texts: a framework text control takes the markup without flicker; any other control its window text.
  static void SetItemText(CWnd& dialog, int id, const char* text);
  static void GetItemText(CWnd& dialog, int id, CString& text);
  static void SetAreaText(CWnd& dialog, int id, const char* text);
  static int SetAreaAlternates(CWnd& dialog, int areaId, int firstId, int secondId, bool expand);
  static void SetGroupCaption(CWnd& dialog, int groupBoxId, const char* text);
  // The control id of the group box's caption text; -1 when it has none.
  static int GetGroupCaptionId(CWnd& dialog, int groupBoxId);

  // Link buttons of text controls.
  static int GetTextLinkedCtrl(CWnd& dialog, int textId, int index);
  static void GetTextButtonIds(CWnd& dialog, std::span<int> ids, const char* key);
  static void SetTextButtonCaption(CWnd& dialog, int textId, int index, const char* text);
  static void EnableTextLink(CWnd& dialog, int textId, int index, BOOL enable);
  static void ShowTextLink(CWnd& dialog, int textId, int index, BOOL show);

 private:
  static void RegisterLinkButtonTips(CWnd& dialog, const std::vector<CPArea*>& areas);
};
