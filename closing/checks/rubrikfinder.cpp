#include "closing/checks/rubrikfinder.h"

#include "closing/report/model/reportrub.h"

void CRepVisitorRubrikFinder::VisitRub(CReportRub& rub) {
  if (rub.level == 1) {
    const CString& title = rub.GetTitle(0);
    bool* const byKind[] = {&incomeByNature, &incomeByFunction, &incomeAbbreviated};
    const struct {
      const char* title;
      bool* flag;
    } chapters[] = {
        {"Försättsblad", &coverPage},
        {"Resultaträkning",
         incomeStatementKind_ >= 0 && incomeStatementKind_ <= 2 ? byKind[incomeStatementKind_] : nullptr},
        {"Balansräkning", &balanceSheet},
        {"Resultaträkning, funktionsindelad", &incomeByFunction},
        {"Fastställelseintyg", &adoptionCertificate},
        {"Bolagsstämmoprotokoll", &meetingMinutes},
        {"Revisionsberättelse", &auditReport},
        {"Förkortad resultaträkning", &incomeAbbreviated},
    };
    for (const auto& chapter : chapters) {
      if (title.CompareNoCase(chapter.title) != 0) continue;
      if (chapter.flag) *chapter.flag = true;
      break;
    }
  }
  CRepVisitorAllData::VisitRub(rub);
}
