#pragma once
// CPFileFind: walks the entries of one folder that match a pattern. It reads one entry ahead, so that
// FindNextFile returns true for every entry, the last one included, and false only after it, so that
//   if (finder.FindFile(pattern)) while (finder.FindNextFile()) { ... }
// visits every entry exactly once.

#include <memory>

#include "platform/base/cstring.h"
#include "platform/base/fileapi.h"

class CPDate;
class CPTime;

class CPFileFind {
 public:
  CPFileFind() = default;
  virtual ~CPFileFind();
  CPFileFind(const CPFileFind&) = delete;
  CPFileFind& operator=(const CPFileFind&) = delete;

  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual CString GetFileTitle() const;
  virtual CString GetFileURL() const;
  virtual CString GetRoot() const { return root_; }
  // The current entry's stamps: as file times, or in local time as a date and a time. Without a current entry
  // false, with the file time zero, or the date cleared and the time invalid.
  virtual bool GetLastWriteTime(CPDate& date, CPTime& time) const;
  virtual bool GetLastWriteTime(FILETIME& time) const;
  virtual bool GetLastAccessTime(CPDate& date, CPTime& time) const;
  virtual bool GetLastAccessTime(FILETIME& time) const;
  virtual bool GetCreationTime(CPDate& date, CPTime& time) const;
  virtual bool GetCreationTime(FILETIME& time) const;
  virtual bool MatchesMask(DWORD mask) const;
  virtual bool IsDots() const;
  // Starts a search ("*.*" when no pattern); no entry is current until FindNextFile. False with the reason in
  // GetLastError (ERROR_FILE_NOT_FOUND when nothing matches).
  virtual bool FindFile(const char* pattern = nullptr, DWORD flags = 0);
  virtual bool FindNextFile();
  virtual void CloseContext();

  void Close();
  DWORD GetLength() const;

  bool IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  bool IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
  bool IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
  bool IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  bool IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
  bool IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
  bool IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
  bool IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
  // A symbolic link (also one that leads to a folder): tree walks treat it as a file and never enter it.
  bool IsLink() const { return MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT); }
  // A folder that a tree walk may enter: a folder that is not a link, and not a dot entry.
  bool IsSubfolder() const { return IsDirectory() && !IsLink() && !IsDots(); }

 private:
  std::unique_ptr<WIN32_FIND_DATAA> found_;
  std::unique_ptr<WIN32_FIND_DATAA> next_;
  HANDLE search_ = nullptr;
  bool gotLast_ = false;
  CString root_;
  char separator_ = '\\';
};
