#include "tests/framework/shell/shelltestkit.h"

namespace shelltest {

BEGIN_MESSAGE_MAP(CTestMainFrame, CAppMainFrame)
  ON_WM_CREATE()
  ON_COMMAND(ID_FILE_NEW, OnNew)
  ON_COMMAND(ID_INTEREST, OnInterest)
  ON_COMMAND(ID_RECALC, OnRecalc)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
  ON_MESSAGE(PWM_QUERY_CLOSE_VIEW, OnQueryClose)
END_MESSAGE_MAP()

}  // namespace shelltest
