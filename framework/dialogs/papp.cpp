#include "framework/dialogs/papp.h"

IMPLEMENT_DYNAMIC(CPApp, CWinApp)

CPApp::~CPApp() = default;
