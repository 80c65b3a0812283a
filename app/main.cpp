// Fjolmar2012: the year-end closing program.

#include <cstdio>

#include "platform/base/codepage.h"
#include "platform/base/cstring.h"
#include "platform/display/display.h"

int main() {
  const CDisplaySession screen;  // the windows show on the display when there is one; headless otherwise
  const CString title = "Fjolmar2012 - bokslut för aktiebolag och enskilda näringsidkare";
  std::printf("%s\n", Cp1252ToUtf8(title.view()).c_str());
  return 0;
}
