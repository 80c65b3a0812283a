#pragma once
// The owner of one closing's annual report: the template as shipped ("ArDok.mal"), the company's working document
// ("ArDok.bin"), the comparison that joins them, the note numbering and the named fields. It reads and writes the
// report's files in the report language and reports every file failure in a box by the file's role and cause.
// Writes go to a file beside the target that is renamed over it, so a failed write keeps the old file; a read
// that replaces the working document parses into a new one first and replaces it only on success.

#include <functional>
#include <memory>
#include <string>

#include "closing/report/model/arfieldman.h"
#include "closing/report/model/repdiff.h"
#include "closing/report/model/repnotman.h"
#include "closing/report/model/reportdoc.h"

class CReportCtrl : public IReportCtrl {
 public:
  // The roles of a file in the failure messages.
  enum FileRole { kTemplateFile, kDataRead, kDataWrite, kExportFile, kImportFile };

  CReportCtrl();
  ~CReportCtrl() override;
  CReportCtrl(const CReportCtrl&) = delete;
  CReportCtrl& operator=(const CReportCtrl&) = delete;

  bool Load();
  bool LoadTemplate(const CString& path);
  bool LoadData(const CString& path);
  bool SaveData(const CString& path);
  bool SaveIfModified();
  bool ExportDataDoc(const CString& path);
  bool ImportDoc(const CString& path);
  void NewDataDoc();
  void MergeTemplate();
  CRepDiffDoc& CompareDocs();
  // The working document goes; GetDoc answers null afterwards.
  void FreeDoc();
  CReportDoc* GetDoc() override { return dataDoc_.get(); }
  CReportDoc* GetTemplateDoc() override { return templateDoc_.get(); }
  CRepNotMan& GetNotMan();
  CArFieldMan& GetFieldMan();
  void StoreFieldsInDoc();
  void Accept(CRepVisitorBase& visitor) { visitor.VisitCtrl(this); }

  // The box text of a file failure; empty where no box is shown.
  static CString FileErrorText(FileRole role, int cause);

  // Where the files are: the template folder's "ArDok.mal" and the open closing's "bin\ArDok.bin".
  virtual CString GetTemplatePath() const;
  virtual CString GetDataPath() const;

  // The boxes: a warning with "OK", and the question whether to drop an edited document (true for "Ja").
  std::function<void(const CString& text)> warn;
  std::function<bool(const CString& text)> askDiscard;

 private:
  // The document read from a file, or null after a failure that was reported.
  std::unique_ptr<CReportDoc> ReadDoc(const CString& path, FileRole role, int builderOptions, int* k2Mark);
  bool ReadFileText(const CString& path, FileRole role, std::string& text);
  bool WriteFileText(const CString& path, FileRole role, const std::string& text);
  void AdoptDataDoc(std::unique_ptr<CReportDoc> doc);
  void PublishDataDoc();

  std::unique_ptr<CReportDoc> templateDoc_;
  std::unique_ptr<CReportDoc> dataDoc_;
  CRepDiffDoc diff_;
  CRepNotMan notMan_;
  CArFieldMan fieldMan_;
  // The document the field manager was last filled from.
  const CReportDoc* fieldsFilledFor_ = nullptr;
};
