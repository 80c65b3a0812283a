#pragma once
// The fields of report texts, written between two number signs ("#Företagsnamn#", "#B1930..1999#"), replaced by
// their values before a text is printed, computed or filed: an account-balance expression of the closing, a text or
// amount kept by statement-row id, or a named field of the report, in that order. "##" is one number sign, and
// everything from "//" on is the writer's remark and goes. A field that no source knows stays as it was written.

#include <vector>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CArFieldMan;
class CKontoBuf;
struct CARSparaInfo;

// The texts and amounts kept by statement-row id and by name (key figures), as the expansion asks for them.
class IRepRowValues {
 public:
  virtual ~IRepRowValues() = default;
  virtual bool LookupText(const CString& name, CString& text) = 0;
  // False when the name is unknown or empty.
  virtual bool LookupAmount(const CString& name, CNum2& amount) = 0;
};

// Where the fields of one computation come from; each source may be missing. The caller makes the account buffer
// and the row values afresh for one computation, so they hold the closing's balances of that moment.
struct CRepCalcContext {
  IRepRowValues* saldo = nullptr;
  CKontoBuf* kontoBuf = nullptr;
  CArFieldMan* fieldMan = nullptr;
  // When given, each field that no source knows is added once, as written with its number signs, so that the
  // caller can say which fields stayed unfilled.
  std::vector<CString>* unresolved = nullptr;
};

// The texts of one trace entry: the field with its number signs, the text between them, and the operator ("+", "-",
// "/" or "*") that stands in front of it.
enum : int { kTracePlaceholder = 0, kTraceExpression = 1, kTraceOperator = 2 };

// Replaces the fields of text; second (when given) gets every amount with two decimals where the text gets whole
// kronor. A named field's line breaks go unless kept. With a trace, one entry a field looked up. Always false.
bool ExpandFieldText(const CRepCalcContext& context, CString& text, CString* second, bool keepLineBreaks,
                     std::vector<CARSparaInfo>* trace);
bool ExpandFields(const CRepCalcContext& context, CString& text, bool keepLineBreaks);
