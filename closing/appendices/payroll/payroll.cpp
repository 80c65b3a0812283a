#include "closing/appendices/payroll/payroll.h"

#include "closing/forms/engine/formcatalog.h"

void RegisterPayrollTaxForms() {
}
