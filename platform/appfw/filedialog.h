#pragma once
// The open and save file dialog: a folder to look in (with its chain of parent folders and the drives), the
// folders and the files of the chosen type in it, a file-name field and the file-type list. Folders open with a
// double click, with Enter on a selected folder or by typing their name; a name with '*' or '?' becomes the list's
// pattern; OK with no name and no folder selected shows the current folder again (OnFolderChange). OK checks the name by the flags (the file must exist when opening, the overwrite question when saving)
// and then asks OnFileNameOK, which derived dialogs override to refuse a name or end the dialog themselves.

#include <vector>

#include "platform/appfw/dialog.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// What the dialog is given, as the class library's callers set it before DoModal.
struct OPENFILENAME {
  DWORD Flags = 0;
  DWORD nFilterIndex = 1;  // 1-based pair of the filter that is chosen; read back after the dialog
  const char* lpstrInitialDir = nullptr;  // the folder to start in; null or empty: the name's folder or the current
  const char* lpstrTitle = nullptr;  // null: "Öppna" or "Spara som"
};

class CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)
 public:
  explicit CCommonDialog(CWnd* parent) { m_pParentWnd = parent; }
};

class CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // The ids of the dialog's parts.
  static constexpr int kFileTypeLabel = 1089;
  static constexpr int kFileNameLabel = 1090;
  static constexpr int kLookInLabel = 1091;
  static constexpr int kFileList = 1120;
  static constexpr int kFileTypeCombo = 1136;
  static constexpr int kFolderCombo = 1137;
  static constexpr int kFileNameEdit = 1152;

  // The filter is pairs of a name and ';'-separated patterns, all separated by '|' and ended by "||".
  CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
              CWnd* parent = nullptr);

  INT_PTR DoModal() override;

  // The chosen file, after OK.
  CString GetPathName() const { return pathName_; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  // The folder the dialog shows now.
  CString GetFolderPath() const { return folder_; }
  // Shows another folder; false when it does not exist.
  bool ChangeFolder(const CString& folder);

  OPENFILENAME m_ofn;

 protected:
  virtual void OnInitDone() {}
  virtual void OnFolderChange() {}
  virtual void OnTypeChange() {}
  // TRUE refuses the name and keeps the dialog open.
  virtual BOOL OnFileNameOK() { return FALSE; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Sets the path the dialog answers (derived dialogs that accept a folder).
  void SetPathName(const CString& path) { pathName_ = path; }

 private:
  struct Entry {
    CString name;
    bool folder;
  };

  void FillFolderCombo();
  void FillFileList();
  void ChooseFileType(int index);
  bool OpenSelectedFolder();
  void OnListSelect();
  void OnListDoubleClick();
  // Checks a typed name by the flags; true when the dialog may end with it as its path.
  bool AcceptTypedName(const CString& typed);
  CString ResolveName(const CString& typed) const;
  std::vector<CString> CurrentPatterns() const;
  CString Caption() const;

  bool open_;
  CString defaultExtension_;
  CString initialName_;
  CString pathName_;
  CString folder_;
  std::vector<CString> folderChoices_;  // the Windows path of each item of the folder list, in its order
  CString pattern_;  // a typed pattern in place of the file type's
  std::vector<std::pair<CString, CString>> filters_;  // name and patterns
  std::vector<Entry> entries_;
  DialogTemplate template_;

  DECLARE_MESSAGE_MAP()
};
