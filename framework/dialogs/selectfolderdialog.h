#pragma once
// CSelectFolderDialog: a folder picker on the file dialog. The file name and file type fields are hidden; the user
// walks to a folder and confirms it with OK (or types a folder, a drive root or a network share). A start folder
// that is missing is offered for creation; one that is no path at all falls back to the application's default
// folder with a warning.

#include "platform/appfw/filedialog.h"

class CSelectFolderDialog : public CFileDialog {
  DECLARE_DYNAMIC(CSelectFolderDialog)
 public:
  // Callers pass a filter whose pattern matches no file, such as the string "Mappar|*.~~xx~~||||".
  CSelectFolderDialog(DWORD flags, const char* filter, CWnd* parent, const char* startFolder);

  void SetTitle(const char* title) { title_ = title; }
  // Checks the folder (see above) and makes it the dialog's start folder; true.
  bool SetInitialFolder(const char* folder);
  const CString& GetStartFolder() const { return startFolder_; }
  // The folder chosen, after the dialog closed with OK.
  const CString& GetChosenFolder() const { return chosenFolder_; }

 protected:
  void OnInitDone() override;
  void OnFolderChange() override;
  BOOL OnFileNameOK() override;

 private:
  bool AcceptFoundPath(const CString& path);
  bool AcceptMissingPath(const CString& path);
  int ShellItemCount() const;

  CString chosenFolder_;
  CString title_;
  CString startFolder_;
  int itemCountAtChange_ = -1;
};
