#pragma once
// The mapping service's class and its one interface, shared by the client and the program's own offline
// service. Every exchange is one command document in and one reply document out, both XML texts.

#include "platform/automation/bstr.h"
#include "platform/automation/unknown.h"

inline constexpr CLSID CLSID_MappingService{
    0x15182956, 0xE6F2, 0x4201, {0xAF, 0x03, 0x5D, 0xDB, 0x2B, 0x9E, 0xB1, 0x69}};
inline constexpr IID IID_IMappingService{
    0xBA99AA25, 0xFD5B, 0x4380, {0xBD, 0xF3, 0x99, 0x69, 0x76, 0x1D, 0xCB, 0xAA}};

inline constexpr const char* kMappingServiceProgId = "Fjolmar.Kopplingstjanst.1";
inline constexpr const char* kMappingServiceIndependentProgId = "Fjolmar.Kopplingstjanst";

class IMappingService : public IUnknown {
 public:
  // Runs the command document and answers the reply document, which the caller frees. A failure code means the
  // service could not answer at all; a refused command is a reply with its own status.
  virtual HRESULT Execute(BSTR command, BSTR* reply) = 0;

 protected:
  ~IMappingService() = default;
};
