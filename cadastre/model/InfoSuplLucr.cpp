// The work information: state, comparison, document texts and the last
// contract values in the settings file.
#include "InfoSuplLucr.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "FctMat.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "InfoSuplKit.h"
#include "MyIniFis.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

using infosupl::DateText;
using infosupl::Dots;
using infosupl::U;

namespace {

TPrnPaper LucrPresetPage(bool a3) {
  TPrnPaper p;
  p.Init(puMM, true);
  if (a3) {
    p.PaperName = QStringLiteral("A3");
    p.WpagInch = 11.6929;
    p.HpagInch = 16.5354;
    p.ChangePageToLandscape();
  }
  return p;
}

bool LucrSet(double v) { return std::fabs(v) > 1e-8; }
bool LucrSame(double a, double b) { return !(std::fabs(a - b) > 1e-8); }

}  // namespace

TPrnPaper PrnPaperPresetA4 = LucrPresetPage(false);
TPrnPaper PrnPaperPresetA3 = LucrPresetPage(true);

void TInfoSuplLucr::Clear(bool clearScaraPAD) {
  const double scara = ScaraPAD;
  const QString pag = FormatPag;
  *this = TInfoSuplLucr();
  if (!clearScaraPAD) {
    ScaraPAD = scara;
    FormatPag = pag;
  }
}

bool TInfoSuplLucr::SetHasVecDefined() {
  HasVecDefined = HasVecini();
  return HasVecDefined;
}

void TInfoSuplLucr::SetDataLucrFromFile(const QString& fileName) {
  if (LucrSet(DataLucr)) return;
  QDateTime t = FileWriteTimeLocal(fileName);
  if (!t.isValid()) t = QDateTime::currentDateTime();
  DataLucr = double(QDate(1899, 12, 30).daysTo(t.date()));
}

bool TInfoSuplLucr::HasVecini() const {
  return !VecNord.isEmpty() || !VecSud.isEmpty() || !VecVest.isEmpty() || !VecEst.isEmpty();
}
bool TInfoSuplLucr::HasScanFile() const {
  return !FileDovAchit.isEmpty() || !FileCertifFisc.isEmpty() || !FileAlteActe.isEmpty();
}

bool TInfoSuplLucr::IsValid(bool useLucrInfo) const {
  if (HasVecini()) return true;
  if (!NrCerSolInfo.isEmpty() && LucrSet(DataCerSolInfo)) return true;
  if (!NrContrServ.isEmpty() && LucrSet(DataContrServ) && !TermenZile.isEmpty()) return true;
  if (!NrTotPagDoc.isEmpty()) return true;
  return useLucrInfo && (!NrLucr.isEmpty() || LucrSet(DataLucr));
}

bool TInfoSuplLucr::IsEmpty(bool useLucrInfo) const {
  if (LucrSet(ScaraPAD) || LucrSet(DataCerSolInfo) || LucrSet(DataContrServ)) return false;
  for (const QString* t : {&FormatPag, &VecNord, &VecSud, &VecVest, &VecEst, &NrCerSolInfo, &NrContrServ,
                           &TermenZile, &NrTotPagDoc, &CodServRGI, &SumaServRGI, &FileDovAchit, &FileCertifFisc,
                           &FileAlteActe, &CodServRGICerInfo, &SumaServRGICerInfo, &ObiectCerInfo, &MotivRepozImob})
    if (!t->isEmpty()) return false;
  if (useLucrInfo && (!NrLucr.isEmpty() || LucrSet(DataLucr))) return false;
  return InfoSuplRT.IsEmpty() && InfoSuplUI1.IsEmpty() && InfoSuplPV.IsEmpty() && InfoSuplDM.IsEmpty() &&
         ObiectAct.IsEmpty() && ObiectInscr.IsEmpty() && ObsImob.IsEmpty() && ObiectDecl.IsEmpty() &&
         ObiectCU.IsEmpty() && !ComplCerInfo;
}

bool TInfoSuplLucr::IsEqualWith(const TInfoSuplLucr& o) const {
  return LucrSame(ScaraPAD, o.ScaraPAD) && FormatPag == o.FormatPag && NrLucr == o.NrLucr &&
         LucrSame(DataLucr, o.DataLucr) && VecNord == o.VecNord && VecSud == o.VecSud && VecVest == o.VecVest &&
         VecEst == o.VecEst && NrCerSolInfo == o.NrCerSolInfo && LucrSame(DataCerSolInfo, o.DataCerSolInfo) &&
         NrContrServ == o.NrContrServ && LucrSame(DataContrServ, o.DataContrServ) && TermenZile == o.TermenZile &&
         NrTotPagDoc == o.NrTotPagDoc && CodServRGI == o.CodServRGI && SumaServRGI == o.SumaServRGI &&
         FileDovAchit == o.FileDovAchit && FileCertifFisc == o.FileCertifFisc && FileAlteActe == o.FileAlteActe &&
         InfoSuplRT.IsEqualWith(o.InfoSuplRT) && InfoSuplUI1.IsEqualWith(o.InfoSuplUI1) &&
         InfoSuplPV.IsEqualWith(o.InfoSuplPV) && InfoSuplDM.IsEqualWith(o.InfoSuplDM) &&
         ComplCerInfo == o.ComplCerInfo && CodServRGICerInfo == o.CodServRGICerInfo &&
         SumaServRGICerInfo == o.SumaServRGICerInfo && ObiectCerInfo == o.ObiectCerInfo &&
         MotivRepozImob == o.MotivRepozImob && ObiectAct.IsEqualWith(o.ObiectAct) &&
         ObiectInscr.IsEqualWith(o.ObiectInscr) && ObsImob.IsEqualWith(o.ObsImob) &&
         ObiectDecl.IsEqualWith(o.ObiectDecl) && ObiectCU.IsEqualWith(o.ObiectCU);
}

bool TInfoSuplLucr::IsEqualVecValues(const TInfoSuplLucr& o) const {
  return !VecNord.isEmpty() && !VecSud.isEmpty() && !VecVest.isEmpty() && !VecEst.isEmpty() &&
         VecNord == o.VecNord && VecSud == o.VecSud && VecVest == o.VecVest && VecEst == o.VecEst;
}

QString TInfoSuplLucr::GetElemDifWith(const TInfoSuplLucr& o, bool useLucrInfo) const {
  ClearJoinList2();
  if (useLucrInfo) {
    infosupl::AddDif(NrLucr != o.NrLucr, "număr lucrare");
    infosupl::AddDif(!LucrSame(DataLucr, o.DataLucr), "data lucrării");
  }
  infosupl::AddDif(!LucrSame(ScaraPAD, o.ScaraPAD), "scara PAD");
  infosupl::AddDif(FormatPag != o.FormatPag, "formatul paginii");
  infosupl::AddDif(VecNord != o.VecNord, "vecinul din nord");
  infosupl::AddDif(VecSud != o.VecSud, "vecinul din sud");
  infosupl::AddDif(VecVest != o.VecVest, "vecinul din vest");
  infosupl::AddDif(VecEst != o.VecEst, "vecinul din est");
  infosupl::AddDif(NrCerSolInfo != o.NrCerSolInfo, "numărul cererii de solicitare informaţii");
  infosupl::AddDif(!LucrSame(DataCerSolInfo, o.DataCerSolInfo), "data cererii de solicitare informaţii");
  infosupl::AddDif(NrContrServ != o.NrContrServ, "numărul contractului de prestări servicii");
  infosupl::AddDif(!LucrSame(DataContrServ, o.DataContrServ), "data contractului de prestări servicii");
  infosupl::AddDif(TermenZile != o.TermenZile, "termenul de execuţie a contractului de prestări servicii");
  infosupl::AddDif(NrTotPagDoc != o.NrTotPagDoc, "numărul total de pagini a documentaţiei");
  infosupl::AddDif(CodServRGI != o.CodServRGI, "codul serviciului RGI");
  infosupl::AddDif(SumaServRGI != o.SumaServRGI, "suma serviciului RGI");
  infosupl::AddDif(FileDovAchit != o.FileDovAchit, "fişierul ataşat cu dovada achitării tarifului");
  infosupl::AddDif(FileCertifFisc != o.FileCertifFisc, "fişierul ataşat cu certificatul fiscal");
  infosupl::AddDif(FileAlteActe != o.FileAlteActe, "fişierul ataşat cu alte acte adiţionale");
  if (!InfoSuplRT.IsEqualWith(o.InfoSuplRT)) InfoSuplRT.AddElemDifWith(o.InfoSuplRT);
  if (!InfoSuplUI1.IsEqualWith(o.InfoSuplUI1)) InfoSuplUI1.AddElemDifWith(o.InfoSuplUI1);
  if (!InfoSuplPV.IsEqualWith(o.InfoSuplPV)) InfoSuplPV.AddElemDifWith(o.InfoSuplPV);
  if (!InfoSuplDM.IsEqualWith(o.InfoSuplDM)) InfoSuplDM.AddElemDifWith(o.InfoSuplDM);
  infosupl::AddDif(ComplCerInfo != o.ComplCerInfo, "completarea fişierului model cu cererea de informaţii");
  infosupl::AddDif(CodServRGICerInfo != o.CodServRGICerInfo, "codul serviciului RGI pentru cererea de informaţii");
  infosupl::AddDif(SumaServRGICerInfo != o.SumaServRGICerInfo, "suma serviciului RGI pentru cererea de informaţii");
  infosupl::AddDif(ObiectCerInfo != o.ObiectCerInfo, "obiectul cererii de informaţii");
  infosupl::AddDif(MotivRepozImob != o.MotivRepozImob, "motivul repoziţionării imobilului");
  if (!ObiectAct.IsEqualWith(o.ObiectAct)) ObiectAct.AddElemDifWith(o.ObiectAct);
  if (!ObiectInscr.IsEqualWith(o.ObiectInscr)) ObiectInscr.AddElemDifWith(o.ObiectInscr);
  if (!ObsImob.IsEqualWith(o.ObsImob)) ObsImob.AddElemDifWith(o.ObsImob);
  if (!ObiectDecl.IsEqualWith(o.ObiectDecl)) ObiectDecl.AddElemDifWith(o.ObiectDecl);
  if (!ObiectCU.IsEqualWith(o.ObiectCU)) ObiectCU.AddElemDifWith(o.ObiectCU);
  const QString out = GetJoinList2Text(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList2();
  return out;
}

// ------------------------------------------------------------ document texts
QString TInfoSuplLucr::GetTextCerSolInfo() const {
  if (!NrCerSolInfo.isEmpty())
    return U("solicitarea de informaţii nr. ") + NrCerSolInfo +
           (LucrSet(DataCerSolInfo) ? u'/' + DateText(DataCerSolInfo) : QString());
  return U("solicitarea de informaţii nr.  ") + RepeatStr(QStringLiteral(". "), 12) + QStringLiteral("/ ") + Dots(16);
}

QString TInfoSuplLucr::GetTextNrContrServ() const { return NrContrServ.isEmpty() ? Dots(12) : NrContrServ; }

QString TInfoSuplLucr::GetTextTermenContrServ() const {
  return !NrContrServ.isEmpty() && LucrSet(DataContrServ) && !TermenZile.isEmpty() ? TermenZile : Dots(10);
}

QString TInfoSuplLucr::GetTextDataContrServ() const {
  return !NrContrServ.isEmpty() && LucrSet(DataContrServ) ? DateText(DataContrServ) : Dots(16);
}

QString TInfoSuplLucr::GetTextContrServData() const {
  if (NrContrServ.isEmpty()) return {};
  return NrContrServ + (LucrSet(DataContrServ) ? QStringLiteral(" / ") + DateText(DataContrServ) : QString());
}

QString TInfoSuplLucr::GetTextContrServ() const {
  return QStringLiteral("contract/angajament nr. ") + GetTextNrContrServ() + QStringLiteral(" / ") +
         GetTextDataContrServ();
}

QString TInfoSuplLucr::GetTextNrTotPagDoc() const { return NrTotPagDoc.isEmpty() ? Dots(10) : NrTotPagDoc; }

QString TInfoSuplLucr::GetTextAllCodServRGI(const QString& chDesp) const {
  if (!CodServRGICerInfo.isEmpty() && !CodServRGI.isEmpty()) return CodServRGICerInfo + chDesp + CodServRGI;
  return CodServRGICerInfo.isEmpty() ? CodServRGI : CodServRGICerInfo;
}

QString TInfoSuplLucr::GetVeciniText() const {
  const QString crlf = QStringLiteral("\r\n"), tail = QStringLiteral("   ");
  const QChar punct(0x2008), fourPerEm(0x2005);
  return U("Vecinătăţi") + crlf + QStringLiteral("   Nord: ") + VecNord + tail + crlf + QStringLiteral("    ") +
         punct + QStringLiteral("Sud: ") + VecSud + tail + crlf + QStringLiteral("   ") + fourPerEm +
         QStringLiteral("Vest: ") + VecVest + tail + crlf + QStringLiteral("     ") + punct + QStringLiteral("Est: ") +
         VecEst + tail;
}

QString TInfoSuplLucr::GetScaraPaginaText() const {
  if (!HasScaraPAD()) return {};
  SetProgramFormat();
  QString t = QStringLiteral("Scara 1:") + RealToStrFix(ScaraPAD, 0);
  if (!FormatPag.isEmpty()) t += QStringLiteral("\r\nPagina: ") + FormatPag;
  return t;
}

QString TInfoSuplLucr::GetScaraPaginaVeciniText() const {
  QString t = GetScaraPaginaText();
  if (HasVecini()) {
    if (!t.isEmpty()) t += QStringLiteral("\r\n___________\r\n");
    t += GetVeciniText();
  }
  return t;
}

TPrnPaper TInfoSuplLucr::GetPrnPaper(const TPrnPaper& prnPaperIni) const {
  if (FormatPag == u"A4") return PrnPaperPresetA4;
  if (FormatPag == u"A3") return PrnPaperPresetA3;
  return prnPaperIni;
}

// ------------------------------------------------------------ settings file
void TInfoSuplLucr::WriteToIniFile(TIniFis* ini, const QString& section) const {
  if (!ini) return;
  if (!NrContrServ.isEmpty() && LucrSet(DataContrServ) && !TermenZile.isEmpty()) {
    ini->WriteString(section, QStringLiteral("NrContrServ"), NrContrServ);
    ini->WriteDate(section, QStringLiteral("DataContrServ"), DataContrServ);
    ini->WriteString(section, QStringLiteral("TermenZile"), TermenZile);
  }
  if (!CodServRGI.isEmpty() || !SumaServRGI.isEmpty()) {
    ini->WriteString(section, QStringLiteral("CodServRGI"), CodServRGI);
    ini->WriteString(section, QStringLiteral("SumaServRGI"), SumaServRGI);
  }
  if (!NrCerSolInfo.isEmpty()) ini->WriteDate(section, QStringLiteral("DataCerSolInfo"), DataCerSolInfo);
}

void TInfoSuplLucr::WriteToIniFile(const QString& fileName, const QString& section) const {
  try {
    TIniFis ini(fileName, false);
    WriteToIniFile(&ini, section);
  } catch (...) {
  }
}

}  // namespace plovit::cadastre
