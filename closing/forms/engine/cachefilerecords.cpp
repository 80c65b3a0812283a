#include "closing/forms/engine/cachefilerecords.h"

#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/blockrecord.h"
#include "framework/files/cachefile.h"

int32_t LoadingRecordVersion() { return loadingFileVersion >= 0 ? loadingFileVersion : kNewestFileVersion; }

bool CCacheFileRecords::Read(void* buffer, uint32_t count) {
  const ULONGLONG start = file_.GetPosition();
  if (file_.Read(buffer, count) == count) return true;
  file_.Seek(LONGLONG(start), CFile::begin);
  return false;
}

uint64_t CCacheFileRecords::GetPosition() const { return file_.GetPosition(); }

uint64_t CCacheFileRecords::GetLength() const { return file_.GetLength(); }

void CCacheFileRecords::SeekTo(uint64_t position) { file_.Seek(LONGLONG(position), CFile::begin); }

void CCacheFileRecords::Write(const void* buffer, uint32_t count) { file_.Write(buffer, count); }
