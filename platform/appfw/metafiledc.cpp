#include "platform/appfw/metafiledc.h"

#include "platform/gdi/metafile.h"

IMPLEMENT_DYNCREATE(CMetaFileDC, CDC)

BOOL CMetaFileDC::CreateEnhanced(CDC* reference, const char* fileName, const RECT* bounds,
                                 const char* description) {
  if (m_hDC) return FALSE;
  const HDC referenceDC = reference ? (reference->m_hAttribDC ? reference->m_hAttribDC : reference->m_hDC) : nullptr;
  const HDC recording = ::CreateEnhMetaFileA(referenceDC, fileName, bounds, description);
  if (!recording || !Attach(recording)) return FALSE;
  ReleaseAttribDC();
  return TRUE;
}

HENHMETAFILE CMetaFileDC::CloseEnhanced() {
  if (!m_hDC) return nullptr;
  return ::CloseEnhMetaFile(Detach());
}
