/*
 * Answers a parent's questions from maps that the test fills and logs each call as text, so a test
 * can check both the amounts and who asked for them. CRecordingFormType swaps the class behind a
 * form type while it lives, so it must exist before the form is created.
 */
#include "tests/closing/appendices/bench/recordingform.h"

#include "closing/forms/engine/formcatalog.h"

IMPLEMENT_DYNCREATE(CRecordingForm, CBlkData2)

CRecordingForm::CRecordingForm() { amount.Bind(this, kRecordingAmountField, kRecordingAmountGroup, kBlkNum2, 99999999); }

// A key the test has not set gives zero, and the question is still logged.
void CRecordingForm::GetSubAppendixTotal(int askingType, int column, CNum& target) {
  calls.push_back("total " + std::to_string(askingType) + " " + std::to_string(column));
  const auto given = totals.find(column);
  target = given == totals.end() ? CNum2() : given->second;
}

void CRecordingForm::GetSubAppendixTotals2(int askingType, int column, CNum& a, CNum& b) {
  calls.push_back("totals2 " + std::to_string(askingType) + " " + std::to_string(column));
  const auto given = totals2.find(column);
  a = given == totals2.end() ? CNum2() : given->second.first;
  b = given == totals2.end() ? CNum2() : given->second.second;
}

// Only logs; the base class calculation is not run.
void CRecordingForm::Calculate(int group, int fieldId) {
  calls.push_back("calculate " + std::to_string(group) + " " + std::to_string(fieldId));
}

CRecordingFormType::CRecordingFormType(int type)
    : type_(type), previous_(SetFormClass(type, RUNTIME_CLASS(CRecordingForm))) {}

// Two registrations of one type must end in reverse order, or the wrong class is put back.
CRecordingFormType::~CRecordingFormType() { SetFormClass(type_, previous_); }
