#pragma once
// CMetaFileDC: a device context that records an enhanced metafile in memory. The recording context is the
// output; the attribute context is given by the caller (SetAttribDC: the recording context itself, or a
// reference device that measures).

#include "platform/appfw/dc.h"

class CMetaFileDC : public CDC {
  DECLARE_DYNCREATE(CMetaFileDC)
 public:
  // Records against the reference context's device (the screen when null); bounds in hundredths of a
  // millimetre, description as the application's name and the picture's name each closed by a NUL. fileName must
  // be null: metafiles are kept in memory.
  BOOL CreateEnhanced(CDC* reference, const char* fileName, const RECT* bounds, const char* description);
  // Ends the recording and answers the metafile, the caller's to delete; the object holds no context afterwards.
  HENHMETAFILE CloseEnhanced();
};
