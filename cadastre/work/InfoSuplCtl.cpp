#include "InfoSuplCtl.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "CodesVUD.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "MsgVUD.h"
#include "PersIdVUD.h"

namespace plovit::cadastre {

namespace {

const QDate kDayZero(1899, 12, 30);
QDate ToDate(double d, QDate today) { return d > 0 ? kDayZero.addDays(qint64(std::floor(d))) : today; }
double FromDate(QDate d) { return d.isValid() ? double(kDayZero.daysTo(d)) : 0; }

bool In(uint8_t t, std::initializer_list<int> set) {
  for (int s : set)
    if (t == s) return true;
  return false;
}


TInfoSuplFault Fault(int family, int msg, const QString& text, int tab, const QString& control, int row = -1,
                     int col = -1) {
  TInfoSuplFault f;
  f.family = family;
  f.msg = msg;
  f.text = text;
  f.tab = tab;
  f.control = control;
  f.row = row;
  f.col = col;
  return f;
}

// The lines without the empty ones at the end, joined by line breaks.
QString KeepLines(const QString& text) {
  QStringList l = SplitTextLines(text);
  while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l.join(u'\n');
}

}  // namespace

bool ReadsObiectInscr(uint8_t t) { return In(t, {0, 1, 6, 7, 11, 12}); }
bool ReadsPV(uint8_t t) { return In(t, {0, 6, 11, 12, 13}); }
bool ReadsUI1(uint8_t t) { return In(t, {1, 3, 7}); }
bool ReadsRT(uint8_t t) { return t == 9; }
bool ReadsAct(uint8_t t) { return t == 0 || t == 1; }
bool ReadsRectif(uint8_t t) { return t == 12; }

TInfoSuplEnable InfoSuplEnabling(uint8_t t) {
  TInfoSuplEnable e;
  e.verif = t != 255;
  e.pv = ReadsPV(t);
  e.ui = ReadsUI1(t);
  e.rt = ReadsRT(t);
  e.inscr = ReadsObiectInscr(t);
  e.obs = In(t, {0, 1, 6, 7, 11, 12, 13});
  e.act = ReadsAct(t);
  e.rectif = ReadsRectif(t);
  e.cu = In(t, {0, 2, 4, 5, 6, 8, 11, 12, 13});
  return e;
}

QString MemoRead(const QString& text) {
  QStringList l = SplitTextLines(text);
  while (!l.isEmpty() && l.last().trimmed().isEmpty()) l.removeLast();
  static const QRegularExpression blanks(QStringLiteral(" {2,}"));
  QString t = l.join(u'\n');
  t.replace(blanks, QStringLiteral(" "));
  t = t.trimmed();
  if (t.endsWith(u'\n')) t.chop(1);
  return t;
}

QString PctUtlCell(const QString& text) { return NormalizeNumeVec(text); }

void TInfoSuplCtl::Fill(const TInfoSuplLucr& rec, uint8_t type, const QString& nr, const TParcela* parc,
                        const QString& chPrenume, QDate today) {
  FIni = rec;
  operType = type;
  nrLucr = nr;
  v = TInfoSuplShown();
  // Lucrare
  if (ReadsObiectInscr(type)) {
    TObiectInscr oi = rec.ObiectInscr;
    if (oi.IsEmpty())
      oi.SetDefaultValues(type, atribNota);
    else if ((type == 0 || type == 1) && (!oi.ObiectInscrTypes[oitNotare] || oi.ObiectInscrTexts[oitNotare].isEmpty())) {
      oi.ObiectInscrTypes[oitNotare] = true;
      oi.ObiectInscrTexts[oitNotare] = atribNota;
    }
    v.inscrOn = oi.ObiectInscrTypes;
    v.inscrText = oi.ObiectInscrTexts;
  }
  if (rec.ObsImob.HasObsValue()) {
    v.obsOn = true;
    v.obs = rec.ObsImob.Obs;
    v.obsMotiv = rec.ObsImob.FMotiv;
  }
  v.vecNord = rec.VecNord;
  v.vecSud = rec.VecSud;
  v.vecVest = rec.VecVest;
  v.vecEst = rec.VecEst;
  v.nrTotPagDoc = rec.NrTotPagDoc;
  v.nrContrServ = rec.NrContrServ;
  v.dataContrServ = ToDate(rec.DataContrServ, today);
  v.termenZile = rec.TermenZile;
  v.codServRGI = rec.CodServRGI;
  v.sumaServRGI = rec.SumaServRGI;
  v.fileDovAchit = rec.FileDovAchit;
  v.fileCertifFisc = rec.FileCertifFisc;
  v.fileAlteActe = rec.FileAlteActe;
  // Cerere informaţii, Declaraţie
  v.complCerInfo = rec.ComplCerInfo;
  v.nrCerSolInfo = rec.NrCerSolInfo;
  v.dataCerSolInfo = ToDate(rec.DataCerSolInfo, today);
  v.codServRGICerInfo = rec.CodServRGICerInfo;
  v.sumaServRGICerInfo = rec.SumaServRGICerInfo;
  v.obiectCerInfo = rec.ObiectCerInfo;
  v.decl = rec.ObiectDecl.ObiectDeclTypes;
  // Actualizare
  v.act = rec.ObiectAct.ObiectActTypes;
  v.tipActConstr = v.act[oatEC] ? rec.ObiectAct.TipActConstr : -1;
  if (v.act[oatAF]) {
    v.actFolosinta = rec.ObiectAct.TipActDateParc == 0 || rec.ObiectAct.TipActDateParc == 2;
    v.actDestinatii = rec.ObiectAct.TipActDateParc == 1 || rec.ObiectAct.TipActDateParc == 2;
  }
  if (v.act[oatAI]) v.alteObiectAct = rec.ObiectAct.AlteObiectAct;
  FillDM(rec.InfoSuplDM);
  FillUI1(rec.InfoSuplUI1);
  FillRT(rec.InfoSuplRT);
  // Rectificare, CU
  v.motivRepozImob = rec.MotivRepozImob;
  v.complCerCU = rec.ObiectCU.ComplCerCU;
  v.complCerEA = rec.ObiectCU.ComplCerEA;
  if (rec.ObiectCU.HasComplCer()) {
    v.scPlan = rec.ObiectCU.FScPlan;
    v.scopSol = rec.ObiectCU.FScopSol;
    v.descrIdImob = rec.ObiectCU.FDescrIdImob;
  }
  // Proces verbal vecinătate
  points.Build(parc);
  pv.chPrenume = chPrenume;
  pv.Load(rec.InfoSuplPV);
  FShown = perRow ? Read() : ReadWithLucr();
}

void TInfoSuplCtl::FillDM(const TInfoSuplDM& dm) {
  v.descGen = dm.DescGenPrel;
  v.descConstr = dm.DescConstr;
  v.descCFveche = dm.DescCFveche;
  v.descOper = dm.DescOperUtl;
  v.pctUtl.clear();
  for (int i = 0; i < dm.GetCountPctUtl(); ++i) v.pctUtl << dm.GetPctUtl(i);
}

void TInfoSuplCtl::FillRT(const TInfoSuplRT& rt) {
  v.rt = rt;
  if (v.rt.IsEmpty()) {
    v.rt.TermenExec = QStringLiteral("-");
    v.rt.ConstrProi = QStringLiteral("-");
  }
  zonaStud = rt.LstPointZS;
  v.rt.LstPointZS.clear();
}

bool TInfoSuplCtl::SubHasValue(TSubRec kind) const {
  const TInfoSuplLucr r = ReadAll();
  switch (kind) {
    case srDM: return r.InfoSuplDM.HasValue();
    case srPV: return r.InfoSuplPV.HasValue(operType);
    case srUI1: return r.InfoSuplUI1.HasValue(operType);
    case srRT: return r.InfoSuplRT.HasValue(operType);
  }
  return false;
}

void TInfoSuplCtl::CopySub(TSubRec kind) const {
  const TInfoSuplLucr r = ReadAll();
  switch (kind) {
    case srDM: r.InfoSuplDM.CopyToClipboard(); break;
    case srPV: r.InfoSuplPV.CopyToClipboard(); break;
    case srUI1: r.InfoSuplUI1.CopyToClipboard(); break;
    case srRT: r.InfoSuplRT.CopyToClipboard(); break;
  }
}

void TInfoSuplCtl::CutSub(TSubRec kind) {
  CopySub(kind);
  switch (kind) {
    case srDM: FillDM(TInfoSuplDM()); break;
    case srPV: {
      const int32_t nrPag = pv.nrPag;
      pv.Load(TInfoSuplPV());
      pv.nrPag = nrPag;
      break;
    }
    case srUI1: FillUI1(TInfoSuplUI1()); break;
    case srRT: FillRT(TInfoSuplRT()); break;
  }
}

bool TInfoSuplCtl::PasteSub(TSubRec kind) {
  switch (kind) {
    case srDM: {
      TInfoSuplDM d;
      if (!d.PasteFromClipboard()) return false;
      FillDM(d);
      return true;
    }
    case srPV: {
      TInfoSuplPV p;
      if (!p.PasteFromClipboard()) return false;
      pv.Load(p);
      return true;
    }
    case srUI1: {
      TInfoSuplUI1 u;
      if (!u.PasteFromClipboard()) return false;
      FillUI1(u);
      return true;
    }
    case srRT: {
      TInfoSuplRT t;
      if (!t.PasteFromClipboard()) return false;
      FillRT(t);
      return true;
    }
  }
  return false;
}

TInfoSuplLucr TInfoSuplCtl::ReadAll() const {
  TInfoSuplLucr r;
  r.Clear(true);
  r.ScaraPAD = FIni.ScaraPAD;
  r.FormatPag = FIni.FormatPag;
  for (int i = 0; i < kObiectInscrCount; ++i) {
    r.ObiectInscr.ObiectInscrTypes[size_t(i)] = v.inscrOn[size_t(i)];
    if (v.inscrOn[size_t(i)]) r.ObiectInscr.ObiectInscrTexts[size_t(i)] = v.inscrText[size_t(i)];
  }
  if (v.obsOn) {
    r.ObsImob.FHasObs = true;
    r.ObsImob.Obs = v.obs;
    r.ObsImob.SetMotiv(v.obsMotiv);
  }
  r.VecNord = v.vecNord.trimmed();
  r.VecSud = v.vecSud.trimmed();
  r.VecVest = v.vecVest.trimmed();
  r.VecEst = v.vecEst.trimmed();
  r.NrTotPagDoc = v.nrTotPagDoc.trimmed();
  r.NrContrServ = v.nrContrServ.trimmed();
  if (!r.NrContrServ.isEmpty()) {
    r.DataContrServ = FromDate(v.dataContrServ);
    r.TermenZile = v.termenZile.trimmed();
  }
  r.CodServRGI = v.codServRGI.trimmed();
  r.SumaServRGI = v.sumaServRGI.trimmed();
  r.FileDovAchit = v.fileDovAchit.trimmed();
  r.FileCertifFisc = v.fileCertifFisc.trimmed();
  r.FileAlteActe = v.fileAlteActe.trimmed();
  r.ComplCerInfo = v.complCerInfo;
  r.NrCerSolInfo = v.nrCerSolInfo.trimmed();
  if (!r.NrCerSolInfo.isEmpty()) r.DataCerSolInfo = FromDate(v.dataCerSolInfo);
  r.CodServRGICerInfo = v.codServRGICerInfo.trimmed();
  r.SumaServRGICerInfo = v.sumaServRGICerInfo.trimmed();
  r.ObiectCerInfo = MemoRead(v.obiectCerInfo);
  r.ObiectDecl.ObiectDeclTypes = v.decl;
  r.ObiectAct.ObiectActTypes = v.act;
  if (v.act[oatEC]) r.ObiectAct.TipActConstr = v.tipActConstr;
  if (v.act[oatAF])
    r.ObiectAct.TipActDateParc = v.actFolosinta && v.actDestinatii ? 2 : v.actDestinatii ? 1 : v.actFolosinta ? 0 : -1;
  if (v.act[oatAI]) r.ObiectAct.AlteObiectAct = KeepLines(v.alteObiectAct);
  r.InfoSuplDM.DescGenPrel = MemoRead(v.descGen);
  r.InfoSuplDM.DescConstr = MemoRead(v.descConstr);
  r.InfoSuplDM.DescCFveche = MemoRead(v.descCFveche);
  r.InfoSuplDM.DescOperUtl = MemoRead(v.descOper);
  QStringList pct;
  for (const QString& p : v.pctUtl) {
    const QString t = p.trimmed();
    if (!t.isEmpty() && !pct.contains(t)) pct << t;
  }
  r.InfoSuplDM.SetCountPctUtl(int(pct.size()));
  for (int i = 0; i < pct.size(); ++i) r.InfoSuplDM.SetPctUtl(i, pct[i]);
  r.InfoSuplUI1 = v.ui1;
  if (r.InfoSuplUI1.NrBalc <= 0) r.InfoSuplUI1.SupBalc = 0;
  r.InfoSuplUI1.Obs = MemoRead(v.ui1.Obs);
  r.InfoSuplRT = v.rt;
  r.InfoSuplRT.LstPointZS.clear();
  if (!v.rt.HasZonaStud) r.InfoSuplRT.DescrZona.clear();
  if (v.rt.HasZonaStud && !zonaStud.empty()) r.InfoSuplRT.LstPointZS = zonaStud;
  r.MotivRepozImob = MemoRead(v.motivRepozImob);
  r.ObiectCU.ComplCerCU = v.complCerCU;
  r.ObiectCU.ComplCerEA = v.complCerEA;
  r.ObiectCU.FScPlan = v.scPlan;
  r.ObiectCU.FScopSol = MemoRead(v.scopSol);
  r.ObiectCU.FDescrIdImob = v.descrIdImob;
  r.InfoSuplPV = pv.Read();
  r.SetHasVecDefined();
  return r;
}

TInfoSuplLucr TInfoSuplCtl::Read() const {
  TInfoSuplLucr r = ReadAll();
  const uint8_t t = operType;
  if (!ReadsObiectInscr(t)) r.ObiectInscr.Clear();
  if (!ReadsPV(t)) r.InfoSuplPV.Clear();
  if (!ReadsRectif(t)) r.MotivRepozImob.clear();
  if (!ReadsAct(t)) r.ObiectAct.Clear();
  if (!ReadsUI1(t)) r.InfoSuplUI1.Clear();
  if (!ReadsRT(t)) r.InfoSuplRT.Clear();
  return r;
}

TInfoSuplLucr TInfoSuplCtl::ReadWithLucr() const {
  TInfoSuplLucr r = Read();
  r.NrLucr = FIni.NrLucr;
  r.DataLucr = FIni.DataLucr;
  return r;
}

bool TInfoSuplCtl::Changed() const {
  const TInfoSuplLucr now = perRow ? Read() : ReadWithLucr();
  return !now.IsEqualWith(FShown);
}

TInfoSuplFault TInfoSuplCtl::Check(const std::function<QString(const QString&)>& resolveFile,
                                   const std::function<QString()>& rowNrLucr) const {
  const struct {
    const QString* text;
    const QString* atrib;
    const char* control;
  } memos[] = {{&v.descGen, &atribDescGen, "MemoDescGen"},
               {&v.descConstr, &atribDescConstr, "MemoDescConstr"},
               {&v.descCFveche, &atribDescCFveche, "MemoDescCFveche"},
               {&v.descOper, &atribDescOper, "MemoDescOper"}};
  for (const auto& m : memos)
    if (!m.text->isEmpty() && !m.atrib->isEmpty() && m.text->contains(*m.atrib))
      return Fault(1, 1381, GetMsgVUD(1381), istDescOp, QString::fromLatin1(m.control));
  for (size_t i = 0; i < pv.pers.size(); ++i) {
    const TVecPers& p = pv.pers[i];
    int kind = 0;
    const QString cnp = p.Cnp.trimmed(), cui = p.Cui.trimmed();
    if (!cnp.isEmpty() && !IsValidCnp(cnp, true, kind))
      return Fault(1, 0, CnpErrMsg(kind), istPV, QStringLiteral("GridVecPV"), int(i), 4);
    if (!cui.isEmpty() && !IsValidCui(cui, true, kind))
      return Fault(1, 0, CuiErrMsg(kind).replace(QStringLiteral("..."), QStringLiteral("CUI")), istPV,
                   QStringLiteral("GridVecPV"), int(i), 5);
  }
  if (perRow) {
    const struct {
      const QString* path;
      const char* control;
    } files[] = {{&v.fileDovAchit, "EditFileDovAchit"}, {&v.fileCertifFisc, "EditFileCertifFisc"},
                 {&v.fileAlteActe, "EditFileAlteActe"}};
    for (const auto& f : files) {
      const QString p = f.path->trimmed();
      if (p.isEmpty()) continue;
      const QString full = resolveFile ? resolveFile(p) : p;
      if (full.isEmpty() || !QFileInfo::exists(full) || !QFileInfo(full).isFile())
        return Fault(1, 126, GetMsgVUD(126, full.isEmpty() ? p : full), istLucrare,
                     QString::fromLatin1(f.control));
    }
    const QString now = rowNrLucr ? rowNrLucr() : QString();
    if (now.isNull() || now != nrLucr) return Fault(1, 3025, GetMsgVUD(3025), -1, QString());
  }
  return {};
}

TInfoSuplFault TInfoSuplCtl::Verify() const {
  if (v.nrContrServ.trimmed().isEmpty())
    return Fault(2, 552, GetWarningVUD(552), istLucrare, QStringLiteral("EditNrContrServ"));
  if (v.termenZile.trimmed().isEmpty())
    return Fault(2, 547, GetWarningVUD(547), istLucrare, QStringLiteral("EditTermenZile"));
  const TInfoSuplLucr r = ReadAll();
  const QString caption = CodeText(ctOperType, operType, 0);
  if (operType == 9 && !r.InfoSuplRT.HasValue(operType))
    return Fault(2, 553, GetWarningVUD(553, caption), istRT, QStringLiteral("ComboTipProi"));
  if (ReadsUI1(operType) && !r.InfoSuplUI1.HasValue(operType))
    return Fault(2, 553, GetWarningVUD(553, caption), istUI, QStringLiteral("EditLocAmpl"));
  if (ReadsAct(operType) && r.ObiectAct.IsEmpty())
    return Fault(2, 558, GetWarningVUD(558), istAct, QStringLiteral("ListObiectAct"));
  return {};
}

QStringList TInfoSuplCtl::LostOnOk() const {
  QStringList out;
  const TInfoSuplLucr all = ReadAll();
  const uint8_t t = operType;
  // The registration object of another type is not shown; it goes all the same.
  if (!ReadsObiectInscr(t) && (!all.ObiectInscr.IsEmpty() || !FIni.ObiectInscr.IsEmpty())) out << QString::fromUtf8("Obiectul înscrierii");
  if (!ReadsPV(t) && !all.InfoSuplPV.IsEmpty()) out << QString::fromUtf8("Proces verbal vecinătate");
  if (!ReadsAct(t) && !all.ObiectAct.IsEmpty()) out << QString::fromUtf8("Actualizare");
  if (!ReadsUI1(t) && !all.InfoSuplUI1.IsEmpty()) out << QString::fromUtf8("Operaţiuni cu UI");
  if (!ReadsRT(t) && !all.InfoSuplRT.IsEmpty()) out << QString::fromUtf8("Recepţie tehnică");
  if (!ReadsRectif(t) && !all.MotivRepozImob.isEmpty()) out << QString::fromUtf8("Rectificare");
  if (ReadsPV(t))
    for (const QString& s : pv.Unresolved()) out << QString::fromUtf8("Latura ") + s;
  return out;
}

QString TInfoSuplCtl::SideLength(int side) const {
  if (side < 0 || side >= int(pv.sides.size())) return {};
  return GetSideLength(pv.sides[side].from, pv.sides[side].to, points, nrZecDist);
}

}  // namespace plovit::cadastre
