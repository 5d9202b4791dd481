#include "UATCadAsk.h"

#include <cstdio>

#include "UtilStream.h"

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FisUtil.h"
#include "LimText.h"
#include "MsgSink.h"
#include "MsgVUD.h"

namespace plovit::cadastre::gui {

bool UATCadWindowFor(quint64 own, const char* what, int msg) {
  if (!GetCadWnd()) CadWindowIsAvailable(own);
  if (own && GetCadWnd()) return true;
  std::fprintf(stderr, "No CAD window to %s.\n", what);
  ShowMsgVUD(msg);
  return false;
}

bool UATWriteExchange(QStringList lines, const QString& exchFile) {
  if (SaveListWhenFree(&lines, exchFile, etUnicode)) return true;
  const QString why = UATText(9255, "Fişierul de schimb „%1” nu a putut fi scris.").arg(exchFile);
  std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
  MsgSink().ShowErrMsg(why, true, false, true);
  return false;
}

void UATSendCad(quint64 own, const QString& command) {
  TSendCadCmd cmd(own);
  cmd.WinCadBringToTop();
  cmd.AddCmd(command);
  cmd.Execute();
}

}  // namespace plovit::cadastre::gui
