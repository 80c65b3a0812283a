#pragma once
// A test form that stands in for a form whose room is not built yet: registered under a form type for one test, it
// answers a parent's questions for its totals with the amounts the test sets, and records every total asked for and
// every calculation pushed into it, so that a test sees what a form under test asked and sent.
//
//   CRecordingFormType purchases(30);                    // form 017 until its room lands
//   auto& child = CreateAs<CRecordingForm>(30);
//   child.totals[1030] = Amount("200");

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "closing/forms/kit/blkdata2.h"

class CRecordingForm : public CBlkData2 {
  DECLARE_DYNCREATE(CRecordingForm)

 public:
  // The parent's key (the field that receives the value) to the amounts given for it.
  std::map<int, CNum2> totals;
  std::map<int, std::pair<CNum2, CNum2>> totals2;
  // "total <type> <key>", "totals2 <type> <key>", "calculate <group> <id>", in the order they came.
  std::vector<std::string> calls;
  // Typed and stored like any other field, in a calculation group of its own.
  CBlkNum2E amount;

  CRecordingForm();
  void GetSubAppendixTotal(int askingType, int column, CNum& amount) override;
  void GetSubAppendixTotals2(int askingType, int column, CNum& a, CNum& b) override;
  void Calculate(int group, int fieldId) override;
  // The total changed: the parent is told, as a form does after its own calculation.
  void Changed() { NotifyParentChanged(false); }
};

inline constexpr int kRecordingAmountField = 1000;
inline constexpr int kRecordingAmountGroup = 7;

// Registers the recording form under the type while it lives, and gives the type back to what it had.
class CRecordingFormType {
 public:
  explicit CRecordingFormType(int type);
  ~CRecordingFormType();
  CRecordingFormType(const CRecordingFormType&) = delete;
  CRecordingFormType& operator=(const CRecordingFormType&) = delete;

 private:
  int type_;
  const CRuntimeClass* previous_;
};
