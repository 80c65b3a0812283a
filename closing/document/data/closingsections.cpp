#include "closing/document/data/closingsections.h"

#include <array>

#include "framework/files/cachefile.h"

int32_t loadingFileVersion = -1;

namespace {

constexpr int kSectionCount = static_cast<int>(EClosingSection::kDoneMarks);

std::array<std::unique_ptr<IClosingSectionHandler>, kSectionCount>& Handlers() {
  static std::array<std::unique_ptr<IClosingSectionHandler>, kSectionCount> handlers;
  return handlers;
}

int SlotOf(EClosingSection section) { return static_cast<int>(section) - 1; }

// The form blocks end with a record of type -1: before the framed records a bare type, then a framed end record.
constexpr int32_t kLastBareBlockVersion = 12;
constexpr uint32_t kBlockMagic = 0x12345678;
constexpr int16_t kBlockTag = 1;
constexpr int16_t kEndBlockType = -1;
// The account section has held its account records (behind the text map) since this version.
constexpr int32_t kAccountRecordsVersion = 75;
constexpr char kNodeListSignature[] = "SBT";

bool ReadZeroCount(CPCacheFile& file) { return file.ReadLong() == 0 && file.IsOK(); }

bool SkipEmptyBlocks(CPCacheFile& file, int32_t fileVersion) {
  if (fileVersion <= kLastBareBlockVersion) return file.ReadShort() == kEndBlockType && file.IsOK();
  const bool magic = uint32_t(file.ReadLong()) == kBlockMagic;
  const bool tag = file.ReadShort() == kBlockTag;
  const bool end = file.ReadShort() == kEndBlockType;
  return magic && tag && end && file.IsOK();
}

bool SkipEmptyNodeList(CPCacheFile& file) {
  if (file.ReadString() != kNodeListSignature) return false;
  file.ReadLong();  // the version of the program that wrote the list
  return ReadZeroCount(file);
}

}  // namespace

void RegisterClosingSection(EClosingSection section, std::unique_ptr<IClosingSectionHandler> handler) {
  Handlers()[SlotOf(section)] = std::move(handler);
}

IClosingSectionHandler* GetClosingSectionHandler(EClosingSection section) {
  return Handlers()[SlotOf(section)].get();
}

void ClearClosingSections() {
  for (const auto& handler : Handlers())
    if (handler) handler->ClearSection();
}

bool WriteEmptySection(EClosingSection section, CPCacheFile& file) {
  switch (section) {
    case EClosingSection::kAccounts:
      file.WriteLong(0);  // the text map
      file.WriteLong(0);  // the accounts
      break;
    case EClosingSection::kAppendixTree:
      file.WriteString(kNodeListSignature);
      file.WriteLong(file.m_nFileVersion);
      file.WriteLong(0);
      break;
    case EClosingSection::kFormBlocks:
      file.WriteLong(int32_t(kBlockMagic));
      file.WriteShort(kBlockTag);
      file.WriteShort(kEndBlockType);
      break;
    default:
      file.WriteLong(0);  // a count of records
      break;
  }
  return file.IsOK();
}

bool SkipEmptySection(EClosingSection section, CPCacheFile& file, int32_t fileVersion) {
  switch (section) {
    case EClosingSection::kAccounts:
      if (!ReadZeroCount(file)) return false;
      return fileVersion < kAccountRecordsVersion || ReadZeroCount(file);
    case EClosingSection::kAppendixTree:
      return SkipEmptyNodeList(file);
    case EClosingSection::kFormBlocks:
      return SkipEmptyBlocks(file, fileVersion);
    default:
      return ReadZeroCount(file);
  }
}
