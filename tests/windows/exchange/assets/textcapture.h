#pragma once
// The long-text dialog's text as it prints it: what a list of appendices to be replaced says.

#include <string>

#include "framework/dialogs/longtextdlg.h"

struct CTextCapture : CLongTextPrinter {
  void PrintText(const char* printed, const char*, int, int, int) override { text += printed; }
  void NewPage() override {}
  std::string text;
};
