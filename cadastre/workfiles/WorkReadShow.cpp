#include "WorkReadShow.h"

#include "FisUtil.h"
#include "MsgVUD.h"
#include "WorkFileFormat.h"

namespace plovit::cadastre {

void ShowWorkUnreadable(const QString& fileName, const TReadResult& r) {
  if (r.msgNo == kErrWorkEmpty)
    ShowMsgVUD(kErrWorkEmpty, ExtractFileName(fileName));
  else if (r.msgNo == kErrWorkUnreadable)
    ShowMsgVUD(kErrWorkUnreadable, fileName, r.reason, QStringLiteral(" "));
}

void ShowWorkReadResult(const QString& fileName, const TReadResult& r) {
  switch (r.msgNo) {
    case 0:
    case kMsgWorkRefused: return;
    case kErrWorkEmpty:
    case kErrWorkUnreadable: ShowWorkUnreadable(fileName, r); return;
    case kErrWorkSectorHeld: ShowMsgVUD(kErrWorkSectorHeld, ExtractFileName(fileName)); return;
    default: ShowMsgVUD(r.msgNo); return;
  }
}

}  // namespace plovit::cadastre
