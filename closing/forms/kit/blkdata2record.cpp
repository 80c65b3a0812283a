// The appendix's own part of its record (appendixextra.h), to and from the block.

#include <limits>

#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/kit/appendixextra.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkstatus.h"

int CBlkData2::SaveExtra(CPCacheFile& file) {
  CAppendixExtra extra;
  extra.appendixNumber = header_.appendixNumber.GetString().str();
  extra.pageNumberEmpty = header_.page.IsNull();
  extra.pageNumber = int(header_.page);
  extra.accountEmpty = header_.account.IsNull();
  extra.account = header_.account.GetValue();
  extra.preparedBy = header_.preparedBy.GetString().str();
  extra.preparedOn = header_.preparedOn.IsValid() ? header_.preparedOn.GetText(2, '-').str() : std::string();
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
  header_.appendixNumber.AssignText(extra.appendixNumber.c_str());
  header_.page.SetValue(extra.pageNumber);
  if (extra.pageNumberEmpty) header_.page.SetNull();
  header_.account.SetValue(extra.account);
  if (extra.accountEmpty) header_.account.SetNull();
  header_.preparedBy.AssignText(extra.preparedBy.c_str());
  header_.preparedOn.SetText(extra.preparedOn.c_str());
  status_->SetState(extra.status);
  appendixNumberEntered = extra.appendixNumberEntered;
  reservedValue_ = extra.reservedValue;
  for (int i = 0; i < 3; ++i) reservedRead_[i] = extra.reservedRead[i];
  SetTitleText(CString(extra.title));
  header_.title.AssignText(extra.title.c_str());
  statementRowKey = extra.statementRowKey;
  storedText = extra.storedText;
  transactionsMade = extra.transactionsMade;
  rows_ = extra.rows;
  if (!read && GetOwner()) GetOwner()->NoteRecordEndedEarly();
  return read ? 1 : 0;
}
