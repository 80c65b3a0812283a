/*
 * Keeps a pointer to the outermost living watch and the current subject name, so that the first
 * unfit amount is recorded there with the subject then in force.
 */
#include "framework/values/unfitamounts.h"

namespace {

CUnfitAmountWatch* g_watch = nullptr;
CString& CurrentSubject() {
  static CString subject;
  return subject;
}

}  // namespace

CUnfitAmountWatch::CUnfitAmountWatch() : outer_(g_watch) {
  if (!g_watch) g_watch = this;
}

CUnfitAmountWatch::~CUnfitAmountWatch() {
  // An inner watch was never installed, so its end changes nothing; the outermost one has a null
  // outer_.
  if (g_watch == this) g_watch = outer_;
}

CAmountSubject::CAmountSubject(const CString& name) : outer_(CurrentSubject()) { CurrentSubject() = name; }

CAmountSubject::~CAmountSubject() { CurrentSubject() = outer_; }

void NoteUnfitAmount() {
  if (!g_watch || g_watch->met_) return;
  g_watch->met_ = true;
  g_watch->subject_ = CurrentSubject();
}
