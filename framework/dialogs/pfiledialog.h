#pragma once
// CPFileDialog: the open and save file dialog with a start folder that is created when missing, a title of the
// caller's choice, and a file type chosen from the default extension and remembered when the user changes it.

#include "platform/appfw/filedialog.h"
#include "platform/base/fileapi.h"

class CPFileDialog : public CFileDialog {
  DECLARE_DYNAMIC(CPFileDialog)
 public:
  // The default extension is given in the filter's pattern form ("*.IKT"), so it names the pair it belongs to.
  CPFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
               const char* filter, CWnd* parent, const char* startFolder);

  // Copies the folder (at most 259 characters), creating it with its parents when missing; empty: no start folder.
  void SetStartFolder(const char* folder);
  void SetTitle(const char* title) { title_ = title; }
  // The 0-based file type chosen when the dialog closed; -1 when the system's choice was left.
  int GetFilterIndex() const { return filterIndex_; }

 protected:
  void OnInitDone() override;
  void OnTypeChange() override;

 private:
  CString title_;
  char startFolder_[MAX_PATH] = {};
  int filterIndex_ = -1;
};
