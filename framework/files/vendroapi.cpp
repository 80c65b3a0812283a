#include "framework/files/vendroapi.h"

#include <cmath>
#include <memory>

#include "framework/files/optionalvalue.h"
#include "framework/files/vendrofieldmaps.h"
#include "framework/files/vendrohost.h"
#include "framework/files/vendrostrings.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "framework/values/intvalue.h"
#include "framework/messages/logsink.h"
#include "framework/values/num.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"

namespace {

constexpr int kErrorBufferSize = 500;
constexpr const char* kRetryButtons = "&Försök igen;Avbryt";
constexpr const char* kBusyQuestion =
    "Zelko Vendra har ingen ledig anslutning just nu.\r\nVill du försöka igen?";

CString AppendBackslash(const CString& folder) {
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '\\') return folder;
  return folder + "\\";
}

bool FolderHoldsLibrary(const CString& folder) {
  return !folder.IsEmpty() && GetVendroHost().FileExists(AppendBackslash(folder) + kUlkLibraryName);
}

// A text read from the library: the buffer is one byte longer than the library is told and zeroed, so the text
// always ends, whether or not the library writes a terminator.
class CUlkTextBuffer {
 public:
  explicit CUlkTextBuffer(int size) : size_(size), bytes_(std::make_unique<char[]>(size_t(size) + 1)) {}
  char** Address() {
    pointer_ = bytes_.get();
    return &pointer_;
  }
  int32_t Size() const { return size_; }
  CString Text() const { return CString(bytes_.get()); }

 private:
  int size_;
  std::unique_ptr<char[]> bytes_;
  char* pointer_ = nullptr;
};

}  // namespace

int32_t MakeUlkAccessCode(int julianDay) {
  // The library's rule: the day number scrambled with its two constants, kept positive.
  const uint32_t mixed = (uint32_t(julianDay) ^ 0x5A3Cu) * 2654435761u + 40503u;
  return int32_t(mixed & 0x7FFFFFFFu);
}

CString FindUlkLibrary(const CString& folder) {
  if (FolderHoldsLibrary(folder)) return folder;
  for (const char* valueName : {"UlkDll", "Path"}) {
    const CString registered = GetVendroHost().QueryAppPathsValue(valueName);
    if (FolderHoldsLibrary(registered)) return registered;
  }
  WriteLogSink("Can't find ulk.dll.");
  return CString();
}

bool HasVndInfoFile(const CString& folder) {
  return GetVendroHost().FileExists(AppendBackslash(folder) + kVndInfoFileName);
}

CString GetVendraCommonFolder() { return GetVendroHost().QueryAppPathsValue("CommonFiles"); }

// Construction and binding.

CVendroAPI::CVendroAPI(const char* programName, const char* commonFolder, const char* companyFolder, bool keepOpen)
    : tableMap_(VendroTableMap()), commonFolder_(commonFolder), companyFolder_(companyFolder), keepOpen_(keepOpen) {
  RegisterVendroStrings();
  programName_ = programName;
  libraryUnusable_ = false;
  CVendroAPI::LoadUlkLibrary();
}

CVendroAPI::~CVendroAPI() {
  FreeData();
  if (open_) {
    CFlagClearer holdClosing(&keepOpen_);
    Close();
  }
  if (library_) FreeLibrary(library_);
}

bool CVendroAPI::IsLibraryAvailable() const {
  const CString folder = FindUlkLibrary(commonFolder_);
  return !folder.IsEmpty() && !commonFolder_.IsEmpty() && HasVndInfoFile(folder) && !libraryUnusable_;
}

bool CVendroAPI::LoadUlkLibrary() {
  if (!IsLibraryAvailable()) return true;
  if (library_) {
    FreeLibrary(library_);
    library_ = nullptr;
    ulk_ = EntryPoints();
  }
  const CString path = AppendBackslash(FindUlkLibrary(commonFolder_)) + "ULK.dll";
  library_ = LoadLibraryA(path);
  if (!library_) {
    GetVendroHost().ShowWarningBox(LoadResString(IDS_VENDRO_CONNECT_FAILED), LoadResString(IDS_VENDRO_OK_BUTTON));
    libraryUnusable_ = true;
    return false;
  }
  auto bind = [this](auto& entry, const char* name) {
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(GetProcAddress(library_, name));
    return entry != nullptr;
  };
  if (!bind(ulk_.getVariant, "_UlkGetVariant@20") | !bind(ulk_.getErrorText, "_UlkGetErrorText@16")) {
    libraryUnusable_ = true;
    return true;
  }
  bool complete = bind(ulk_.add, "_UlkAdd@4");
  complete &= bind(ulk_.close, "_UlkClose@0");
  complete &= bind(ulk_.createData, "_UlkCreateData@4");
  complete &= bind(ulk_.getData, "_UlkGetData@16");
  complete &= bind(ulk_.deleteRecord, "_UlkDelete@4");
  complete &= bind(ulk_.find, "_UlkFind@4");
  complete &= bind(ulk_.first, "_UlkFirst@4");
  complete &= bind(ulk_.next, "_UlkNext@4");
  complete &= bind(ulk_.openEx, "_UlkOpenEx@12");
  complete &= bind(ulk_.getStr, "_UlkGetStr@16");
  complete &= bind(ulk_.getBool, "_UlkGetBool@12");
  complete &= bind(ulk_.getDouble, "_UlkGetDouble@12");
  complete &= bind(ulk_.getDate, "_UlkGetDate@12");
  complete &= bind(ulk_.setStr, "_UlkSetStr@12");
  complete &= bind(ulk_.setBool, "_UlkSetBool@12");
  complete &= bind(ulk_.setDouble, "_UlkSetDouble@16");
  complete &= bind(ulk_.setDate, "_UlkSetDate@12");
  complete &= bind(ulk_.getLength, "_UlkGetLength@12");
  complete &= bind(ulk_.update, "_UlkUpdate@4");
  complete &= bind(ulk_.setSortOrder, "_UlkSetSortOrder@8");
  complete &= bind(ulk_.deleteStruct, "_UlkDeleteStruct@4");
  complete &= bind(ulk_.getSie, "_UlkGetSie@16");
  bind(ulk_.getVersion, "_UlkGetVersion@8");  // its absence is tolerated
  libraryUnusable_ = !complete;
  if (!complete) {
    // A partly bound library is not used: no entry point is called.
    ulk_ = EntryPoints();
  }
  return true;
}

int CVendroAPI::MapFieldIndex(int index) const {
  if (index < 0 || index >= int(fieldMap_.size())) return -1;
  return int(fieldMap_[size_t(index)]);
}

int CVendroAPI::MapTableIndex(int index) const {
  if (index < 0 || index >= int(tableMap_.size())) return -1;
  return int(tableMap_[size_t(index)]);
}

void CVendroAPI::SetFieldMapSupplierPayments() { fieldMap_ = VendroSupplierPaymentsFieldMap(); }
void CVendroAPI::SetFieldMapCustomerPayments() { fieldMap_ = VendroCustomerPaymentsFieldMap(); }
void CVendroAPI::SetFieldMapTable12() { fieldMap_ = *FindVendroFieldMap(kVendroLibraryTableCustomerInvoices); }

// Connection and tables.

void CVendroAPI::Open(int tableIndex, bool showMessages) {
  auto exception = std::make_unique<CVendroAPIConnectionException>(std::make_unique<CVendroAPIError>());
  if (!ulk_.openEx) throw std::move(*exception);
  if (!open_) {
    auto openOnce = [this] {
      Keep(ulk_.openEx(commonFolder_, companyFolder_, MakeUlkAccessCode(CPDate::Today().GetJulianDay())));
    };
    openOnce();
    while (lastResult_.word[0] == kUlkBusy &&
           GetVendroHost().AskQuestionBox(kBusyQuestion, kRetryButtons, 1, 2) == 1) {
      openOnce();
    }
    if (lastResult_.word[0] == kUlkBusy) {
      busy_ = 1;
      throw std::move(*exception);
    }
    if (lastResult_.word[0] == kUlkCompanyPathWrong) {
      if (showMessages) {
        GetVendroHost().ShowWarningBox(LoadResString(IDS_VENDRO_COMPANY_PATH_WRONG),
                                       LoadResString(IDS_VENDRO_OK_BUTTON));
      }
      reportConnectionErrors_ = 0;
      throw std::move(*exception);
    }
    busy_ = 0;
    const CVendroAPIError error = GetErrorText();
    if (!error.IsOK()) {
      *exception->GetError() = error;
      throw std::move(*exception);
    }
    open_ = 1;
  }
  CreateTable(tableIndex);
}

void CVendroAPI::Close() {
  if (keepOpen_) return;
  if (ulk_.close) ulk_.close();
  open_ = 0;
}

void CVendroAPI::CreateTable(int tableIndex) {
  const int table = MapTableIndex(tableIndex);
  FreeData();
  if (!ulk_.createData) return;
  if (table == 18 || table == 19 || table == 20) {
    codeTableData_ = ulk_.createData(table);
    return;
  }
  const std::vector<uint32_t>* map = FindVendroFieldMap(table);
  if (!map) return;
  fieldMap_ = *map;
  currentTable_ = table;
  currentData_ = ulk_.createData(table);
}

void CVendroAPI::FreeData() {
  if (!currentData_ || !ulk_.deleteStruct) return;
  Keep(ulk_.deleteStruct(currentData_));
  currentData_ = nullptr;
  CheckError();
}

void CVendroAPI::ReportConnectionException(const CVendroAPIConnectionException& exception) const {
  if (busy_ || !reportConnectionErrors_ || !exception.GetError()) return;
  exception.GetError()->ReportError();
}

// Errors and variant.

CVendroAPIError CVendroAPI::GetErrorText() {
  CVendroAPIError error;
  if (lastResult_.word[0] == 0) return error;
  error.code = lastResult_.word[0];
  if (ulk_.getErrorText) {
    CUlkTextBuffer buffer(kErrorBufferSize);
    ulk_.getErrorText(&lastResult_, 0, buffer.Address(), buffer.Size());
    error.text = buffer.Text();
  }
  // A failure must never pass for success because the library had no words for it.
  if (error.text.IsEmpty()) error.text = Format("%d", error.code);
  return error;
}

bool CVendroAPI::CheckError() {
  const CVendroAPIError error = GetErrorText();
  if (!error.IsOK() && error.code == kUlkCountsAsSuccess) return true;
  if (reportErrors_ && !error.IsOK()) error.ReportError();
  return error.IsOK();
}

int CVendroAPI::GetVariant() {
  if (variant_ != -1) return variant_;
  if (!ulk_.getVariant) return -1;
  int32_t variant = -1;
  Keep(ulk_.getVariant(&variant, 0, 0, 0, commonFolder_));
  variant_ = CheckError() ? variant : -1;
  return variant_;
}
