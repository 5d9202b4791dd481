#include "VudGlobals.h"

namespace plovit::documents {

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
QList<double> GLstScPAD, GLstScPlnsRel;

namespace {
// The start values, set before main() runs.
const bool kReset = (ResetVudGlobals(), true);
}  // namespace

void SetSepTexte(const QString& chAdr, const QString& chEnum, const QString& chsFinEnum,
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
  SetSepTexte(QStringLiteral(" "), QStringLiteral(","), QString::fromUtf8("\xC5\x9Fi"), QString(),
              QString(QChar(0x2013)));
  GNumePersTFT = GNumeStrTFT = tftTitle;
  GWorkWithPts = false, GWorkTipActSpec = false, GSaveTipActSpec = true;
  GAddActObsCGxml = false, GSortRegCGxml = true, GCnpCuiNecCGxml = true, GMutaObsPersCGxml = true;
  GSetAnDataActCGxml = false;
  GFiltrMentParc.clear();
  GAutoCodPost = true, GPersCodPostNec = false, GFiltruAutCGxml = true, GFiltruNrActCGxml = true;
  GLstScPAD.clear(), GLstScPlnsRel.clear();
}

}  // namespace plovit::documents
