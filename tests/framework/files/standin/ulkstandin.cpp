// Stand-in interface library: tables of records held in memory, scripted by the tests through standinscript.h.

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kRowTable = -1;
constexpr int kRowsField = 36;
constexpr int kNoMoreRecords = 79;
constexpr int kNotFound = 115;
constexpr int kDuplicateKey = 5;
constexpr int kNoSuchField = 6;
constexpr int kKeyField = 0;  // every table's records are told apart by field 0

struct Result {
  int32_t word[5];
};

Result Code(int code, int word2 = 0) { return Result{{code, 0, word2, 0, 0}}; }

struct Value {
  bool isText = false;
  std::string text;
  double number = 0;
};

struct Record {
  int table = 0;
  std::map<int, Value> fields;
  std::vector<int> rows;
};

struct Buffer {
  int table = 0;
  int sortOrder = 0;
  int position = -1;  // index in the iteration order; -1 when not positioned
  int keyField = -1;  // the field last written, which a find searches by
  std::map<int, Value> fields;
  bool isRow = false;
};

struct State {
  std::vector<Record> records;
  std::map<int, std::vector<int>> tables;  // table -> record ids in insertion order
  std::map<std::pair<int, int>, int> sortFields;
  std::map<std::pair<int, int>, int> fieldErrors;
  std::map<std::pair<int, int>, int> lengths;
  std::map<int, std::string> errorTexts;
  std::deque<int> openCodes;
  std::map<std::string, int> calls;
  std::map<Buffer*, std::unique_ptr<Buffer>> buffers;
  std::vector<std::unique_ptr<Buffer>> rowBuffers;
  Result storeResult = Code(0);
  int variant = 1;
  int32_t lastAccessCode = 0;
  std::string lastSie;
  std::vector<std::string> sieRecords;  // the lines of the next SIE export; none: no file is written
  int sieResult = 0;
  std::string recordText;
};

State& S() {
  static State state;
  return state;
}

void Count(const char* name) { ++S().calls[name]; }

Buffer* Find(void* data) {
  auto* buffer = static_cast<Buffer*>(data);
  auto it = S().buffers.find(buffer);
  if (it != S().buffers.end()) return buffer;
  for (auto& row : S().rowBuffers) {
    if (row.get() == buffer) return buffer;
  }
  return nullptr;
}

int FieldError(const Buffer& buffer, int field) {
  auto it = S().fieldErrors.find({buffer.isRow ? kRowTable : buffer.table, field});
  return it == S().fieldErrors.end() ? 0 : it->second;
}

std::vector<int> Order(const Buffer& buffer) {
  std::vector<int> ids = S().tables[buffer.table];
  auto sort = S().sortFields.find({buffer.table, buffer.sortOrder});
  if (sort != S().sortFields.end()) {
    const int field = sort->second;
    std::stable_sort(ids.begin(), ids.end(), [field](int a, int b) {
      return S().records[a].fields[field].number < S().records[b].fields[field].number;
    });
  }
  return ids;
}

Result PositionAt(Buffer& buffer, int position) {
  const std::vector<int> ids = Order(buffer);
  if (position < 0 || position >= int(ids.size())) return Code(kNoMoreRecords);
  buffer.position = position;
  buffer.fields = S().records[ids[position]].fields;
  return Code(0);
}

bool SameValue(const Value& a, const Value& b) {
  if (a.isText || b.isText) return strcasecmp(a.text.c_str(), b.text.c_str()) == 0;
  return a.number == b.number;
}

Value& Write(Buffer& buffer, int field) {
  buffer.keyField = field;
  return buffer.fields[field];
}

// Another record of the table with the same key.
bool KeyTaken(int table, const Value& key, int except) {
  for (int id : S().tables[table]) {
    if (id != except && SameValue(S().records[id].fields[kKeyField], key)) return true;
  }
  return false;
}

// A Windows path on drive Z:, the host's root, as a host path; empty for any other path.
std::string HostPath(const std::string& windowsPath) {
  if (windowsPath.size() < 2 || windowsPath[1] != ':' || (windowsPath[0] != 'Z' && windowsPath[0] != 'z')) return {};
  std::string host = windowsPath.substr(2);
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

bool WriteSieFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fputs("#FLAGGA 0\r\n#PROGRAM \"Standin\" 1.0\r\n#FORMAT PC8\r\n", file);
  for (const std::string& line : S().sieRecords) std::fprintf(file, "%s\r\n", line.c_str());
  return std::fclose(file) == 0;
}

std::string NumberText(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", x);
  return text;
}

}  // namespace

// The interface library's entry points.

STANDIN_EXPORT Result UlkOpenEx(const char*, const char*, int32_t accessCode) {
  Count("OpenEx");
  S().lastAccessCode = accessCode;
  if (S().openCodes.empty()) return Code(0);
  const int code = S().openCodes.front();
  S().openCodes.pop_front();
  return Code(code);
}

STANDIN_EXPORT void UlkClose() { Count("Close"); }

STANDIN_EXPORT void* UlkCreateData(int32_t table) {
  Count("CreateData");
  auto buffer = std::make_unique<Buffer>();
  buffer->table = table;
  Buffer* raw = buffer.get();
  S().buffers[raw] = std::move(buffer);
  return raw;
}

STANDIN_EXPORT Result UlkDeleteStruct(void* data) {
  Count("DeleteStruct");
  if (!S().buffers.erase(static_cast<Buffer*>(data))) return Code(kNoSuchField);
  return Code(0);
}

STANDIN_EXPORT Result UlkGetStr(void* data, int32_t field, char** buffer, int32_t size) {
  Buffer* b = Find(data);
  if (!b || !buffer || !*buffer || size < 1) return Code(kNoSuchField);
  if (int code = FieldError(*b, field)) return Code(code);
  const Value& value = b->fields[field];
  const std::string text = value.isText ? value.text : (value.number == 0 ? "" : NumberText(value.number));
  const size_t count = std::min(text.size(), size_t(size));
  std::memcpy(*buffer, text.data(), count);
  if (count < size_t(size)) (*buffer)[count] = 0;
  return Code(0);
}

STANDIN_EXPORT Result UlkSetStr(void* data, int32_t field, const char* text) {
  Count("SetStr");
  Buffer* b = Find(data);
  if (!b) return Code(kNoSuchField);
  if (int code = FieldError(*b, field)) return Code(code);
  Value& value = Write(*b, field);
  value.isText = true;
  value.text = text ? text : "";
  return Code(0);
}

STANDIN_EXPORT Result UlkGetLength(void* data, int32_t field, int32_t* length) {
  Buffer* b = Find(data);
  if (!b) return Code(kNoSuchField);
  auto it = S().lengths.find({b->table, field});
  *length = it == S().lengths.end() ? 50 : it->second;
  return Code(0);
}

STANDIN_EXPORT Result UlkGetDouble(void* data, int32_t field, double* x) {
  Buffer* b = Find(data);
  if (!b) return Code(kNoSuchField);
  if (int code = FieldError(*b, field)) return Code(code);
  const Value& value = b->fields[field];
  *x = value.isText ? std::atof(value.text.c_str()) : value.number;
  return Code(0);
}

STANDIN_EXPORT Result UlkSetDouble(void* data, int32_t field, double x) {
  Buffer* b = Find(data);
  if (!b) return Code(kNoSuchField);
  if (int code = FieldError(*b, field)) return Code(code);
  Value& value = Write(*b, field);
  value = Value{false, std::string(), x};
  return Code(0);
}

STANDIN_EXPORT Result UlkGetBool(void* data, int32_t field, int32_t* flag) {
  double x = 0;
  Result result = UlkGetDouble(data, field, &x);
  *flag = x != 0;
  return result;
}

STANDIN_EXPORT Result UlkSetBool(void* data, int32_t field, int32_t flag) { return UlkSetDouble(data, field, flag); }

STANDIN_EXPORT Result UlkGetDate(void* data, int32_t field, int32_t* day) {
  double x = 0;
  Result result = UlkGetDouble(data, field, &x);
  if (result.word[0] == 0) *day = int32_t(x);
  return result;
}

STANDIN_EXPORT Result UlkSetDate(void* data, int32_t field, int32_t day) { return UlkSetDouble(data, field, day); }

STANDIN_EXPORT Result UlkGetData(void* data, int32_t field, int32_t row, void** rowData) {
  *rowData = nullptr;
  Buffer* b = Find(data);
  if (!b || field != kRowsField || b->position < 0) return Code(kNoSuchField);
  const std::vector<int> ids = Order(*b);
  const Record& record = S().records[ids[b->position]];
  if (row < 0 || row >= int(record.rows.size())) return Code(kNotFound);
  auto rowBuffer = std::make_unique<Buffer>();
  rowBuffer->isRow = true;
  rowBuffer->table = kRowTable;
  rowBuffer->fields = S().records[record.rows[row]].fields;
  *rowData = rowBuffer.get();
  S().rowBuffers.push_back(std::move(rowBuffer));
  return Code(0);
}

STANDIN_EXPORT Result UlkFind(void* data) {
  Count("Find");
  Buffer* b = Find(data);
  if (!b || b->keyField < 0) return Code(kNoSuchField);
  const Value key = b->fields[b->keyField];
  const std::vector<int> ids = Order(*b);
  for (size_t i = 0; i < ids.size(); ++i) {
    if (SameValue(S().records[ids[i]].fields[b->keyField], key)) return PositionAt(*b, int(i));
  }
  return Code(kNotFound);
}

STANDIN_EXPORT Result UlkFirst(void* data) {
  Buffer* b = Find(data);
  return b ? PositionAt(*b, 0) : Code(kNoSuchField);
}

STANDIN_EXPORT Result UlkNext(void* data) {
  Buffer* b = Find(data);
  if (!b) return Code(kNoSuchField);
  return b->position < 0 ? Code(kNoMoreRecords) : PositionAt(*b, b->position + 1);
}

STANDIN_EXPORT Result UlkSetSortOrder(void* data, int32_t order) {
  Buffer* b = Find(data);
  if (!b) return Code(kNoSuchField);
  b->sortOrder = order;
  return Code(0);
}

STANDIN_EXPORT Result UlkAdd(void* data) {
  Count("Add");
  Buffer* b = Find(data);
  if (!b) return Code(kNoSuchField);
  Result result = S().storeResult;
  if (result.word[0] != 0) return result;
  if (KeyTaken(b->table, b->fields[kKeyField], -1)) return Code(kDuplicateKey);
  Record record;
  record.table = b->table;
  record.fields = b->fields;
  S().records.push_back(record);
  S().tables[b->table].push_back(int(S().records.size()) - 1);
  return result;
}

STANDIN_EXPORT Result UlkUpdate(void* data) {
  Count("Update");
  Buffer* b = Find(data);
  if (!b || b->position < 0) return Code(kNoSuchField);
  Result result = S().storeResult;
  if (result.word[0] != 0) return result;
  const int id = Order(*b)[b->position];
  if (KeyTaken(b->table, b->fields[kKeyField], id)) return Code(kDuplicateKey);
  S().records[id].fields = b->fields;
  return result;
}

STANDIN_EXPORT Result UlkDelete(void* data) {
  Count("Delete");
  Buffer* b = Find(data);
  if (!b || b->position < 0) return Code(kNoSuchField);
  const int id = Order(*b)[b->position];
  auto& ids = S().tables[b->table];
  ids.erase(std::find(ids.begin(), ids.end(), id));
  S().buffers.erase(b);  // the library drops the handle of a deleted record
  return Code(0);
}

STANDIN_EXPORT Result UlkGetErrorText(const Result* result, int32_t, char** buffer, int32_t size) {
  if (!result || !buffer || !*buffer || size < 1) return Code(kNoSuchField);
  auto it = S().errorTexts.find(result->word[0]);
  const std::string text = it != S().errorTexts.end() ? it->second : "Fel nummer " + std::to_string(result->word[0]);
  std::snprintf(*buffer, size_t(size), "%s", text.c_str());
  return Code(0);
}

STANDIN_EXPORT Result UlkGetVariant(int32_t* variant, int32_t, int32_t, int32_t, const char*) {
  Count("GetVariant");
  if (S().variant < 0) return Code(kNoSuchField);
  *variant = S().variant;
  return Code(0);
}

STANDIN_EXPORT Result UlkGetSie(int32_t kind, char yearId, const char* fileName, const char* folder) {
  Count("GetSie");
  S().lastSie = std::to_string(kind) + "|" + std::string(1, yearId) + "|" + fileName + "|" + folder;
  if (S().sieResult != 0) return Code(S().sieResult);
  if (S().sieRecords.empty()) return Code(0);
  const std::string host = HostPath(folder);
  if (host.empty() || !WriteSieFile(host + (host.back() == '/' ? "" : "/") + fileName)) return Code(kNoSuchField);
  return Code(0);
}

STANDIN_EXPORT Result UlkGetVersion(int32_t* major, int32_t* minor) {
  *major = 1;
  *minor = 0;
  return Code(0);
}

// Scripting.

STANDIN_EXPORT void StandinReset() { S() = State(); }

STANDIN_EXPORT int StandinAddRecord(int table) {
  S().records.push_back(Record{table, {}, {}});
  const int id = int(S().records.size()) - 1;
  S().tables[table].push_back(id);
  return id;
}

STANDIN_EXPORT int StandinAddRow(int recordId) {
  S().records.push_back(Record{kRowTable, {}, {}});
  const int id = int(S().records.size()) - 1;
  S().records[recordId].rows.push_back(id);
  return id;
}

STANDIN_EXPORT void StandinSetText(int recordId, int field, const char* text) {
  S().records[recordId].fields[field] = Value{true, text, 0};
}

STANDIN_EXPORT void StandinSetNumber(int recordId, int field, double value) {
  S().records[recordId].fields[field] = Value{false, std::string(), value};
}

STANDIN_EXPORT void StandinSetSortField(int table, int sortOrder, int field) {
  S().sortFields[{table, sortOrder}] = field;
}

STANDIN_EXPORT void StandinSetFieldError(int table, int field, int code) { S().fieldErrors[{table, field}] = code; }
STANDIN_EXPORT void StandinQueueOpenCode(int code) { S().openCodes.push_back(code); }
STANDIN_EXPORT void StandinSetVariant(int variant) { S().variant = variant; }
STANDIN_EXPORT void StandinSetErrorText(int code, const char* text) { S().errorTexts[code] = text; }
STANDIN_EXPORT void StandinSetStoreResult(int code, int word2) { S().storeResult = Code(code, word2); }
STANDIN_EXPORT void StandinAddSieRecord(const char* line) { S().sieRecords.emplace_back(line); }
STANDIN_EXPORT void StandinSetSieResult(int code) { S().sieResult = code; }
STANDIN_EXPORT void StandinSetLength(int table, int field, int length) { S().lengths[{table, field}] = length; }

STANDIN_EXPORT int StandinCallCount(const char* name) {
  auto it = S().calls.find(name);
  return it == S().calls.end() ? 0 : it->second;
}

STANDIN_EXPORT int StandinLiveData() { return int(S().buffers.size()); }
STANDIN_EXPORT int32_t StandinLastAccessCode() { return S().lastAccessCode; }
STANDIN_EXPORT const char* StandinLastSie() { return S().lastSie.c_str(); }
STANDIN_EXPORT int StandinRecordCount(int table) { return int(S().tables[table].size()); }

STANDIN_EXPORT const char* StandinRecordText(int table, int index, int field) {
  const Value& value = S().records[S().tables[table][index]].fields[field];
  S().recordText = value.isText ? value.text : NumberText(value.number);
  return S().recordText.c_str();
}
