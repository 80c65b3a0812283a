#include "closing/report/model/arfieldexpand.h"

#include <algorithm>
#include <utility>

#include "closing/report/model/arfieldman.h"
#include "closing/statements/kontobuf.h"

namespace {

// The operator that joins a field to what stands before it, tried in this order.
CString ExpandOperatorBefore(const CString& before) {
  for (const char* op : {"+", "-", "/", "*"})
    if (before.Find(op) >= 0) return op;
  return CString();
}

// Whole kronor, half away from zero, into the main text; two decimals into the second; both grouped.
void ExpandAppendAmount(const CNum& amount, CString& main, CString* second) {
  CNum0 whole;
  whole.AssignRounded(amount, false, 0);
  main += whole.GetText(1, 1, 1);
  if (!second) return;
  CNum2 cents;
  cents.AssignRounded(amount, false, 2);
  *second += cents.GetText(1, 1, 1);
}

// The sum markers of a table cell, which the table computation replaces and a row test may expand as they stand.
bool IsTableSumMarker(const CString& name) {
  for (const char* marker : {"SUM", "DELSUM", "RADSUM"})
    if (name.CompareNoCase(marker) == 0) return true;
  return false;
}

// The value of one field into both texts; false when no source knows the name.
bool ExpandOneField(const CRepCalcContext& context, const CString& name, CString& main, CString* second,
                    bool keepLineBreaks, CARSparaInfo* entry) {
  CNum2 amount;
  if (context.kontoBuf && context.kontoBuf->EvaluateExpression(name, amount, 0, entry)) {
    ExpandAppendAmount(amount, main, second);
    return true;
  }
  if (entry) entry->further = 0;
  CString value;
  if (context.saldo && context.saldo->LookupText(name, value)) {
    main += value;
    if (second) *second += value;
    return true;
  }
  if (context.saldo && context.saldo->LookupAmount(name, amount)) {
    ExpandAppendAmount(amount, main, second);
    return true;
  }
  if (!context.fieldMan) return false;
  bool found = false;
  value = context.fieldMan->GetFieldText(name, found);
  if (!found) return false;
  if (!keepLineBreaks) value.Replace("\r\n", "");
  main += value;
  if (second) *second += value;
  return true;
}

}  // namespace

bool ExpandFieldText(const CRepCalcContext& context, CString& text, CString* second, bool keepLineBreaks,
                     std::vector<CARSparaInfo>* trace) {
  CString rest = text;
  if (const int remark = rest.Find("//"); remark >= 0) rest = rest.Left(remark);
  CString main;
  CString two;
  int pos = 0;
  for (;;) {
    const int open = rest.Find('#', pos);
    const int close = open < 0 ? -1 : rest.Find('#', open + 1);
    if (close < 0) {
      main += rest.Mid(pos);
      two += rest.Mid(pos);
      break;
    }
    const CString before = rest.Mid(pos, open - pos);
    main += before;
    two += before;
    pos = close + 1;
    if (close == open + 1) {
      main += '#';
      two += '#';
      continue;
    }
    const CString name = rest.Mid(open + 1, close - open - 1);
    CARSparaInfo* entry = nullptr;
    if (trace) {
      entry = &trace->emplace_back();
      entry->texts[kTracePlaceholder] = rest.Mid(open, close - open + 1);
      entry->texts[kTraceExpression] = name;
      entry->texts[kTraceOperator] = ExpandOperatorBefore(before);
    }
    if (!ExpandOneField(context, name, main, &two, keepLineBreaks, entry)) {
      const CString written = "#" + name + "#";
      main += written;
      two += written;
      if (context.unresolved && !IsTableSumMarker(name) &&
          std::find(context.unresolved->begin(), context.unresolved->end(), written) == context.unresolved->end())
        context.unresolved->push_back(written);
    }
  }
  text = std::move(main);
  if (second) *second = std::move(two);
  return false;
}

bool ExpandFields(const CRepCalcContext& context, CString& text, bool keepLineBreaks) {
  return ExpandFieldText(context, text, nullptr, keepLineBreaks, nullptr);
}
