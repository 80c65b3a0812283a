#pragma once
// What the form-engine tests share: a form with one field of every type code, a form document that notes what the
// block asked of it, the catalog entry of a test type pointed at a test class for the life of a test, and closing
// files on a scratch drive written from bytes and read back as bytes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/formdocumentlink.h"
#include "framework/files/cachefile.h"
#include "framework/messages/appmessages.h"
#include "framework/values/numtext.h"
#include "tests/support/scratchtree.h"

// Field ids of CFieldForm.
enum : int {
  kTextId = 100,
  kIntId = 200,
  kLongId = 300,
  kDateId = 400,
  kNum0Id = 500,
  kNum2Id = 510,
  kNum3Id = 520,
  kNum4Id = 530,
  kNum6Id = 540,
  kCheckId = 600,
  kCheck2Id = 610,
};

// One field of every type code, bound as forms bind them; what the block was told is kept.
class CFieldForm : public CBlkData {
  DECLARE_DYNCREATE(CFieldForm)

 public:
  CFieldForm() {
    text.Bind(this, kTextId, 0, kBlkText, 50);
    integer.Bind(this, kIntId, 7, kBlkInt, 100);
    account.Bind(this, kLongId, 0, kBlkLong, 9999);
    date.Bind(this, kDateId, 0, kBlkDate, 0);
    whole.Bind(this, kNum0Id, 0, kBlkNum0, 99999999);
    amount.Bind(this, kNum2Id, 1058, kBlkNum2, 99999999);
    rate3.Bind(this, kNum3Id, 0, kBlkNum3, 0);
    rate4.Bind(this, kNum4Id, 0, kBlkNum4, 0);
    rate6.Bind(this, kNum6Id, 0, kBlkNum6, 0);
    check.Bind(this, kCheckId, 0, kBlkCheck, 1);
    check2.Bind(this, kCheck2Id, 0, kBlkCheck, 1);
  }
  void Calculate(int group, int fieldId) override {
    calls.push_back("Calculate " + std::to_string(group) + " " + std::to_string(fieldId) + " edit " +
                    std::to_string(fieldEditFlag) + " modified " + std::to_string(IsModified()));
  }
  void OnFieldEdited(int fieldId) override { calls.push_back("OnFieldEdited " + std::to_string(fieldId)); }
  void OnChildChanged(int type, int index, int arg) override {
    calls.push_back("OnChildChanged " + std::to_string(type) + " " + std::to_string(index) + " " +
                    std::to_string(arg));
  }
  bool AcceptChild(int, int, int) override { return acceptsChildren; }
  void OnRecreated() override { calls.push_back("OnRecreated"); }
  void UpgradeOldData() override { calls.push_back("UpgradeOldData " + std::to_string(loadingFileVersion)); }
  void TakeOverFrom(CBlkData& old) override {
    calls.push_back("TakeOverFrom type " + std::to_string(old.GetFormType()));
  }
  int SaveExtra(CPCacheFile& file) override {
    file.Write(extra.data(), UINT(extra.size()));
    return 1;
  }
  int LoadExtra(CPCacheFile& file) override {
    extra.assign(extraLength, '\0');
    return file.Read(extra.data(), UINT(extra.size())) == extra.size() ? 1 : 0;
  }

  CBlkString text;
  CBlkInt integer;
  CBlkLong account;
  CBlkDate date;
  CBlkNum0 whole;
  CBlkNum2E amount;
  CBlkNum3 rate3;
  CBlkNum4 rate4;
  CBlkNum6 rate6;
  CBlkBoolF check;
  CBlkBoolF check2;
  bool acceptsChildren = true;
  std::string extra;  // the form's own part of its record
  size_t extraLength = 0;
  std::vector<std::string> calls;
};

// A form window's document that notes the fields it was asked to update.
class CFakeDocument : public IFormDocument {
 public:
  void AttachBlock(CBlkData* attached) override { block = attached; }
  void SetTitle(const char*) override {}
  void UpdateField(int fieldId) override { updated.push_back(fieldId); }
  void ShowFieldControl(int fieldId, bool show) override { shown.push_back(show ? fieldId : -fieldId); }
  void ShowAndFocus(int fieldId) override { focused = fieldId; }
  void ActivateFrame() override {}
  void UpdateAllViews() override { ++viewUpdates; }
  int GetCurrentPage() const override { return currentPage; }
  void Close() override { closed = true; }

  CBlkData* block = nullptr;
  std::vector<int> updated;
  std::vector<int> shown;  // the field id when shown, its negative when hidden
  int focused = -1;
  int viewUpdates = 0;
  int currentPage = 0;
  bool closed = false;
};

// Test types of the catalog: 7 ("006", no focus field) and 2 ("001", focus field 60).
inline constexpr int kFormType = 7;
inline constexpr int kOtherType = 2;

class FormEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(',');
    SetThousandSeparator(' ');
    SetFormClass(kFormType, RUNTIME_CLASS(CFieldForm));
    SetFormClass(kOtherType, RUNTIME_CLASS(CFieldForm));
    SetFormDocumentOpener([this](bool) -> IFormDocument* { return &document; });
    StartMessageCollection();
  }
  void TearDown() override {
    StopMessageCollection();
    SetFormDocumentOpener(nullptr);
    SetFormClass(kFormType, nullptr);
    SetFormClass(kOtherType, nullptr);
    SetDecimalSeparator(savedDecimal);
    SetThousandSeparator(savedGroup);
    loadingFileVersion = -1;
  }

  CFieldForm* Form(int type, int index) { return static_cast<CFieldForm*>(blocks.GetForm(type, index)); }
  CFieldForm& AddFieldForm(int type = kFormType) { return *Form(type, blocks.AddForm(type, false, true)); }
  // The warnings shown so far, each ended by a line feed; collecting goes on.
  static std::string Warnings() {
    const CString shown = StopMessageCollection();
    StartMessageCollection();
    return shown.str();
  }

  // Writes with the file's write: what SaveAll or a block's Save wrote.
  template <class Writer>
  std::string WrittenBytes(Writer write) {
    CPCacheFile file;
    EXPECT_TRUE(file.Open("C:\\blkdata.bin", CFile::modeCreate | CFile::modeReadWrite));
    write(file);
    file.Close();
    return ReadHostFile("blkdata.bin");
  }
  // Opens a closing file holding the bytes and reads it with read, as a file of the version.
  template <class Reader>
  void ReadBytes(const std::string& bytes, int version, Reader read) {
    tree.Write("blkdata.bin", bytes);
    CPCacheFile file;
    ASSERT_TRUE(file.Open("C:\\blkdata.bin", CFile::modeRead));
    loadingFileVersion = version;
    read(file);
    loadingFileVersion = -1;
    file.Close();
  }
  std::string ReadHostFile(const std::string& below) const {
    std::ifstream in(tree.Host(below), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  CScratchTree tree;
  CFakeDocument document;
  CBlkCollection blocks;
  char savedDecimal = GetDecimalSeparator();
  char savedGroup = GetThousandSeparator();
};

// Bytes written by hand: little-endian integers and texts as the closing file holds them.
class CRecordBytes {
 public:
  CRecordBytes& I16(int value) {
    bytes_.push_back(char(value & 0xFF));
    bytes_.push_back(char((value >> 8) & 0xFF));
    return *this;
  }
  CRecordBytes& I32(int64_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(char((value >> shift) & 0xFF));
    return *this;
  }
  CRecordBytes& Raw(const std::string& raw) {
    bytes_ += raw;
    return *this;
  }
  CRecordBytes& Zeros(size_t count) {
    bytes_.append(count, '\0');
    return *this;
  }
  // A length-prefixed text with its zero byte.
  CRecordBytes& Text(const std::string& text) {
    I16(int(text.size()) + 1);
    bytes_ += text;
    bytes_.push_back('\0');
    return *this;
  }
  const std::string& str() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

// A record head: index, modified, appendix number, parent type and index, unique id, parent unique id, the
// reserved word (2 bytes before version 23) and 48 zero bytes, then the page count from version 24.
inline CRecordBytes RecordHead(int version, int uid, int parentType = -1, int parentIndex = -1, int parentUid = -1) {
  CRecordBytes head;
  head.I16(0).I16(0).I16(-1).I16(parentType).I16(parentIndex).I32(uid).I32(parentUid);
  if (version >= 23)
    head.I32(0);
  else
    head.I16(0);
  head.Zeros(48);
  if (version >= 24) head.I32(1);
  return head;
}
