// The drawings of the CP editor that go through the CAD: the common
// preparation, the parcels with their holders and the bounded wait for the
// CAD's "FILE_SAVED".
#include "CadWindow.h"
#include "GenCPEditor.h"
#include "GenCPLang.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "ParcOwners.h"
#include "PlovCfgFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace plovit::cadastre::gui {

bool TCPEditor::PrepareDrawCP(bool checkHeader, bool needFolder, bool needCad) {
  if (checkHeader && !CheckWorkData(true, true)) return false;
  if (needFolder) {
    QString dir;
    if (!FCurFileCP.isEmpty())
      dir = QFileInfo(FCurFileCP).absolutePath();
    else if (!DrawingFile.isEmpty())
      dir = QFileInfo(DrawingFile).absolutePath();
    else {
      const QString title = QStringLiteral("Selectaţi directorul unde vor fi salvate fişierele");
      dir = ChooseDrawDir ? ChooseDrawDir(title, FFiles.progDir) : QString();
      if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
    }
    FDrawDir = QDir::cleanPath(dir) + QLatin1Char('/');
  }
  if (needCad) {
    bool found;
    if (FindCadForDraw) {
      found = FindCadForDraw();
    } else {
      CadMainWnd = 0;
      found = GetCadWnd() != 0;
      if (!found) {
        CadMainWnd = FindCadMainWindow(0);
        found = CadMainWnd != 0;
      }
    }
    if (!found) {
      MsgSink().ShowErrMsg(GetMsgVUD(76), true, false, true);
      return false;
    }
  }
  return true;
}

bool TCPEditor::DrawParcAndTitl() {
  if (IsBusy()) return false;
  if (!PrepareDrawCP(false, false, true)) return false;
  if (!FFrame) return false;
  frame::TPlovCfgFile cfg(FFiles.progDir);
  if (!FFiles.cfgFile.isEmpty()) cfg.ReadCfgFromFile(FFiles.cfgFile);
  TParcPersLayers lay;
  const TLstLayDraw& list = FOptions.LstLayDrawCP;
  const TItemLay t = list.GetItemLay(0), c = list.GetItemLay(1), x = list.GetItemLay(2);
  lay.Teren = t.Nume, lay.GrosTeren = t.Gros, lay.CulTeren = t.Cul;
  lay.Cladiri = c.Nume, lay.GrosCladiri = c.Gros, lay.CulCladiri = c.Cul;
  lay.Texte = x.Nume, lay.GrosTexte = x.Gros, lay.CulTexte = x.Cul;
  return DrawParcelsAndOwners(0, true, &FFrame->Imobile(), &FPersons, FScale, cfg.Real("CfgSupr", "Htxt"),
                              cfg.Real("CfgSupr", "Wtxt"), cfg.Text("CfgSupr", "Font"), FFiles.entitiesLsp, lay,
                              FFiles.optFile);
}

TCPWaitEnd TCPEditor::WaitFileSaved(const QString& step, const QString& drawing) {
  const int limitSec = CadWaitSec > 0 ? CadWaitSec : kCPCadWaitDefaultSec;
  FCadWaitStop = false;
  FCadWaiting = true;
  const auto pump = [this](int msLeft) {
    if (PumpEvents) {
      PumpEvents(msLeft);
    } else {
      QCoreApplication::processEvents(QEventLoop::AllEvents, msLeft);
      QThread::msleep(std::min(msLeft, 20));
    }
  };
  const TCPWaitEnd end = CPWaitForCad(limitSec * 1000, [] { return CPFileSavedReply; },
                                      [this] { return FCadWaitStop; }, pump);
  FCadWaiting = false;
  FCadWaitStop = false;
  if (end == TCPWaitEnd::TimedOut) {
    const QString text = CPWaitTimedOutText(step, drawing, limitSec);
    fprintf(stderr, "%s\n", qPrintable(text));
    MsgSink().ShowErrMsg(text, true, false, true);
  }
  return end;
}

}  // namespace plovit::cadastre::gui
