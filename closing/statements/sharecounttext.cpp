#include "closing/statements/sharecounttext.h"

#include "closing/document/data/basebokfdata.h"
#include "framework/values/format.h"
#include "framework/values/num.h"

namespace {

// A company-data field read as a whole number; a missing field or a text that is no number gives 0.
CNum ShareCountField(CBaseBokfData& closing, const char* name) {
  CNum0 count(0);
  const int index = closing.FindField(name);
  CString text = index < 0 ? CString() : closing.GetCompanyFieldValue(index, false);
  text.Remove(' ');
  if (text.IsEmpty() || !count.SetText(text, 1, 0) || !count.IsValid()) return CNum0(0);
  return count;
}

}  // namespace

CString GetShareCountText() {
  CBaseBokfData* closing = GetClosingData();
  if (!closing) return CString();
  const CNum a = ShareCountField(*closing, "Antal A-aktier");
  const CNum b = ShareCountField(*closing, "Antal B-aktier");
  if (b.GetRaw() != 0) return Format("%hN A-aktier, %hN B-aktier", a, b);
  return Format(a == CNum0(1) ? "%hN aktie" : "%hN aktier", a);
}

CString ReplaceShareCountPlaceholder(const CString& text) {
  const CBaseBokfData* closing = GetClosingData();
  const CString own = closing ? closing->GetShareCountPlaceholder() : CString();
  // An empty placeholder is in every text: it stands for nothing.
  const bool hasOwn = !own.IsEmpty() && text.Find(own) >= 0;
  if (!hasOwn && text.Find(kSharePlaceholder) < 0) return text;
  const CString count = GetShareCountText();
  CString replaced = text;
  if (hasOwn) replaced.Replace(own, count);
  replaced.Replace(kSharePlaceholder, count);
  return replaced;
}
