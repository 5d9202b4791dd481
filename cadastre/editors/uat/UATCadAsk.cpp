#include "UATCadAsk.h"

#include <cstdio>

#include "UtilStream.h"

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FisUtil.h"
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
  std::fprintf(stderr, "The exchange file \"%s\" could not be written.\n", qPrintable(exchFile));
  return false;
}

void UATSendCad(quint64 own, const QString& command) {
  TSendCadCmd cmd(own);
  cmd.WinCadBringToTop();
  cmd.AddCmd(command);
  cmd.Execute();
}

}  // namespace plovit::cadastre::gui
