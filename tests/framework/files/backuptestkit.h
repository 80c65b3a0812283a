#pragma once
// A scripted archive engine for tests: its hooks answer from fields and record what they were asked, its
// volumes live in folders of a scratch drive, and each volume folder can be given the capacity of a small disk.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/files/backup.h"
#include "framework/files/backupprompts.h"
#include "platform/base/drives.h"
#include "tests/support/scratchtree.h"

class CScriptedBackup : public CPBackup {
 public:
  using CPBackup::CPBackup;

  // Volume n is asked for in volumeFolders[n - 1] (the last entry serves beyond); -1 in restoreFolder.
  std::vector<std::string> volumeFolders = {"C:\\arch\\"};
  std::string restoreFolder = "C:\\arch\\";
  int promptsLeft = 20;               // then a prompt is cancelled
  int64_t capacity = -1;              // bytes a volume folder holds; -1 is the real free space
  int cancelProgressAfter = -1;       // OnProgress calls before it answers 0; -1 never
  bool clearBeforeRestore = false;
  std::vector<int> overwriteAnswers;  // AskOverwriteFile's answers in turn, then 6
  int createFolderAnswer = 6;
  std::vector<std::string> calls;     // hooks that report failures, in order

  CString PromptInsertDisk(int volume) override {
    calls.push_back("PromptInsertDisk " + std::to_string(volume));
    if (promptsLeft-- <= 0) return CString();
    if (volume == -1 || GetMode() == modeRestore) return CString(restoreFolder);
    const size_t index = std::min(size_t(volume - 1), volumeFolders.size() - 1);
    return CString(volumeFolders[index]);
  }
  int OnWriteError() override { return Record("OnWriteError"); }
  int OnReadError(const char*) override { return Record("OnReadError"); }
  int OnOpenError(const char*) override { return Record("OnOpenError"); }
  int OnOutOfMemory() override { return Record("OnOutOfMemory"); }
  void OnAborted() override { Record("OnAborted"); }
  void OnFinished() override { Record("OnFinished"); }
  void OnWrongArchiveType(uint16_t) override { Record("OnWrongArchiveType"); }
  void OnRestoreFailedAt(const char* moduleName, const char* submoduleName, bool writeFailed) override {
    calls.push_back(std::string(writeFailed ? "write failed at " : "damaged at ") + moduleName + "/" + submoduleName);
  }
  void OnNewerArchiveVersion(int32_t number) override {
    calls.push_back("OnNewerArchiveVersion " + std::to_string(number));
  }
  bool ClearFolderBeforeRestore(const CPModuleInfo&) override { return clearBeforeRestore; }
  int AskOverwriteFile(const char*, const char*) override {
    if (overwriteAnswers.empty()) return 6;
    const int answer = overwriteAnswers.front();
    overwriteAnswers.erase(overwriteAnswers.begin());
    return answer;
  }
  int AskCreateMissingFolder(const char*) override { return createFolderAnswer; }
  int OnProgress(const char*, const char*, const char*, const char*, uint64_t, uint64_t) override {
    if (cancelProgressAfter < 0) return 1;
    return cancelProgressAfter-- > 0 ? 1 : 0;
  }
  bool Called(const std::string& hook) const { return std::find(calls.begin(), calls.end(), hook) != calls.end(); }

 protected:
  uint64_t GetFreeSpace(const CString& folder) override {
    if (capacity < 0) return CPBackup::GetFreeSpace(folder);
    std::string host;
    if (WindowsPathToHost(folder, host) != 0) return 0;
    int64_t used = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(host, error))
      if (entry.is_regular_file()) used += int64_t(entry.file_size());
    return uint64_t(std::max<int64_t>(0, capacity - used));
  }

 private:
  int Record(const char* hook) {
    calls.emplace_back(hook);
    return 3;
  }
};

// Host file access below the scratch drive C:.
inline std::string ReadHost(const CScratchTree& tree, const std::string& below) {
  std::ifstream in(tree.Host(below), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names of the files below a host folder, relative to it, with '/' between folders.
inline std::vector<std::string> ListHostTree(const CScratchTree& tree, const std::string& below) {
  std::vector<std::string> names;
  const std::filesystem::path root = tree.Host(below);
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error))
    if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), root).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

// Little-endian pieces of a hand-built archive.
struct CArchiveBytes {
  std::string bytes;
  CArchiveBytes& Raw(const std::string& text) {
    bytes += text;
    return *this;
  }
  CArchiveBytes& U(uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes += char((value >> (8 * i)) & 0xFF);
    return *this;
  }
  CArchiveBytes& Text(const std::string& text) {
    U(text.size() + 1, 4);
    bytes += text;
    bytes += '\0';
    return *this;
  }
  CArchiveBytes& Stamp(const std::string& digits = "20240131120000") { return Raw(digits + std::string(1, '\0')); }
};

// Prompts that record every text and answer questions from a queue (then with the default answer).
class CScriptedPrompts : public CPBackupPrompts {
 public:
  CScriptedPrompts() { SetBackupPrompts(this); }
  ~CScriptedPrompts() override { SetBackupPrompts(nullptr); }
  CScriptedPrompts(const CScriptedPrompts&) = delete;
  CScriptedPrompts& operator=(const CScriptedPrompts&) = delete;

  void ShowWarning(const CString& text) override { shown.push_back("warning " + text.str()); }
  void ShowInfo(const CString& text) override { shown.push_back("info " + text.str()); }
  int AskQuestion(const CString& text, UINT) override {
    shown.push_back("question " + text.str());
    return Next();
  }
  int ChooseButton(const CString& text, const CString& labels, int, int, bool) override {
    shown.push_back("buttons " + text.str() + " [" + labels.str() + "]");
    return Next();
  }
  void OpenFolderInExplorer(const CString& folder) override { shown.push_back("open " + folder.str()); }

  std::vector<int> answers;
  int defaultAnswer = 1;
  std::vector<std::string> shown;

 private:
  int Next() {
    if (answers.empty()) return defaultAnswer;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

// Runs a writer whose content is already added on disks of the given capacity (folders C:\d1\, C:\d2\ ...), then
// gathers the volumes in C:\arch\ as a reader finds them; answers the number of volumes, 0 when writing failed.
inline int WriteOnSmallDisks(CScratchTree& tree, CScriptedBackup& writer, int64_t capacity) {
  writer.capacity = capacity;
  writer.volumeFolders.clear();
  for (int n = 1; n <= 20; ++n) writer.volumeFolders.push_back("C:\\d" + std::to_string(n) + "\\");
  if (!writer.Run("")) return 0;
  std::filesystem::create_directories(tree.Host("arch"));
  const std::string base = writer.GetArchiveBaseName().str();
  for (int n = 1; n <= writer.GetCurrentVolume(); ++n) {
    const std::string name = "/" + base + std::to_string(n) + ".PBU";
    std::filesystem::copy_file(tree.Host("d" + std::to_string(n) + name), tree.Host("arch" + name));
  }
  return writer.GetCurrentVolume();
}

inline std::string NoiseBytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  uint32_t state = seed * 2654435761u + 1;
  for (char& ch : bytes) {
    state = state * 1664525u + 1013904223u;
    ch = char(state >> 24);
  }
  return bytes;
}
