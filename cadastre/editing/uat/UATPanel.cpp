#include "UATPanel.h"

#include <QFileInfo>

#include "FisUtil.h"
#include "GenSCRules.h"
#include "UATWorkPaths.h"
#include "WorkInfoPanel.h"

namespace plovit::cadastre::editing {

namespace {

QString WithoutUatFolder(const QString& path, const QString& uatFile) {
  if (uatFile.isEmpty() || path.isEmpty()) return path;
  const QString dir = ExtractFilePath(QFileInfo(uatFile).absoluteFilePath());
  return path.startsWith(dir) ? path.mid(dir.size()) : path;
}

}  // namespace

bool SetInfoUATToPanel(const TInfoUAT& info, const QString& uatFile, TUATPanel& panel, TCMAddress& address) {
  if (info.IsEmpty()) return false;
  WorkInfoToPanel(info, panel);
  const QDate d = SCDateFromText(info.LucrData);
  panel.DataLucr = d.isValid() ? d : QDate::currentDate();
  UATChooseOfCode(address, info.Siruta);
  panel.AcceptIzolate = info.AcceptIzolate;
  QString sc = LocalWorkPath(info.CaleFisSC);
  if (!sc.isEmpty() && !sc.endsWith(u'/')) sc += u'/';
  panel.CaleFisSC = sc;
  panel.MdbFile = LocalWorkPath(info.MdbFile);
  panel.DwgFile = WithoutUatFolder(LocalWorkPath(info.DwgFile), uatFile);
  panel.XmlFromXrec = WorkFileFromRecord(info.XmlFile);
  panel.HasValidGeom = info.HasValidGeom;
  return true;
}

void GetInfoUATFromPanel(TUATPanel& panel, const TCMAddress& address, const QString& uatFile, int fixNrZecCoo,
                         TInfoUAT& info) {
  panel.DwgFile = WithoutUatFolder(panel.DwgFile, uatFile);
  info.Clear();
  PanelToWorkInfo(panel, address.SelSiruta(), fixNrZecCoo, info);
  info.LucrData = SCDateText(panel.DataLucr);
  info.AcceptIzolate = panel.AcceptIzolate;
  info.CaleFisSC = panel.CaleFisSC;
  info.DwgFile = panel.DwgFile;
  info.XmlFile = WorkFileForRecord(uatFile, panel.XmlFromXrec);
  info.HasValidGeom = panel.HasValidGeom;
}

QString UATTitleText(const QString& autName, const QString& uatName) {
  const QString dots = QStringLiteral("...");
  return QStringLiteral("¤   Autorizat: ") + (autName.trimmed().isEmpty() ? dots : autName.trimmed()) +
         QStringLiteral("   ¤   UAT ") + (uatName.trimmed().isEmpty() ? dots : uatName.trimmed()) +
         QStringLiteral("   ¤");
}

bool UATChooseOfCode(TCMAddress& address, int32_t siruta) {
  if (siruta <= 0 || !address.SetAddrFromSiruta(siruta)) {
    address.Clear();
    return false;
  }
  // The UAT chosen again: the destination and the locality a village's code
  // chose are dropped, the code becomes the UAT's.
  address.ChooseUat(address.Uat());
  return true;
}

QString UATChosenName(const TCMAddress& address) {
  return address.Uat() >= 0 ? address.UatItems().value(address.Uat()) : QString();
}

QString UATChosenCounty(const TCMAddress& address) {
  return address.Jud() >= 0 ? address.JudItems().value(address.Jud()) : QString();
}

}  // namespace plovit::cadastre::editing
