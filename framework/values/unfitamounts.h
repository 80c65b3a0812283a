#pragma once
// The amounts that a file cannot hold: an amount past the twelve whole digits that the readers take back (a sum
// of amounts that each fit can get there) is written as "#", and the reader would drop it. A writer that meets
// one notes it; the save that watches is told which amount, and of what, so that it can keep the file it had
// and say so rather than lose the amount without a word. Read and written on the user-interface thread only.

#include "platform/base/cstring.h"

// Watches the amounts written while it lives (the outermost watch takes them).
class CUnfitAmountWatch {
 public:
  CUnfitAmountWatch();
  ~CUnfitAmountWatch();
  CUnfitAmountWatch(const CUnfitAmountWatch&) = delete;
  CUnfitAmountWatch& operator=(const CUnfitAmountWatch&) = delete;

  bool Met() const { return met_; }
  // What the first unfit amount belongs to ("konto 1930"; empty when its writer named nothing).
  const CString& FirstSubject() const { return subject_; }

 private:
  friend void NoteUnfitAmount();
  CUnfitAmountWatch* outer_;
  bool met_ = false;
  CString subject_;
};

// Names what the amounts written while it lives belong to; an inner name stands for its time.
class CAmountSubject {
 public:
  explicit CAmountSubject(const CString& name);
  ~CAmountSubject();
  CAmountSubject(const CAmountSubject&) = delete;
  CAmountSubject& operator=(const CAmountSubject&) = delete;

 private:
  CString outer_;
};

// Called for each amount that is written as "#" though it is valid.
void NoteUnfitAmount();
