#pragma once
// What a form block asks of the open form window's document: the form-window room implements it and installs the
// opener that makes a document for a block. Until one is installed a block opens no window and its field redraws
// reach nobody.

#include <functional>

class CBlkData;

class IFormDocument {
 public:
  virtual ~IFormDocument() = default;
  // The document now shows the block (also when a block is recreated in another class).
  virtual void AttachBlock(CBlkData* block) = 0;
  virtual void SetTitle(const char* title) = 0;
  // Updates the control of one field from its value.
  virtual void UpdateField(int fieldId) = 0;
  // Shows or hides the control window a field has in the views (a button, a check box); fields drawn by the view
  // itself have none.
  virtual void ShowFieldControl(int fieldId, bool show) = 0;
  // Puts the editing on a field (0: none) and shows the window's first view.
  virtual void ShowAndFocus(int fieldId) = 0;
  virtual void ActivateFrame() = 0;
  virtual void UpdateAllViews() = 0;
  // The block's screen layout was loaded anew (its pages changed): the views size and draw themselves again.
  virtual void OnLayoutReloaded() { UpdateAllViews(); }
  // The page (from 0) that holds the field being edited.
  virtual int GetCurrentPage() const = 0;
  // Closes the window; the document is gone afterwards.
  virtual void Close() = 0;
};

// Makes a form window's document, shown or hidden; null when none could be made.
using FormDocumentOpener = std::function<IFormDocument*(bool visible)>;
void SetFormDocumentOpener(FormDocumentOpener opener);
IFormDocument* OpenFormDocument(bool visible);
