#include "GenCMDdapt.h"

#include <cmath>

#include "DdaptDB.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

namespace {

constexpr double kIdentEps = 0.0001;
const QChar kIdentSep = u'\u2022';

// ";"-separated items trimmed, without empty items or repeats.
QString NormItems(const QString& text) {
  QStringList out;
  for (const QString& raw : text.split(u';')) {
    const QString t = raw.trimmed();
    if (!t.isEmpty() && !out.contains(t)) out << t;
  }
  return out.join(u';');
}

void Line(TCMReport* r, const QString& text, bool child, int row) {
  if (r) CMReportAdd(*r, text, child, false, -1, row);
}

}  // namespace

bool TCMDdaptSource::FindParc(QString& nrCad, QString& tarla, QString& parc, QString& titlu, double supMin,
                              double supMax, TInfoParcList* found, QString& why) {
  if (!FDB.FindParc(nrCad, tarla, parc, titlu, supMin, supMax, false, true, true, SepPrenume, found)) {
    why = FDB.LastError();
    return false;
  }
  return true;
}

QString CMNormFindText(const QString& text) { return ReplaceChars2(text, u',', u' ', u';'); }

TCMIdentResult RowParcelIdentificationCM(const TWorkRowStore& rows, int row, TCMParcSource& src,
                                         const TCMIdentOpts& o, const TCMParcChooser& choose, TCMReport* report) {
  TCMIdentResult res;
  const bool lock = o.forImport && o.lockDesc;
  double sup = StrToRealOr0(rows.Cell(wcSupActe, row));
  if (std::fabs(sup) < kIdentEps) {
    sup = StrToRealOr0(rows.Cell(wcSupMas, row));
    res.hasSupActe = false;
  } else {
    res.hasSupActe = true;
  }
  const QString desc = rows.Cell(wcImobil, row);
  const QString rowTarla = CMNormFindText(rows.Cell(wcTarla, row)), rowParc = CMNormFindText(rows.Cell(wcParcela, row)),
                rowTitlu = CMNormFindText(rows.Cell(wcNrTitlu, row));
  if (desc.isEmpty() && rowTarla.isEmpty() && rowParc.isEmpty() && rowTitlu.isEmpty()) {
    res.skipped = true;
    return res;
  }
  if (!desc.isEmpty() && !lock) {
    TImobile im;
    if (im.LoadFromCsvString(desc, u',') && im.Count() > 0 && im.GetImobil(0)) {
      const TImobil* first = im.GetImobil(0);
      res.nrCad = first->FNrCad;
      if (const TParcela* land = first->GetParcelaTeren())
        for (int i = 0; i < land->SubParceleList.Count(); ++i) {
          const TSubParcela s = land->SubParceleList.GetSubParcela(i);
          res.subList << s;
          if (s.Smas > kIdentEps) res.hasSubArea = true;
        }
    }
  }
  if (res.subList.isEmpty()) {
    TSubParcela s;
    s.SetTitluProp(rows.Cell(wcNrTitlu, row));
    if (!lock) {
      s.SetNrTarla(rows.Cell(wcTarla, row));
      s.SetNrParcela(rows.Cell(wcParcela, row));
      s.Smas = sup;
    }
    res.subList << s;
  }
  res.titles.SetAcceptDblTitlu(false);
  const bool manySubs = res.subList.size() > 1;
  const double p = o.procIntvSup;
  for (int si = 0; si < res.subList.size(); ++si) {
    const TSubParcela& s = res.subList[si];
    QString t = NormItems(CMNormFindText(s.FNrTarla)), pc = NormItems(CMNormFindText(s.FNrParcela)),
            ti = NormItems(CMNormFindText(s.FTitluProp)), cad = NormItems(CMNormFindText(res.nrCad));
    bool several = (t + pc + ti).contains(u';');
    double supMax = s.Smas * (100 + p) / 100;
    double supMin = several ? 0 : s.Smas * (100 - p) / 100;
    if (lock) supMin = supMax = 0, several = false;
    res.intervals << qMakePair(supMin, supMax);
    TInfoParcList found;
    if (!cad.isEmpty() || !t.isEmpty() || !pc.isEmpty() || !ti.isEmpty()) {
      if (!src.FindParc(cad, t, pc, ti, supMin, supMax, &found, res.why)) {
        res.failed = true;
        return res;
      }
    }
    res.nrCad = cad;
    QString count = QString::number(found.Count());
    if (!o.forImport && manySubs) count += QStringLiteral("/%1").arg(res.subList.size());
    Line(report,
         QStringLiteral("Rândul: %1, Număr lucrare: %2, număr parcele identificate în baza de date: %3")
             .arg(row)
             .arg(rows.Cell(wcIdTeren, row), count),
         false, row);
    bool ask = found.Count() >= 2 && !lock;
    if (several && found.Count() == 1) ask = true;
    if (several && found.Count() > 1 && std::fabs(found.SupTot() - supMax) < kIdentEps) {
      res.titles.AddFrom(&found);
      found.MakeOneItem();
      ask = false;
    } else if (!ask) {
      res.titles.AddFrom(&found);
    }
    const QString criteria = GetTextFindCriteria(cad, t, pc, ti, supMin, supMax, QStringLiteral("mp"), NrZecSup);
    auto placeholder = [&] {
      if (!manySubs) return;
      TInfoParc ph;
      ph.Clear();
      ph.NrCad = res.nrCad;
      ph.NrTarla = s.FNrTarla;
      ph.NrParc = s.FNrParcela;
      ph.NrTitlu = s.FTitluProp;
      ph.Sup = s.Smas;
      ph.CategFol = s.CategFol;
      res.accepted.Add(ph);
    };
    if (found.Count() == 0) {
      if (o.forImport && o.showNotFound && *o.showNotFound && o.notFound) {
        bool applyAll = false;
        const bool goOn = o.notFound(row, GetAttentionVUD(910, QString::number(row), criteria), applyAll);
        *o.showNotFound = !applyAll;
        if (!goOn) {
          res.stop = true;
          return res;
        }
      }
      placeholder();
      continue;
    }
    if (o.forImport && o.identified) ++*o.identified;
    if (!ask) {
      res.accepted.AddFrom(&found);
      res.anyAccepted = true;
      continue;
    }
    TCMParcAsk a;
    a.row = row;
    a.text = QStringLiteral("Pentru imobilul de pe randul %1 au fost identificate %2 parcele ce au ca date de căutare "
                            "următoarele informaţii: \n%3")
                 .arg(row)
                 .arg(found.Count())
                 .arg(criteria);
    found.SaveToCsvInfoList(kIdentSep, QStringLiteral(", "), o.sortOwners, &a.lines);
    a.columns = {QStringLiteral("Nr. cad."), QStringLiteral("Categ.fol."), QStringLiteral("Tarla"),
                 QStringLiteral("Parcela"), QStringLiteral("Nr. titlu"), QStringLiteral("Suprafaţa (mp)"),
                 QStringLiteral("Titulari")};
    a.showOtherSetting = o.forImport;
    a.otherSettingEnabled = res.hasSupActe || res.hasSubArea;
    a.otherSetting = o.stopChgSup && *o.stopChgSup;
    const TCMParcChoice c = choose ? choose(a) : TCMParcChoice{};
    if (c.answer == cpaAbort) {
      res.stop = true;
      return res;
    }
    TInfoParcList chosen;
    chosen.SetAcceptDblTitlu(true);
    if (c.answer == cpaSelect)
      for (int i = 0; i < found.Count(); ++i)
        if (c.ticked.value(i)) chosen.Add(found.GetInfoParc(i));
    if (chosen.Count() == 0) {
      Line(report, QStringLiteral("- parcelă neselectată pentru acest imobil"), true, row);
      placeholder();
      continue;
    }
    res.titles.AddFrom(&chosen);
    if (o.forImport) {
      if (o.stopChgSup && a.showOtherSetting && a.otherSettingEnabled) *o.stopChgSup = c.otherSetting;
      const bool takeArea = !((res.hasSupActe || res.hasSubArea) && o.stopChgSup && *o.stopChgSup);
      // Every chosen parcel, a single one too (the list routine leaves a
      // one-item list alone, and the import would then take the database's
      // area the user asked to keep).
      for (int i = 0; i < chosen.Count(); ++i) {
        TInfoParc ip = chosen.GetInfoParc(i);
        ip.ChgSup = takeArea;
        chosen.SetInfoParc(i, ip);
      }
      if (!takeArea) res.allTakeArea = false;
    }
    Line(report,
         chosen.Count() == 1 ? QStringLiteral("- o parcelă selectată")
                             : QStringLiteral("- ") + IntToWordsRo(chosen.Count(), false, false) +
                                   QStringLiteral(" parcele selectate"),
         true, row);
    if (chosen.HasSameCategFolDestTeren()) chosen.MakeOneItem();
    res.accepted.AddFrom(&chosen);
    res.anyAccepted = true;
  }
  return res;
}

}  // namespace plovit::cadastre::gui
