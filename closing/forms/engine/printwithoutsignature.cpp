#include "closing/forms/engine/printwithoutsignature.h"

namespace {

bool& PrintWithoutSignatureFlag() {
  static bool on = false;
  return on;
}

}  // namespace

bool PrintWithoutSignature() { return PrintWithoutSignatureFlag(); }

void SetPrintWithoutSignature(bool on) { PrintWithoutSignatureFlag() = on; }
