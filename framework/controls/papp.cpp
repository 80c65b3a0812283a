#include "framework/controls/papp.h"

IMPLEMENT_DYNAMIC(CPApp, CWinApp)

CPApp::~CPApp() = default;
