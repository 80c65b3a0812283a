#pragma once
// CPageControlRow: a page view's own row of framework buttons above its page, made from a table of records. The
// record 8031 becomes a drop-down combo in the button's place (the account choice, or the appendix number). The
// row shows and hides its controls as the page demands and lays the visible ones out from the left.

#include <memory>
#include <vector>

class CPButton;
class CPDialogCombo;
class CWnd;

// One record: control id (the command it sends), caption (bitmap names, ":" text, "\n" tooltip), width and height
// in pixels at 96 dpi, and the gap after it. A table ends with id -1.
struct PageControlDef {
  int id;
  const char* caption;
  int width;
  int height;
  int gap;
};

constexpr int kPageComboId = 8031;
constexpr int kPageRowTop = 3, kPageRowStart = 20;

class CPageControlRow {
 public:
  CPageControlRow();
  ~CPageControlRow();
  CPageControlRow(const CPageControlRow&) = delete;
  CPageControlRow& operator=(const CPageControlRow&) = delete;

  // Creates the controls of the table in the view; the combo record becomes combo when one is given.
  void Create(CWnd* view, const PageControlDef* table, CPDialogCombo* combo);
  // Shows or hides a control; a hidden control is disabled too when disableHidden, and gives the focus on first.
  void Show(int id, bool show, bool disableHidden = false);
  void ShowAll(bool show, bool disableHidden = false);
  void SetCaption(int id, const char* caption);
  // Places the visible controls side by side from the left.
  void Layout();
  CPButton* GetButton(int id) const;

 private:
  struct Entry {
    PageControlDef def;
    std::unique_ptr<CPButton> button;  // null for the combo
  };
  CWnd* FindWindow(int id) const;

  CWnd* view_ = nullptr;
  CPDialogCombo* combo_ = nullptr;
  std::vector<Entry> entries_;
};
