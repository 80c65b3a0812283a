#pragma once
// The closing file seen as a record source and sink: reads hand over exactly the bytes asked for or nothing (the
// file is left where it was), writes go through the file's cache. A failing read or write of the file itself still
// arrives as the platform's file exception.

#include "closing/forms/engine/recordio.h"

class CPCacheFile;

// The version the records being read are in: that of the closing file being read, else the newest.
int32_t LoadingRecordVersion();

class CCacheFileRecords : public CRecordSource, public CRecordSink {
 public:
  explicit CCacheFileRecords(CPCacheFile& file) : file_(file) {}
  bool Read(void* buffer, uint32_t count) override;
  uint64_t GetPosition() const override;
  uint64_t GetLength() const override;
  void SeekTo(uint64_t position) override;
  void Write(const void* buffer, uint32_t count) override;

 private:
  CPCacheFile& file_;
};
