// Fjolmar2012: the year-end closing program. Its windows show on the display when there is one and run headless
// otherwise.

#include <string>

#include "app/fjolmarapp.h"
#include "forms/window/fjolmarmdichildwnd.h"
#include "framework/dialogs/pmessageboxservice.h"
#include "framework/services/debuglog.h"
#include "platform/display/display.h"

namespace {

// The rooms of the program that start-up reaches through its parts.
class CFjolmarProgramParts : public CProgramParts {
 public:
  CMultiDocTemplate* CreateFormWindowTemplate() override { return MakeFormWindowTemplate(); }
};

}  // namespace

int main(int argc, char** argv) {
  CFjolmarProgramParts parts;
  SetProgramParts(&parts);
  const CDisplaySession screen;
  InstallDebugLogSink();
  InstallPMessageBoxService();
  CFjolmarApp app;
  std::string arguments;
  for (int i = 1; i < argc; ++i) arguments += (i > 1 ? " " : "") + std::string(argv[i]);
  app.m_lpCmdLine = arguments.c_str();
  if (!app.InitInstance()) return app.ExitInstance() == 0 ? 1 : app.ExitInstance();
  return app.Run();
}
