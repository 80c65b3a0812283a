/*
 * Writes the closing to the export folder as copied data files, one file of recorded page images
 * and a text index that ties them together. The copies come first, because the index states for
 * each whether it was made. Print jobs then pass through WriteEmfPages, which appends their bytes
 * to a pending page file and adds the matching position records to the index, so the two must grow
 * in step. The index is saved and the pending file renamed after all sections are written; if
 * anything in that chain fails, both are deleted, while the copies stay for the caller to remove
 * by the names it was given.
 */
#include "windows/exchange/audit/audittransfer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/report/model/closingreport.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/print/repvisitorprint.h"
#include "closing/statements/rrfunkdata.h"
#include "framework/dialogs/abortdlg.h"
#include "framework/print/metafilecreater.h"
#include "framework/print/printdata.h"
#include "framework/values/format.h"
#include "platform/base/cfile.h"
#include "platform/base/fileapi.h"
#include "windows/exchange/audit/auditnames.h"
#include "windows/exchange/export/exportfolder.h"
#include "windows/exchange/export/xsefile.h"
#include "windows/forms/ole/oleexdoc.h"
#include "windows/forms/ole/olehandler.h"
#include "windows/printcentre/verifikationslista.h"

namespace {

// Written once, after the last print job, at the place where another block would begin with its
// page count.
constexpr int32_t kPagesEnd = -1;

void ShowTransferProgress(CAbortDlg* progress, const char* text) {
  if (progress) progress->SetMessage(IDC_ABORT_MESSAGE, text);
}

// FALSE lets CopyFileA overwrite, so a second export with the same stem replaces the earlier copy.
// A failed copy is shown and returned as false, but does not stop the export.
bool CopyClosingFile(const CString& from, const CString& to, const CString& failure) {
  if (CopyFileA(from, to, FALSE)) return true;
  ShowExportWarning(failure);
  return false;
}

// The five file records: the page-image file, then each copy with whether it was made.
struct CCopiedFiles {
  bool ole = false, br = false, rr = false, rrFunk = false;
};

CCopiedFiles CopyClosingFiles(const CString& folder, const CAuditWorkFiles& files) {
  const CBokfData* closing = GetBokfData();
  const CString bin = closing ? closing->GetBinFolder() : CString();
  COLEHandler& ole = GetOleHandler();
  // The copy below reads the OLE file from disk, so an active OLE document is saved first;
  // otherwise its unsaved changes would be missing from the export.
  if (ole.IsActive()) ole.GetDocument().SaveFile();
  CCopiedFiles copied;
  copied.ole = CopyClosingFile(bin + kOleFileName, folder + files.ole,
                               Format("Exporten av OLE-bilagor misslyckades\n%s\n%s", bin + kOleFileName,
                                      folder + files.ole));
  copied.br = CopyClosingFile(bin + "Br.bin", folder + files.br, "Exporten av Balansräkningensmallen misslyckades");
  copied.rr = CopyClosingFile(bin + "Rr.bin", folder + files.rr, "Exporten av Resultaträkningensmallen misslyckades");
  // This one is generated straight into the export folder rather than copied, so it has no source
  // path and its failure is reported here instead of in CopyClosingFile.
  copied.rrFunk = WriteRrFunkTemplateFile(folder + files.rrFunk);
  if (!copied.rrFunk) ShowExportWarning("Exporten av funktionsindelad Resultaträkning misslyckades");
  return copied;
}

// The digit tells the reader whether the file was made; the name is written even with 0. The page
// file carries no digit, since a failure there withdraws the whole transfer file.
void WriteFileRecords(CXseFile& index, const CAuditWorkFiles& files, const CCopiedFiles& copied) {
  index.WriteRecord("EMFFIL", {files.pages});
  index.WriteRecord(copied.ole ? "OLEFIL 1" : "OLEFIL 0", {files.ole});
  index.WriteRecord(copied.br ? "BRFIL 1" : "BRFIL 0", {files.br});
  index.WriteRecord(copied.rr ? "RRFIL 1" : "RRFIL 0", {files.rr});
  index.WriteRecord(copied.rrFunk ? "RRFUNKFIL 1" : "RRFUNKFIL 0", {files.rrFunk});
}

// Each level-1 document of the annual report as one print job behind its "RUB1" record; sub-headings travel in
// their document's pages.
class CAuditReportPages : public CRepVisitorAllData {
 public:
  CAuditReportPages(CXseFile& index, CFile& pages) : index_(index), pages_(pages) {}

  void VisitRub(CReportRub& rub) override {
    if (rub.level != 1) return;
    CRepVisitorPrint report;
    // Restricts the print visitor to this one document; a new visitor and header are made for each
    // document, so no page state carries over to the next.
    report.singleRub = &rub;
    CHeader header("", "", "", 0, 0, &report, 0, nullptr);
    // The index shows ownership by order and indentation: the page records that follow at indent 2
    // belong to this record at indent 1, so it must be written before the pages.
    index_.WriteIndentedRecord(1, "RUB1", {rub.GetHeadingText(0), rub.GetTitle(0)});
    const CMetaFileItem items[] = {{&header, 0}, {&report, 0}};
    WriteEmfPages(index_, pages_, items, 2);
  }

 private:
  CXseFile& index_;
  CFile& pages_;
};

// The number the appendix shows in its number field (forms of the kit), else the block's own.
CString AppendixNumberText(CBlkData& form) {
  char number[64] = {};
  // A result of 0 or less counts as no text in the field and falls through to the block's own
  // number. If that is kNoAppendixNumber the result is empty, and WriteAppendix then leaves the
  // number out of the title.
  if (form.GetFieldText(kFieldAppendixNumber, nullptr, nullptr, number, sizeof number, nullptr) > 0) return number;
  return int(form.GetAppendixNumber()) == CBlkData::kNoAppendixNumber ? CString() : form.GetAppendixNumber().GetText();
}

// At least three digits with leading zeros: type 0 gives "000" and type 12 gives "012".
CString AppendixTypeField(const CBlkData& form) {
  return form.GetFormType() == kOleAppendixType ? CString("OLE") : Format("%03d", form.GetFormType());
}

// An OLE appendix names its object in the OLE file; the closing appendix lists its accounts.
CString AppendixLastField(CBlkData& form) {
  // The cast makes the id unsigned before it becomes text, so an id of -1 would be written as
  // 4294967295 and not with a minus sign.
  if (form.GetFormType() == kOleAppendixType) return CString(std::to_string(uint32_t(form.GetFormUid())).c_str());
  CString accounts;
  if (auto* appendix = dynamic_cast<CBlk000*>(&form)) appendix->GetAccountList(accounts);
  return accounts;
}

void WriteAppendix(CXseFile& index, CFile& pages, const CBilageNodeInfo& node, CBlkData& form) {
  const CString number = AppendixNumberText(form);
  // An appendix outside the numbering goes by its title alone.
  const CString title = number.IsEmpty() ? form.GetTitleText() : number + " " + form.GetTitleText();
  const CString last = AppendixLastField(form);
  // Levels are written one lower than in the tree, so a node at level 2 becomes 1. An empty last
  // field is passed as null, not as an empty text.
  index.WriteIndentedRecord(1, "BILAGA", {Format("%d", node.level - 1), AppendixTypeField(form), title,
                                          last.IsEmpty() ? nullptr : last.c_str()});
  // The content of an OLE appendix travels in the copied OLE file, so its record stands here
  // without page records.
  if (form.GetFormType() == kOleAppendixType) return;
  CHeader header("", "", "", 0, 0, &form, 0, nullptr);
  const CMetaFileItem withHeader[] = {{&header, 0}, {&form, 0}};
  const CMetaFileItem alone[] = {{&form, 0}};
  // The main appendix type is printed with a page header in front; other types are recorded by
  // themselves.
  if (form.GetFormType() == kMainAppendixType) WriteEmfPages(index, pages, withHeader, 2);
  else WriteEmfPages(index, pages, alone, 1);
}

void WriteAppendices(CXseFile& index, CFile& pages) {
  CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node; node = tree.Next(node)) {
    CAbortDlg::PumpMessages();
    // The root and nodes that are not shown leave no trace in the index, nor does a node without a
    // form below.
    if (node->kind == kNodeRot || !node->IsShown(tree, false)) continue;
    if (CBlkData* form = node->GetForm()) WriteAppendix(index, pages, *node, *form);
  }
}

// The pages follow the section start directly, with no record of their own at indent 1 as reports
// and appendices have.
void WriteBookkeepingOrder(CXseFile& index, CFile& pages) {
  CVerifikationsLista vouchers;
  CHeader header("", "", "", 0, 0, &vouchers, 0, nullptr);
  const CMetaFileItem items[] = {{&header, 0}, {&vouchers, 0}};
  WriteEmfPages(index, pages, items, 2);
}

void WriteInt32(CFile& file, int32_t value) { file.Write(&value, sizeof value); }

// The transfer file's text and the page-image file's bytes, the pages written to the open pending file.
void WriteTransfer(CXseFile& index, CFile& pages, CAbortDlg* progress, const CAuditWorkFiles& files,
                   const CCopiedFiles& copied) {
  WriteXseHeader(index, kXseTypeKortemo, kXseTextKortemo);
  WriteFileRecords(index, files, copied);
  ShowTransferProgress(progress, "Export av årsredovisning...");
  index.OpenSection("ÅRSRED");
  WriteReportPages(index, pages, GetClosingReportCtrl());
  index.CloseSection();
  ShowTransferProgress(progress, "Export av bilagor...");
  index.OpenSection("BILAGOR");
  WriteAppendices(index, pages);
  index.CloseSection();
  index.OpenSection("BOKFORDER");
  WriteBookkeepingOrder(index, pages);
  index.CloseSection();
  index.WriteEnd();
  WriteInt32(pages, kPagesEnd);
}

}  // namespace

void WriteReportPages(CXseFile& index, CFile& pages, IReportCtrl* report) {
  if (!report) return;
  CAuditReportPages visitor(index, pages);
  visitor.VisitCtrl(report);
}

int WriteEmfPages(CXseFile& index, CFile& pages, const CMetaFileItem* items, int count) {
  std::unique_ptr<int64_t[]> offsets;
  const int written = CMetaFileCreater::WritePages(pages, items, count, &offsets);
  // The offsets hold one entry more than there are pages, the last being the end of the last page.
  // With offsets 12, 512 and 900, two pages give the records 12/500 and 512/388. When nothing was
  // written the loop does not touch the array.
  for (int page = 0; page < written; ++page) {
    const int64_t at = offsets[size_t(page)];
    const std::string position = std::to_string(at), length = std::to_string(offsets[size_t(page) + 1] - at);
    index.WriteIndentedRecord(2, "EMFSIDA", {position.c_str(), length.c_str()});
  }
  return written;
}

bool ExportKortemoTransferFile(CAbortDlg* progress, CDC* printerDC, std::vector<CString>* made) {
  ShowTransferProgress(progress, "Export av filer...");
  const CString folder = GetSieExportFolder();
  if (folder.IsEmpty()) return false;
  const CAuditWorkFiles files = AuditWorkFiles(GetAuditFileStem());
  const CCopiedFiles copied = CopyClosingFiles(folder, files);
  const auto note = [made](const CString& name) {
    if (made) made->push_back(name);
  };
  // Names are noted before the page file is opened, so a caller that gets false below still knows
  // which copies to delete.
  for (const auto& [copy, name] : {std::pair{copied.ole, files.ole}, std::pair{copied.br, files.br},
                                   std::pair{copied.rr, files.rr}, std::pair{copied.rrFunk, files.rrFunk}})
    if (copy) note(name);
  const CString pagesPath = folder + files.pages, pending = pagesPath + ".tmp~";
  CFile pages;
  if (!pages.Open(pending, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary))
    return false;
  // The reference context is static and shared by the print code, while the printer context
  // belongs to the caller. It is therefore cleared again after success and after a file error
  // alike.
  CMetaFileCreater::referenceDC = printerDC;
  CXseFile index;
  bool written = true;
  try {
    WriteTransfer(index, pages, progress, files, copied);
    // Closing can itself fail when the last bytes are flushed, so it stays inside the try. It must
    // also come before the rename, as the file is open without sharing.
    pages.Close();
  } catch (const CFileException&) {
    // Abort closes the file without throwing, which releases it for the deletion below.
    pages.Abort();
    written = false;
  }
  CMetaFileCreater::referenceDC = nullptr;
  // The pages take their place only beside a whole transfer file, which lists them.
  written = written && index.Save(folder + files.transfer) && MoveFileExA(pending, pagesPath, MOVEFILE_REPLACE_EXISTING);
  if (!written) {
    // The index may already be saved when the rename fails, so both files are removed whichever
    // step went wrong.
    DeleteFileA(pending);
    DeleteFileA(folder + files.transfer);
    return false;
  }
  note(files.transfer);
  note(files.pages);
  return true;
}
