#include "windows/exchange/export/xsefile.h"

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "framework/files/sieline.h"
#include "framework/services/versioninfo.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "windows/exchange/export/exportfolder.h"

namespace {

// A record line; lead is a field before the list (the kind of a section), or null.
void AppendXseFields(CString& line, const char* label, std::initializer_list<const char*> fields,
                     const char* lead = nullptr) {
  line += '#';
  line += label;
  if (lead) {
    line += ' ';
    line += XseField(lead);
  }
  for (const char* field : fields) {
    if (!field) continue;
    line += ' ';
    line += XseField(field);
  }
  line += "\r\n";
}

CString XseFirstWord(const CString& text) {
  const int blank = text.Find(' ');
  return blank < 0 ? text : text.Left(blank);
}

// "FtgNamn" of the start parameters; the closing's own company name when the start gave none.
CString XseCompanyName() {
  const CString name = GetCurrentCompanyData().companyName.GetString();
  if (!name.IsEmpty()) return name;
  CBokfData* closing = GetBokfData();
  return closing ? closing->GetCompanyName() : CString();
}

}  // namespace

CString XseField(const char* text) {
  if (!text || !*text) return CString();
  return CString(SieQuoteField(text));
}

CString XseDateText(const CPDate& date) {
  return date.HasValue() ? Format("%04d%02d%02d", date.GetYear(), date.GetMonth(), date.GetDay()) : CString();
}

void CXseFile::WriteRecord(const char* label, std::initializer_list<const char*> fields) {
  AppendXseFields(text_, label, fields);
}

void CXseFile::WriteIndentedRecord(int blanks, const char* label, std::initializer_list<const char*> fields) {
  if (blanks > 0) text_ += CString(' ', blanks);
  AppendXseFields(text_, label, fields);
}

void CXseFile::WriteEmptyLine() { text_ += "\r\n"; }

void CXseFile::OpenSection(const char* kind, std::initializer_list<const char*> fields) {
  AppendXseFields(text_, "SEKTION", fields, kind);
}

void CXseFile::CloseSection() { WriteRecord("SLUT", {"SEKTION"}); }

void CXseFile::WriteEnd() { WriteRecord("SLUT"); }

bool CXseFile::Save(const CString& path) const { return WriteExportFileWhole(path, text_); }

bool WriteXseHeader(CXseFile& file, const char* typeWord, const char* text) {
  const CNVAppData& company = GetCurrentCompanyData();
  CBokfData* closing = GetBokfData();
  file.WriteRecord("PROGRAM", {"Zelko Fjolmar", XseFirstWord(GetOwnVersionString("FileVersion"))});
  file.WriteRecord("FORMAT", {"ANSI", "1"});
  file.WriteRecord("GEN", {XseDateText(CPDate::Today()), company.signature.GetString()});
  file.WriteRecord("TYP", {typeWord, text});
  file.WriteRecord("FNR", {company.customerNumber.GetString()});
  file.WriteRecord("ORGNR", {company.orgNumber.GetText()});
  file.WriteRecord("FNAMN", {XseCompanyName()});
  if (closing) {
    file.WriteRecord("RAR", {"0", XseDateText(closing->fiscalYearStart), XseDateText(closing->fiscalYearEnd)});
    file.WriteRecord("RAR",
                     {"-1", XseDateText(closing->prevFiscalYearStart), XseDateText(closing->prevFiscalYearEnd)});
    // The tax year follows the year in which the fiscal year ends.
    if ((closing->reportingLaw == 1 || closing->reportingLaw == 2) && closing->fiscalYearEnd.HasValue())
      file.WriteRecord("TAXAR", {Format("%d", closing->fiscalYearEnd.GetYear() + 1),
                                 closing->reportingLaw == 1 ? "BFL" : "ÅRL"});
  }
  file.WriteEmptyLine();
  return true;
}
