#pragma once
// The mapping-table files of the offline mapping service: ".IKT" files kept directly in the shared folder of
// mapping tables, and nowhere else. A path is taken only when its file lies in that folder (after its "." and ".."
// parts and any symbolic links are resolved) and its name ends in ".IKT".

#include <cstdint>

#include "platform/base/cstring.h"

// Why a store operation failed, as the service reports it.
struct CStoreError {
  int32_t number = 0;
  CString text;
};

class CMappingStore {
 public:
  // folder: the shared folder of mapping tables as a Windows path; empty when the program named none.
  explicit CMappingStore(const CString& folder) : folder_(folder) {}

  bool Load(const CString& path, CString& document, CStoreError& error) const;
  bool Save(const CString& path, const CString& document, CStoreError& error) const;

 private:
  // The host path of a file the store may use; false with the reason when the path is refused.
  bool Admit(const CString& path, std::string& hostPath, CStoreError& error) const;

  CString folder_;
};

// Error numbers of the offline service's replies.
enum MappingServiceError : int32_t {
  kMappingErrorUnknownCommand = 1,
  kMappingErrorMissingParameter = 2,
  kMappingErrorOutsideFolder = 3,
  kMappingErrorNoSuchFile = 4,
  kMappingErrorCannotWrite = 5,
  kMappingErrorNotMappingTable = 6,
  kMappingErrorDataFiles = 7,
  kMappingErrorUnknownChartType = 8,
  kMappingErrorNoFolder = 9,
};
