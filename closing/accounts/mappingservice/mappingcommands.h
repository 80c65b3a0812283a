#pragma once
// The offline mapping service's answers: a command document in, a reply document out, in the grammar the
// program's client reads. "HämtaBaskonton" and "HämtaKontoplan" answer from the data files, "KopplaKonton" by the
// proposal rule, "LaddaKopplingstabell" and "SparaKopplingstabell" through the store of mapping-table files.

#include <string>

#include "platform/base/cstring.h"

struct CMappingServiceSettings {
  std::string dataFolder;  // host folder of the data files
  CString mappingFolder;   // Windows folder of the shared mapping-table files
};

CString AnswerMappingCommand(const CString& command, const CMappingServiceSettings& settings);
