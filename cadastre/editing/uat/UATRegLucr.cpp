#include "UATRegLucr.h"

#include <QFileInfo>

#include "MsgVUD.h"
#include "RegLucr.h"
#include "RegLucrExport.h"
#include "RegLucrRowVUD.h"

namespace plovit::cadastre::editing {

QString GetFileNameLucrUAT(bool fromCad, const QString& dwgFile, const QString& fileUAT) {
  return fromCad && !dwgFile.isEmpty() ? dwgFile : fileUAT;
}

bool UATRegLucrOpenable(const QString& regFile) {
  const int kind = GetRegLucrFileType(regFile);
  return QFileInfo(regFile).isFile() && kind != rlkNone && !IsRegLucrKindReadOnly(kind);
}

QStringList UATRegRowTexts(const TUATRegIn& in) {
  TInfoSuplLucr supl;
  supl.Clear();
  return GetTextDestinatar(14, in.FileLucr, in.Info.LucrNr, in.Info.LucrData, QString(), in.Jud, in.Info.Siruta,
                           in.Reg.RegLucrCols, supl, in.Info.PersAut);
}

int SaveLucrInRegLucrUAT(const TUATRegIn& in, bool ShowMissing, bool ShowResult) {
  const QString nr = in.Info.LucrNr.trimmed();
  if (nr.isEmpty()) return 0;
  if (in.RegFile.isEmpty()) {
    if (ShowMissing) ShowMsgVUD(3029);
    return 0;
  }
  if (!QFileInfo(in.RegFile).isFile()) {
    ShowMsgVUD(3030, in.RegFile);
    return 0;
  }
  const TRegLucrSave r =
      SaveLucrInRegLucr(in.RegFile, nr, UATRegRowTexts(in), in.Reg.RegLucrCols, in.Reg.NumeTab, QLatin1Char(';'));
  (void)ShowResult;  // the window shows a success beside the table
  if (r.Result == 0) ReportRegLucrSave(r, nr, in.Reg.NumeTab);
  return r.Result;
}

bool LucrExpToXLUAT(const TUATRegIn& in, const QString& saveAs) {
  TExpRegLucrToXL ex(in.Reg.RegLucrCols, saveAs.isEmpty());
  ex.AddRow(UATRegRowTexts(in));
  return saveAs.isEmpty() ? !ex.HasExcept() : ex.SaveAs(saveAs);
}

}  // namespace plovit::cadastre::editing
