#include "framework/print/printcolumns.h"

#include "framework/print/printdata.h"

CPrintSideBySide::CPrintSideBySide(CPrintData& print) : print_(print) {
  print_.GetPrintPosition(&x_, &y_, &page_);
  lowX_ = x_, lowY_ = y_, lowPage_ = page_;
}

void CPrintSideBySide::Column(const CString& text, int left, int right) {
  print_.SetPrintPosition(x_, y_, page_);
  print_.PrintText(text, "Arial", 10, left, right, false, false, false);
  print_.AdvancePosition(&lowX_, &lowY_, &lowPage_);
}

void CPrintSideBySide::End() { print_.SetPrintPosition(0, lowY_, lowPage_); }
