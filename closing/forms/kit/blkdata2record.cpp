// The appendix's own part of its record (appendixextra.h), to and from the block.

#include <limits>

#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/kit/appendixextra.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkstatus.h"

int CBlkData2::SaveExtra(CPCacheFile& file) {
  CAppendixExtra extra;
  extra.appendixNumber = appendixNumberText_.GetString().str();
  extra.pageNumberEmpty = page_.IsNull();
  extra.pageNumber = int(page_);
  extra.accountEmpty = account_.IsNull();
  extra.account = account_.GetValue();
  extra.preparedBy = preparedBy_.GetString().str();
  extra.preparedOn = preparedOn_.IsValid() ? preparedOn_.GetText(2, '-').str() : std::string();
  extra.status = status_->GetState();
  extra.appendixNumberEntered = appendixNumberEntered;
  extra.reservedValue = reservedValue_;
  extra.title = GetTitleText().str();
  extra.statementRowKey = statementRowKey;
  extra.storedText = storedText.str();
  extra.transactionsMade = transactionsMade;
  extra.rows = rows_;
  CCacheFileRecords records(file);
  if (!WriteAppendixExtra(records, extra)) return 0;  // the block's save fails rather than store a cut text
  return CBlkData::SaveExtra(file);
}

int CBlkData2::LoadExtra(CPCacheFile& file) {
  CCacheFileRecords records(file);
  const uint64_t end = GetOwner() ? GetOwner()->GetLoadingRecordEnd() : std::numeric_limits<uint64_t>::max();
  CBoundedSource source(records, end);
  CAppendixExtra extra;
  const bool read = ReadAppendixExtra(source, LoadingRecordVersion(), extra);
  appendixNumberText_.AssignText(extra.appendixNumber.c_str());
  page_.SetValue(extra.pageNumber);
  if (extra.pageNumberEmpty) page_.SetNull();
  account_.SetValue(extra.account);
  if (extra.accountEmpty) account_.SetNull();
  preparedBy_.AssignText(extra.preparedBy.c_str());
  preparedOn_.SetText(extra.preparedOn.c_str());
  status_->SetState(extra.status);
  appendixNumberEntered = extra.appendixNumberEntered;
  reservedValue_ = extra.reservedValue;
  for (int i = 0; i < 3; ++i) reservedRead_[i] = extra.reservedRead[i];
  SetTitleText(CString(extra.title));
  title_.AssignText(extra.title.c_str());
  statementRowKey = extra.statementRowKey;
  storedText = extra.storedText;
  transactionsMade = extra.transactionsMade;
  rows_ = extra.rows;
  if (!read && GetOwner()) GetOwner()->NoteRecordEndedEarly();
  return read ? 1 : 0;
}
