#include "platform/base/sharemodes.h"

#include <map>
#include <mutex>

#include "platform/base/errors.h"

namespace {

struct OpenRecord {
  CFileIdentity file;
  DWORD access;
  DWORD share;
};

struct OpenTable {
  std::mutex mutex;
  std::map<uint64_t, OpenRecord> opens;
  uint64_t nextTicket = 1;
};

// Never destroyed: files held by static objects (the debug log's) are closed after every static destructor
// that would otherwise have taken the table with it.
OpenTable& SharemodesTable() {
  static OpenTable* const table = new OpenTable;
  return *table;
}

bool Conflicts(DWORD access, DWORD allowedByOther) {
  return ((access & GENERIC_READ) && !(allowedByOther & FILE_SHARE_READ)) ||
         ((access & GENERIC_WRITE) && !(allowedByOther & FILE_SHARE_WRITE)) ||
         ((access & DELETE) && !(allowedByOther & FILE_SHARE_DELETE));
}

DWORD CheckLocked(const OpenTable& table, const CFileIdentity& file, DWORD access, DWORD share) {
  for (const auto& [ticket, open] : table.opens) {
    if (open.file.device != file.device || open.file.inode != file.inode) continue;
    if (Conflicts(access, open.share) || Conflicts(open.access, share)) return ERROR_SHARING_VIOLATION;
  }
  return ERROR_SUCCESS;
}

}  // namespace

DWORD CheckShareAccess(const CFileIdentity& file, DWORD access, DWORD share) {
  OpenTable& table = SharemodesTable();
  std::lock_guard lock(table.mutex);
  return CheckLocked(table, file, access, share);
}

uint64_t RegisterOpen(const CFileIdentity& file, DWORD access, DWORD share) {
  OpenTable& table = SharemodesTable();
  std::lock_guard lock(table.mutex);
  if (CheckLocked(table, file, access, share) != ERROR_SUCCESS) return 0;
  const uint64_t ticket = table.nextTicket++;
  table.opens[ticket] = OpenRecord{file, access, share};
  return ticket;
}

void ReleaseOpen(uint64_t ticket) {
  OpenTable& table = SharemodesTable();
  std::lock_guard lock(table.mutex);
  table.opens.erase(ticket);
}
