#include "closing/checks/checkdonemarks.h"

#include <memory>

#include "closing/checks/ccheck.h"
#include "closing/document/data/closingsections.h"
#include "framework/files/cachefile.h"
#include "framework/messages/appmessages.h"

namespace {

// A block claiming more marks than this is not read.
constexpr int32_t kMostDoneMarks = 100000;
constexpr char kDamagedDoneMarks[] =
    "Klarmarkeringarna för fjolmarskontrollen är skadade i fjolmaret och kunde inte läsas in. Markera de varningar "
    "du har granskat som klara igen.";
// The fewest bytes a mark takes: its id and three empty texts of a 16-bit length and a zero byte.
constexpr int32_t kSmallestMarkBytes = 4 + 3 * 3;

std::vector<CKlarCheckDekl>& DoneMarkStore() {
  static std::vector<CKlarCheckDekl> marks;
  return marks;
}

int& DoneMarkFilter() {
  static int filter = 0;
  return filter;
}

bool MarkFits(const CKlarCheckDekl& mark, const CCheck& check) {
  return check.id == mark.id && check.kind != kCheckError && check.GetReference().CompareNoCase(mark.reference) == 0;
}

CKlarCheckDekl MarkOf(const CCheck& check) {
  CKlarCheckDekl mark;
  mark.id = check.id;
  mark.date = check.doneDate;
  mark.signature = check.signature;
  mark.reference = check.GetReference();
  return mark;
}

// Whether a finding of the list (headings aside) has the mark's id and reference.
bool ListAnswersFor(const CCheckList& list, const CKlarCheckDekl& mark) {
  for (int i = 0; i < list.GetCount(); ++i)
    for (const CCheck* check = list.GetAt(i); check; check = check->GetNext())
      if (!check->IsHeader() && check->id == mark.id && check->GetReference().CompareNoCase(mark.reference) == 0)
        return true;
  return false;
}

class CDoneMarksSection : public IClosingSectionHandler {
 public:
  bool WriteSection(CBaseBokfData& /*closing*/, CPCacheFile& file) override { return WriteCheckDoneMarks(file); }
  // The marks read are the opened closing's only: those of the closing before it go first. A damaged block does
  // not stop the open, but the user is told that marks are missing (a file that ended fails the open anyway).
  bool ReadSection(CBaseBokfData& /*closing*/, CPCacheFile& file, int32_t /*fileVersion*/) override {
    ClearSection();
    if (!ReadCheckDoneMarks(file) && file.IsOK() && !file.ReadPastEnd())
      ShowWarning(kDamagedDoneMarks);
    return true;
  }
  void ClearSection() override {
    ClearCheckDoneMarks();
    DoneMarkFilter() = 0;
  }
};

}  // namespace

const std::vector<CKlarCheckDekl>& GetCheckDoneMarks() { return DoneMarkStore(); }

void ClearCheckDoneMarks() { DoneMarkStore().clear(); }

bool WriteCheckDoneMarks(CPCacheFile& file) {
  file.WriteLong(int32_t(DoneMarkStore().size()));
  for (const CKlarCheckDekl& mark : DoneMarkStore()) {
    file.WriteLong(mark.id);
    file.WriteString(mark.signature);
    file.WriteString(mark.date.GetTextFullYear('-'));
    file.WriteString(mark.reference);
  }
  return true;
}

bool ReadCheckDoneMarks(CPCacheFile& file) {
  const int32_t count = file.ReadLong();
  if (!file.IsOK() || file.ReadPastEnd() || count < 0 || count > kMostDoneMarks) return false;
  // A count the rest of the file cannot hold is a damaged block: nothing of it is believed.
  if (ULONGLONG(count) * kSmallestMarkBytes > file.GetBytesLeft()) return false;
  for (int32_t i = 0; i < count; ++i) {
    CKlarCheckDekl mark;
    mark.id = file.ReadLong();
    mark.signature = file.ReadString();
    const CString date = file.ReadString();
    mark.reference = file.ReadString();
    if (!file.IsOK() || file.ReadPastEnd()) return false;
    mark.date.ParseNoDefault(date);
    DoneMarkStore().push_back(std::move(mark));
  }
  return true;
}

void ApplyCheckDoneMarks(CCheckList& list) {
  for (const CKlarCheckDekl& mark : DoneMarkStore())
    for (int i = 0; i < list.GetCount(); ++i) {
      if (list.GetAt(i)->chainKey == -1) continue;
      for (CCheck* check = list.GetAt(i); check; check = check->GetNext())
        if (MarkFits(mark, *check)) {
          check->done = true;
          check->doneDate.SetDate(mark.date);
          check->signature = mark.signature;
          break;
        }
    }
}

void StoreCheckDoneMarks(const CCheckList& list, bool wholeCheck) {
  std::vector<CKlarCheckDekl> kept;
  if (!wholeCheck)
    for (const CKlarCheckDekl& mark : DoneMarkStore())
      if (!ListAnswersFor(list, mark)) kept.push_back(mark);
  DoneMarkStore() = std::move(kept);
  if (list.HasOnlyHeaders()) return;
  for (int i = 0; i < list.GetCount(); ++i) {
    if (list.GetAt(i)->chainKey == -1) continue;
    for (const CCheck* check = list.GetAt(i); check; check = check->GetNext())
      if (check->done && check->kind != kCheckError) DoneMarkStore().push_back(MarkOf(*check));
  }
}

int GetCheckListFilter() { return DoneMarkFilter(); }

void SetCheckListFilter(int filter) { DoneMarkFilter() = filter >= 0 && filter <= 2 ? filter : 0; }

void RegisterCheckDoneMarksSection() {
  RegisterClosingSection(EClosingSection::kDoneMarks, std::make_unique<CDoneMarksSection>());
}
