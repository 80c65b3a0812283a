#include "tests/windows/accounts/pages/pagestestkit.h"

namespace pagestest {
namespace {

const DialogTemplate kHost{int(kHostTemplate), WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 500, 290, "Sida",
                           "MS Sans Serif", 8, {}};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kHost);

}  // namespace
}  // namespace pagestest
