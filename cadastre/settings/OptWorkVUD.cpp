#include "OptWorkVUD.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "FisLay.h"
#include "FisUtil.h"
#include "OptIniKeys.h"

namespace plovit::cadastre {

// ---------------------------------------------------------------- shared helpers

QString OptProgramFolder() {
  const QString home = qEnvironmentVariable("PLOVIT_HOME");
  if (!home.isEmpty()) return home;
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

namespace {

// A block setting with its "\" read as "/".
QString OptBlkSetting(const QString& blk) { return QString(blk).replace(QLatin1Char('\\'), QLatin1Char('/')); }

}  // namespace

QString OptBlkPath(const QString& blk) {
  const QString b = OptBlkSetting(blk);
  const qsizetype slash = b.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? OptProgramFolder() : b.left(slash);
}

QString OptBlkFileName(const QString& blk) {
  const QString b = OptBlkSetting(blk);
  return QDir(OptBlkPath(blk)).filePath(b.mid(b.lastIndexOf(QLatin1Char('/')) + 1));
}

QString OptBlkName(const QString& blk) {
  const QString file = OptBlkFileName(blk);
  if (!QFileInfo(file).isFile()) return QString();
  return QFileInfo(file).completeBaseName();
}

void OptAddInfoItem(QString& text, bool draw, const QString& format, const QString& value) {
  const qsizetype dots = format.indexOf(QLatin1String("..."));
  if (!draw || dots < 0 || value.isEmpty()) return;
  text += QString(format).replace(dots, 3, value) + SepEnum;
}

QString OptEndInfoText(QString text) {
  if (!SepEnum.isEmpty() && text.endsWith(SepEnum)) text.chop(SepEnum.size());
  return text.trimmed();
}

void OptAddAreaItem(QString& text, bool draw, const QString& format, double area) {
  const qsizetype dots = format.indexOf(QLatin1String("..."));
  if (!draw || dots < 0 || !(area > 0)) return;
  text += QString(format).replace(dots, 3, RealToStrFix(area, NrZecSup)) + QStringLiteral("mp");
}

// The placeholders of the folder-name templates shared by the kinds of work.
QString OptFillUatPlaceholders(QString s, int32_t sirSup, int32_t siruta, const QString& numeUAT) {
  s.replace(QLatin1String("COD_SIRSUP"), QString::number(sirSup));
  s.replace(QLatin1String("COD_SIRUTA"), QString::number(siruta));
  s.replace(QLatin1String("UAT_IMOB"), numeUAT);
  s.replace(QLatin1String("NUME_UAT"), numeUAT);
  return s;
}

QString OptYearText(const QDate& d) { return QString::number((d.isValid() ? d : QDate::currentDate()).year()); }

// ---------------------------------------------------------------- TOptCadMulti

QStringList TOptWorkShared::KeyNames() {
  OptIniKeyLister l;
  const TOptWorkShared o;
  OptWorkHeadKeys(l, o);
  OptWorkCheckKeys(l, o);
  return l.keys;
}

const TOptCadMulti& TOptCadMulti::Defaults() {
  // The defaults are all constants: built once, copied after.
  static const TOptCadMulti kDefaults = [] {
    TOptCadMulti o{TBare{}};
    o.SetDefaults();
    return o;
  }();
  return kDefaults;
}

void TOptCadMulti::Init() { *this = Defaults(); }

void TOptCadMulti::SetDefaults() {
  InitShared();
  SortPersImp = true;
  DrawNrParc = true;
  IncNrParc = false;
  DrawNrConstr = true;
  DrawSupConstr = true;
  DrawPers = true;
  OnlyFirstPers = false;
  DrawInfoSupl = true;
  DrawIdElectr = false;
  DrawNrCad = false;
  DrawNrCf = true;
  DrawNrTarla = true;
  DrawNrParcela = true;
  DrawTitluProp = true;
  DrawSupParc = true;
  FormatIdElectr = QString::fromUtf8("IE:...");
  FormatNrCad = QString::fromUtf8("NC:...");
  FormatNrCf = QString::fromUtf8("CF:...");
  FormatNrTarla = QString::fromUtf8("T:...");
  FormatNrParcela = QString::fromUtf8("P:...");
  FormatTitluProp = QString::fromUtf8("TP:...");
  FormatSupParc = QString::fromUtf8("...");
  DrawOrizEti = false;
  EvitEtiSmin = false;
  EtiSmin = 25.0;
  DrawEtiDr = true;
  PozAutoEti = true;
  PozOutEti = true;
  LstLayDraw.Init(DefLayCM());
  SaveCPxml = true;
  SaveRTF = false;
  SavePDF = false;
  SaveDocFinPDF = true;
  AddActeDocFin = true;
  AddPadDocFin = false;
  NrPadDocFin = 2;
  IdxFisDovAchit = 2;
  IdxFisCertifFisc = 3;
  IdxFisActIdent = 4;
  IdxFisExtrasCf = 5;
  IdxFisOrgAct = 6;
  IdxFisAlteActe = 7;
  ClearCPxml = true;
  ClearRtf = true;
  ClearDxf = true;
  ClearZip = true;
  ClearBak = true;
  ClearLog = true;
  ClearPdf = false;
  ConfirmScr = false;
  DirFormatImob = QString::fromUtf8("NR_LUCR (NR_PARC_IMOB) NUME_UAT");
  FisFormatPIT = QString::fromUtf8("5 - PIT (TOT_NUME_FIS)");
}

template <class V, class Self>
void TOptCadMulti::Keys(V& v, Self& o) {
  OptWorkHeadKeys(v, o);
  v.b(QStringLiteral("SortPersImp"), o.SortPersImp);
  OptWorkCheckKeys(v, o);
  v.b(QStringLiteral("DrawNrParc"), o.DrawNrParc);
  v.b(QStringLiteral("IncNrParc"), o.IncNrParc);
  v.b(QStringLiteral("DrawNrConstr"), o.DrawNrConstr);
  v.b(QStringLiteral("DrawSupConstr"), o.DrawSupConstr);
  v.b(QStringLiteral("DrawPers"), o.DrawPers);
  v.b(QStringLiteral("OnlyFirstPers"), o.OnlyFirstPers);
  v.b(QStringLiteral("DrawInfoSupl"), o.DrawInfoSupl);
  v.b(QStringLiteral("DrawIdElectr"), o.DrawIdElectr);
  v.b(QStringLiteral("DrawNrCad"), o.DrawNrCad);
  v.b(QStringLiteral("DrawNrCf"), o.DrawNrCf);
  v.b(QStringLiteral("DrawNrTarla"), o.DrawNrTarla);
  v.b(QStringLiteral("DrawNrParcela"), o.DrawNrParcela);
  v.b(QStringLiteral("DrawTitluProp"), o.DrawTitluProp);
  v.b(QStringLiteral("DrawSupParc"), o.DrawSupParc);
  v.q(QStringLiteral("FormatIdElectr"), o.FormatIdElectr);
  v.q(QStringLiteral("FormatNrCad"), o.FormatNrCad);
  v.q(QStringLiteral("FormatNrCf"), o.FormatNrCf);
  v.q(QStringLiteral("FormatNrTarla"), o.FormatNrTarla);
  v.q(QStringLiteral("FormatNrParcela"), o.FormatNrParcela);
  v.q(QStringLiteral("FormatTitluProp"), o.FormatTitluProp);
  v.q(QStringLiteral("FormatSupParc"), o.FormatSupParc);
  v.b(QStringLiteral("DrawOrizEti"), o.DrawOrizEti);
  v.b(QStringLiteral("EvitEtiSmin"), o.EvitEtiSmin);
  v.r(QStringLiteral("EtiSmin"), o.EtiSmin);
  v.b(QStringLiteral("DrawEtiDr"), o.DrawEtiDr);
  v.b(QStringLiteral("PozAutoEti"), o.PozAutoEti);
  v.b(QStringLiteral("PozOutEti"), o.PozOutEti);
  OptLayKeys(v, o.LstLayDraw);
  v.b(QStringLiteral("SaveCPxml"), o.SaveCPxml);
  v.b(QStringLiteral("SaveRTF"), o.SaveRTF);
  v.b(QStringLiteral("SavePDF"), o.SavePDF);
  v.b(QStringLiteral("SaveDocFinPDF"), o.SaveDocFinPDF);
  v.b(QStringLiteral("AddActeDocFin"), o.AddActeDocFin);
  v.b(QStringLiteral("AddPadDocFin"), o.AddPadDocFin);
  v.i(QStringLiteral("NrPadDocFin"), o.NrPadDocFin);
  v.i(QStringLiteral("IdxFisDovAchit"), o.IdxFisDovAchit);
  v.i(QStringLiteral("IdxFisCertifFisc"), o.IdxFisCertifFisc);
  v.i(QStringLiteral("IdxFisActIdent"), o.IdxFisActIdent);
  v.i(QStringLiteral("IdxFisExtrasCf"), o.IdxFisExtrasCf);
  v.i(QStringLiteral("IdxFisOrgAct"), o.IdxFisOrgAct);
  v.i(QStringLiteral("IdxFisAlteActe"), o.IdxFisAlteActe);
  v.b(QStringLiteral("ClearCPxml"), o.ClearCPxml);
  v.b(QStringLiteral("ClearRtf"), o.ClearRtf);
  v.b(QStringLiteral("ClearDxf"), o.ClearDxf);
  v.b(QStringLiteral("ClearZip"), o.ClearZip);
  v.b(QStringLiteral("ClearBak"), o.ClearBak);
  v.b(QStringLiteral("ClearLog"), o.ClearLog);
  v.b(QStringLiteral("ClearPdf"), o.ClearPdf);
  v.b(QStringLiteral("ConfirmScr"), o.ConfirmScr);
  v.t(QStringLiteral("DirFormatImob"), o.DirFormatImob);
  v.t(QStringLiteral("FisFormatPIT"), o.FisFormatPIT);
}

PLOVIT_OPT_KEYS_RECORD(TOptCadMulti)

QString TOptCadMulti::GetLayName(int index, int32_t sirSupUAT, int32_t siruta, const QString& numeUAT) const {
  return LayNameFromList(LstLayDraw, index, sirSupUAT, siruta, numeUAT, false, QString());
}

QString TOptCadMulti::GetDirNameImob(int32_t sirSupUAT, int32_t siruta, const QString& numeUAT,
                                     const QString& nrLucr, const QString& nrIE, const QString& nrParcImob,
                                     const QString& nrBlocApart, const QString& obsLucr,
                                     const QDate& dataLucr) const {
  if (DirFormatImob.isEmpty()) return QString();
  QString s = OptFillUatPlaceholders(DirFormatImob, sirSupUAT, siruta, numeUAT);
  s.replace(QLatin1String("NR_LUCR"), nrLucr);
  s.replace(QLatin1String("NR_IE"), nrIE);
  s.replace(QLatin1String("AN_LUCR"), OptYearText(dataLucr));
  s.replace(QLatin1String("NR_PARC_IMOB"), QString(nrParcImob).replace(QLatin1Char('/'), QLatin1Char('-')));
  s.replace(QLatin1String("NR_BLOC_APART"), nrBlocApart);
  s.replace(QLatin1String("OBS_LUCR"), obsLucr);
  return BlankBadNameChars(s);
}

QString TOptCadMulti::GetTextInfoSupl(const QString& nrIE, const QString& nrCad, const QString& nrCF,
                                      const QString& nrTarla, const QString& catNrParc,
                                      const QString& nrTitlu, double supParc) const {
  QString t;
  OptAddInfoItem(t, DrawIdElectr, FormatIdElectr, nrIE);
  OptAddInfoItem(t, DrawNrCad, FormatNrCad, nrCad);
  OptAddInfoItem(t, DrawNrCf, FormatNrCf, nrCF);
  OptAddInfoItem(t, DrawNrTarla, FormatNrTarla, nrTarla);
  OptAddInfoItem(t, DrawNrParcela, FormatNrParcela, catNrParc);
  OptAddInfoItem(t, DrawTitluProp, FormatTitluProp, nrTitlu);
  OptAddAreaItem(t, DrawSupParc, FormatSupParc, supParc);
  return OptEndInfoText(t);
}

QString TOptCadMulti::GetTextIdentCad(const QString& nrIE, const QString& nrCad, const QString& nrCF) const {
  QString t;
  OptAddInfoItem(t, DrawIdElectr, FormatIdElectr, nrIE);
  OptAddInfoItem(t, DrawNrCad, FormatNrCad, nrCad);
  OptAddInfoItem(t, DrawNrCf, FormatNrCf, nrCF);
  return OptEndInfoText(t);
}

// ---------------------------------------------------------------- TOptUAT

void TOptUAT::Init() {
  WorkWithPts = false;
  SaveFileBak = true;
  UseTipLoc = true;
  EvitaTpAnulat = true;
  SelMsgFile = true;
  ExtAllNodeDBT = false;
  ExtAllNodeRapStr = false;
  ExtAllNodeFind = true;
  ExtAllNodeCreate = false;
  ExtAllNodeCheck = true;
  SelFirstErr = true;
  OrdMsgErrTip = true;
  EvitSelSectErr = false;
  TipZoomCad = tzcMinMax;
  PriorityChk = 5;
  LstOmitErr.fill(false);
  DrawBlkSectNr = true;
  DrawBlkNrTarla = true;
  EvitDrawPtsGE = true;
  EvitDrawEtiImobGE = true;
  BlkNumeLoc = QString::fromUtf8("NumeLoc.dwg");
  AtribNumeLoc = QString::fromUtf8("LOC");
  LstLayDraw.Init(DefLayUAT());
  SaveShp = true;
  SaveNrPostShp = true;
  MakeSCdir = true;
  SCdirPrefix = QString::fromUtf8("S");
  ClearDir = true;
  ConfirmScr = true;
}

template <class V, class Self>
void TOptUAT::Keys(V& v, Self& o) {
  v.b(QStringLiteral("WorkWithPts"), o.WorkWithPts);
  v.b(QStringLiteral("SaveFileBak"), o.SaveFileBak);
  v.b(QStringLiteral("UseTipLoc"), o.UseTipLoc);
  v.b(QStringLiteral("EvitaTpAnulat"), o.EvitaTpAnulat);
  v.b(QStringLiteral("SelMsgFile"), o.SelMsgFile);
  v.b(QStringLiteral("ExtAllNodeDBT"), o.ExtAllNodeDBT);
  v.b(QStringLiteral("ExtAllNodeRapStr"), o.ExtAllNodeRapStr);
  v.b(QStringLiteral("ExtAllNodeFind"), o.ExtAllNodeFind);
  v.b(QStringLiteral("ExtAllNodeCreate"), o.ExtAllNodeCreate);
  v.b(QStringLiteral("ExtAllNodeCheck"), o.ExtAllNodeCheck);
  v.b(QStringLiteral("SelFirstErr"), o.SelFirstErr);
  v.b(QStringLiteral("OrdMsgErrTip"), o.OrdMsgErrTip);
  v.b(QStringLiteral("EvitSelSectErr"), o.EvitSelSectErr);
  v.e(QStringLiteral("TipZoomCad"), o.TipZoomCad);
  v.i(QStringLiteral("PriorityChk"), o.PriorityChk);
  for (int i = 0; i < kOmitErrCount; ++i) v.b(OptKey("OmitErr", i), o.LstOmitErr[i]);
  v.b(QStringLiteral("DrawBlkSectNr"), o.DrawBlkSectNr);
  v.b(QStringLiteral("DrawBlkNrTarla"), o.DrawBlkNrTarla);
  v.b(QStringLiteral("EvitDrawPtsGE"), o.EvitDrawPtsGE);
  v.b(QStringLiteral("EvitDrawEtiImobGE"), o.EvitDrawEtiImobGE);
  v.t(QStringLiteral("BlkNumeLoc"), o.BlkNumeLoc);
  v.t(QStringLiteral("AtribNumeLoc"), o.AtribNumeLoc);
  OptLayKeys(v, o.LstLayDraw);
  v.b(QStringLiteral("SaveShp"), o.SaveShp);
  v.b(QStringLiteral("SaveNrPostShp"), o.SaveNrPostShp);
  v.b(QStringLiteral("MakeSCdir"), o.MakeSCdir);
  v.t(QStringLiteral("SCdirPrefix"), o.SCdirPrefix);
  v.b(QStringLiteral("ClearDir"), o.ClearDir);
  v.b(QStringLiteral("ConfirmScr"), o.ConfirmScr);
}

PLOVIT_OPT_KEYS_RECORD(TOptUAT)

void TOptUAT::DeleteKeysTromIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  OptIniDeleter d{*ini, s};
  Keys(d, *this);
}

QString TOptUAT::GetLayName(int index, int32_t sirUAT, const QString& numeUAT) const {
  return LayNameFromList(LstLayDraw, index, sirUAT, sirUAT, numeUAT, false, QString());
}

}  // namespace plovit::cadastre
