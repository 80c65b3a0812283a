#pragma once
// A company folder holding the stand-in interface library, the host that scripts the user's answers, and the
// stand-in's scripting entry points.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/files/vendrohost.h"
#include "platform/base/cstring.h"
#include "tests/framework/files/standin/standinscript.h"

class CScriptedVendroHost : public CVendroHost {
 public:
  struct Box {
    CString text;
    CString buttons;
    bool question;
  };

  void ShowWarningBox(const CString& text, const CString& buttons) override {
    boxes.push_back({text, buttons, false});
  }
  int AskQuestionBox(const CString& text, const CString& buttons, int, int escapeValue) override {
    boxes.push_back({text, buttons, true});
    if (answers.empty()) return escapeValue;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool FileExists(const CString& path) override {
    std::string host = path.str();
    for (char& ch : host) {
      if (ch == '\\') ch = '/';
    }
    return std::filesystem::is_regular_file(host);
  }
  CString QueryAppPathsValue(const char* valueName) override {
    return std::string(valueName) == "UlkDll" ? registeredFolder : CString();
  }

  std::vector<Box> boxes;
  std::deque<int> answers;
  CString registeredFolder;
};

// Resolves the stand-in's scripting entry points from the library loaded by path.
struct CStandin {
  void* handle = nullptr;
  template <class Fn>
  Fn Get(const char* name) const {
    return reinterpret_cast<Fn>(dlsym(handle, name));
  }
  void Reset() const { Get<StandinResetFn>("StandinReset")(); }
  int AddRecord(int table) const { return Get<StandinAddRecordFn>("StandinAddRecord")(table); }
  int AddRow(int record) const { return Get<StandinAddRowFn>("StandinAddRow")(record); }
  void SetText(int record, int field, const char* text) const {
    Get<StandinSetTextFn>("StandinSetText")(record, field, text);
  }
  void SetNumber(int record, int field, double x) const {
    Get<StandinSetNumberFn>("StandinSetNumber")(record, field, x);
  }
  void SetSortField(int table, int order, int field) const {
    Get<StandinSetSortFieldFn>("StandinSetSortField")(table, order, field);
  }
  void SetFieldError(int table, int field, int code) const {
    Get<StandinSetFieldErrorFn>("StandinSetFieldError")(table, field, code);
  }
  void QueueOpenCode(int code) const { Get<StandinQueueOpenCodeFn>("StandinQueueOpenCode")(code); }
  void SetVariant(int variant) const { Get<StandinSetVariantFn>("StandinSetVariant")(variant); }
  void SetErrorText(int code, const char* text) const {
    Get<StandinSetErrorTextFn>("StandinSetErrorText")(code, text);
  }
  void SetStoreResult(int code, int word2) const {
    Get<StandinSetStoreResultFn>("StandinSetStoreResult")(code, word2);
  }
  void AddSieRecord(const char* line) const { Get<StandinAddSieRecordFn>("StandinAddSieRecord")(line); }
  void SetSieResult(int code) const { Get<StandinSetSieResultFn>("StandinSetSieResult")(code); }
  void SetLength(int table, int field, int length) const {
    Get<StandinSetLengthFn>("StandinSetLength")(table, field, length);
  }
  int CallCount(const char* name) const { return Get<StandinCallCountFn>("StandinCallCount")(name); }
  int LiveData() const { return Get<StandinLiveDataFn>("StandinLiveData")(); }
  std::string LastSie() const { return Get<StandinLastSieFn>("StandinLastSie")(); }
  std::string RecordText(int table, int index, int field) const {
    return Get<StandinRecordTextFn>("StandinRecordText")(table, index, field);
  }
  int RecordCount(int table) const { return Get<StandinRecordCountFn>("StandinRecordCount")(table); }
};

// A scratch common-files folder with the stand-in library and the info file, and the scripted host in force.
// The built stand-in of the accounting program's interface library.
const char* StandInLibrary();

class VendroFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("vendro_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    previousHost_ = SetVendroHost(&host);
  }

  void TearDown() override {
    SetVendroHost(previousHost_);
    if (standin.handle) dlclose(standin.handle);
    std::filesystem::remove_all(folder_);
  }

  // Puts the library and, unless told otherwise, the info file into the folder and loads the script.
  void InstallLibrary(bool withInfoFile = true) {
    std::filesystem::copy_file(StandInLibrary(), folder_ / "ulk.dll");
    if (withInfoFile) std::ofstream(folder_ / "vnd_info.ini") << "[Info]\n";
    standin.handle = dlopen((folder_ / "ulk.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(standin.handle, nullptr) << dlerror();
    standin.Reset();
  }

  CString Folder() const { return CString(folder_.string()); }

  CScriptedVendroHost host;
  CStandin standin;

 private:
  std::filesystem::path folder_;
  CVendroHost* previousHost_ = nullptr;
};
