#include "VudGlobals.h"

#include <cmath>

#include "FisUtil.h"
#include "MsgVUD.h"
#include "WinFct.h"

namespace plovit::cadastre {

double DistMinPct;
int NrZecSup, NrZecSupConstr, NrZecSupUI;
double ProcDifSupActe, ProcMajSupActe;
bool RoundCoo;
bool GMutaMouse, GAccGridTab;
QString SepAdr, SepEnum, SepFinEnum, SepPrenume, SepMarc;
TTextFormatType GNumePersTFT, GNumeStrTFT;
bool GWorkWithPts, GWorkTipActSpec, GSaveTipActSpec;
bool GAddActObsCGxml, GSortRegCGxml, GCnpCuiNecCGxml, GMutaObsPersCGxml, GSetAnDataActCGxml;
QString GFiltrMentParc;
bool GAutoCodPost, GPersCodPostNec, GFiltruAutCGxml, GFiltruNrActCGxml;
QList<double> AccScPADList, AccScPlnsRelList;
bool IsSystematicMode;
QString VudIniFileName;

namespace {

bool VudGlobalsInScales(const QList<double>& list, double scale) {
  for (double s : list)
    if (std::fabs(s - scale) < 1e-8) return true;
  return false;
}

// The plain start values, set before main() runs; InitVudGlobals adds what
// depends on other modules.
const bool kVudGlobalsReset = (ResetVudGlobals(), true);
}  // namespace

bool IsAcceptedScale(double scale) { return VudGlobalsInScales(AccScPADList, scale); }
bool IsAcceptedReleveuScale(double scale) { return VudGlobalsInScales(AccScPlnsRelList, scale); }

void SetTextSeparators(const QString& chAdr, const QString& chEnum, const QString& chsFinEnum,
                       const QString& chPrenume, const QString& chMarc) {
  const QString blank(QLatin1Char(' '));
  SepAdr = chAdr == blank ? chAdr : chAdr + blank;
  SepEnum = chEnum == blank ? chEnum : chEnum + blank;
  const QString fin = chsFinEnum.trimmed();
  SepFinEnum = fin.isEmpty() ? chsFinEnum : blank + fin + blank;
  SepPrenume = chPrenume;
  SepMarc = chMarc;
}

void ResetVudGlobals() {
  DistMinPct = 0.001;
  NrZecSup = 0, NrZecSupConstr = 1, NrZecSupUI = 1;
  ProcDifSupActe = 5.0, ProcMajSupActe = 2.0;
  RoundCoo = true;
  GMutaMouse = true, GAccGridTab = false;
  SetTextSeparators(QString(QChar(ChSepBlank)), QString(QChar(ChSepComma)),
                    QString::fromUtf16(TxtSi), QString(), QString(QChar(ChSepEnDash)));
  GNumePersTFT = GNumeStrTFT = tftTitle;
  GWorkWithPts = false, GWorkTipActSpec = false, GSaveTipActSpec = true;
  GAddActObsCGxml = false, GSortRegCGxml = true, GCnpCuiNecCGxml = true, GMutaObsPersCGxml = true;
  GSetAnDataActCGxml = false;
  GFiltrMentParc.clear();
  GAutoCodPost = true, GPersCodPostNec = false, GFiltruAutCGxml = true, GFiltruNrActCGxml = true;
  AccScPADList = {200, 500, 1000, 2000, 5000};
  AccScPlnsRelList = {50, 100, 200, 500};
  IsSystematicMode = false;
  VudIniFileName = QStringLiteral("VUD.ini");
}

void InitVudGlobals() {
  ResetVudGlobals();
  TFormatSettings& fmt = FormatSettings();
  SetProgramFormat();
  fmt.DateSeparator = QLatin1Char('.');
  fmt.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
  using cadastre::GetQuestionVUD;
  const QString none;
  TxtInUse[3] = GetQuestionVUD(3040, none, none, none, none, false);
  TxtInUse[4] = GetQuestionVUD(3031, none, none, none, none, false);
  TxtInUse[5] = GetQuestionVUD(3032, none, none, none, none, false);
  TxtInUse[6] = GetQuestionVUD(3033, none, none, none, none, false);
}

}  // namespace plovit::cadastre
