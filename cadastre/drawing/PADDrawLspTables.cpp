// TPADDrawLsp: the table definitions of the annex and their first pass,
// which measures each table in the CAD without drawing it: the two
// identification tables, the situation tables of a merge or split, the land
// and building tables.
#include "PADDrawLsp.h"

#include "FctStr.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LispText.h"
#include "Parcela.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

QString PadRemark(const QString& stored);

namespace {

QString TabNum(double v) { return QString::number(v, 'f', 9); }

QString TabStrList(const QStringList& items) {
  QString s = QStringLiteral("(list");
  for (const QString& t : items) s += u' ' + LispString(t);
  return s + u')';
}

QString TabList(const QStringList& items) { return QStringLiteral("(list ") + items.join(u' ') + u')'; }

QString TabCapFactor(const QString& caption, double w) {
  const QStringList lines = caption.split(u'\n');
  QStringList f;
  for (const QString& l : lines)
    f << QStringLiteral("(GetFactWidthText ") + LispString(l) + QStringLiteral(" Htxt FontTabPAD (- ") + TabNum(w) +
             QStringLiteral(" SpHcap2))");
  return f.size() > 1 ? QStringLiteral("(min ") + f.join(u' ') + u')' : f.value(0);
}

QString TabTwoLines(const QString& t) {
  const int b = t.indexOf(u' ');
  return b < 0 ? t : t.left(b) + u'\n' + t.mid(b + 1);
}

QString TabThreeLines(const QString& t) {
  const int b = t.indexOf(u' '), e = t.lastIndexOf(u' ');
  if (b < 0 || e == b) return TabTwoLines(t);
  return t.left(b) + u'\n' + t.mid(b + 1, e - b - 1) + u'\n' + t.mid(e + 1);
}

QString TabAfterSecondWord(const QString& t) {
  const int b = t.indexOf(u' ');
  const int c = b < 0 ? -1 : t.indexOf(u' ', b + 1);
  return c < 0 ? t : t.left(c) + u'\n' + t.mid(c + 1);
}

// The rows of one property's land in a table: its sub-parcels.
struct TabSideRows {
  QList<QStringList> rows;  // four cells each
  TIntegerArray spansNr, spansMent;  // merges from each row (1 = none)
  double total = 0;
};

}  // namespace

// The remark cell of a property: merged over its rows (the lot text of a
// merge or split, or the one remark), else one per row.
bool PadMergedRemark(const cadastre::TImobil& im, bool MergeMent, bool MergeSplit, QString& text) {
  const cadastre::TParcela* land = im.HasTeren() ? im.GetParcelaTeren() : nullptr;
  const int n = land ? land->SubParceleList.Count() : 0;
  if (n < 2) return false;
  if (MergeSplit && !im.FNrLot.isEmpty()) {
    text = QStringLiteral("Lotul nr. ") + im.FNrLot;
    return true;
  }
  if (MergeMent && land->SubParceleList.GetCountMentParc() == 1) {
    text = PadRemark(land->SubParceleList.FirstMentiuni());
    return true;
  }
  return false;
}

QString PadRowRemark(const cadastre::TImobil& im, const cadastre::TSubParcela& sp, bool MergeSplit) {
  if (MergeSplit && !im.FNrLot.isEmpty()) return QStringLiteral("Lotul nr. ") + im.FNrLot;
  return PadRemark(sp.FMentiuni);
}

void TPADDrawLsp::WriteIdentTables(double Wtab, bool Portrait, const QString& NrCad, const QString& NrCF,
                                   const QString& Smas, const QString& Adresa, const QString& UAT) {
  documents::TLspContainer& w = *FLspContainer;
  const double K = Portrait ? 10 : 0;
  const int oper = FImobile ? FImobile->FOperType : -1;
  const double c1 = (oper == 2 && !NrCad.isEmpty() && Portrait) ? 32 : 22;
  const double c2 = Wtab / 2 - c1 - K, c3 = Wtab / 2 + K;
  w.WriteLnText(QStringLiteral("(setq LstWcol_T1 (list ") + TabNum(c1) + u' ' + TabNum(c2) + u' ' + TabNum(c3) +
                QStringLiteral("))"));
  w.WriteLnText(QStringLiteral("(setq TxtNrCad ") + LispString(Txt(tptTxtNrCad)) + QStringLiteral(" TxtSupMasImob ") +
                LispString(Txt(tptTxtSupMasImob)) + QStringLiteral(" TxtAdrImob ") + LispString(Txt(tptTxtAdrImob)) + u')');
  w.WriteLnText(QStringLiteral("(if (< (GetFactWidthText TxtSupMasImob Htxt FontTabPAD (- ") + TabNum(c2) +
                QStringLiteral(" SpHcap2)) 0.8) (setq TxtSupMasImob ") + LispString(Txt(tptTxtSupMasImobScurt)) +
                QStringLiteral("))"));
  w.WriteLnText(QStringLiteral("(setq LstWtxtCap_T1 (list (GetFactWidthText TxtNrCad Htxt FontTabPAD (- ") + TabNum(c1) +
                QStringLiteral(" SpHcap2)) (GetFactWidthText TxtSupMasImob Htxt FontTabPAD (- ") + TabNum(c2) +
                QStringLiteral(" SpHcap2)) (GetFactWidthText TxtAdrImob Htxt FontTabPAD (- ") + TabNum(c3) +
                QStringLiteral(" SpHcap2))))"));
  w.WriteLnText(QStringLiteral("(setq LstTxtCap_T1 (list TxtNrCad TxtSupMasImob TxtAdrImob))"));
  w.WriteLnText(QStringLiteral("(setq LstTxtData_T1 ") + TabStrList({NrCad, Smas, Adresa}) + u')');
  const int a1 = (NrCad.size() > 5 || (oper != 0 && oper != 12)) ? 1 : 0;
  w.WriteLnText(QStringLiteral("(setq LstAlCapH_T1 (list 5 5 5) LstAlDataH_T1 (list %1 1 1) AlV (- 3 AlTxtDataV)"
                               " LstAlDataV_T1 (list AlV AlV AlV))")
                    .arg(a1));
  const auto fit = [](const QString& var, const QString& text, double col) {
    return QStringLiteral("(setq ") + var + QStringLiteral(" (GetFactWidthText ") + LispString(text) +
           QStringLiteral(" Htxt FontTabPAD (- ") + TabNum(col) + QStringLiteral(" SpH2)))");
  };
  if (NrCad.isEmpty()) w.WriteLnText(QStringLiteral("(setq W1 1.0)"));
  else w.WriteLnText(fit(QStringLiteral("W1"), NrCad, c1)), w.WriteLnText(QStringLiteral("(setq W1 (max W1 FactMinText))"));
  w.WriteLnText(fit(QStringLiteral("W2"), Smas, c2));
  w.WriteLnText(QStringLiteral("(setq W2 (max W2 FactMinText))"));
  if (Adresa.isEmpty()) {
    w.WriteLnText(QStringLiteral("(setq W3 1.0)"));
  } else {
    // An address that does not fit even at the narrowest factor wraps at
    // full width.
    w.WriteLnText(fit(QStringLiteral("W3"), Adresa, c3));
    w.WriteLnText(QStringLiteral("(setq W3 (max W3 FactMinText) Ltxt (GetLngTxt ") + LispString(Adresa) +
                  QStringLiteral(" Htxt W3 FontTabPAD))"));
    w.WriteLnText(QStringLiteral("(if (> Ltxt (- ") + TabNum(c3) + QStringLiteral(" SpH2)) (setq W3 1.0))"));
  }
  w.WriteLnText(QStringLiteral("(setq LstWtxtData_T1 (list W1 W2 W3) LstWrapColData_T1 (list T nil T))"));
  const QString t1 = QStringLiteral(
      "(setq LstRslt_T1 (DesTabelFromLst pt0 mmpl Htxt FontTabPAD FontTabPAD nil 0.0 SpV_C SpH SpHcap GrTab GrCel GrCel GrCel"
      " nil nil (list HrowCadCF HrowCadCF) LstWcol_T1 LstWtxtCap_T1 LstWtxtData_T1 LstWrapColData_T1 nil LstAlCapH_T1"
      " LstAlDataH_T1 nil LstAlDataV_T1 1 \"\" \"\" \"\" \"\" LstTxtCap_T1 (list LstTxtData_T1) UseDraw))");
  w.WriteLnText(t1);
  // The table's height: the third item of the result (the fourth is its width).
  w.WriteLnText(QStringLiteral("(setq Htab_T1 (caddr LstRslt_T1))"));

  const double d1 = Wtab / 2 - K, d2 = Wtab / 2 + K;
  w.WriteLnText(QStringLiteral("(setq LstWcol_T2 (list ") + TabNum(d1) + u' ' + TabNum(d2) + QStringLiteral("))"));
  w.WriteLnText(QStringLiteral("(setq TxtNrCF ") + LispString(Txt(tptTxtNrCF)) + QStringLiteral(" TxtUAT ") +
                LispString(Txt(tptTxtUAT)) + u')');
  w.WriteLnText(QStringLiteral("(setq LstWtxtCap_T2 (list (GetFactWidthText TxtNrCF Htxt FontTabPAD (- ") + TabNum(d1) +
                QStringLiteral(" SpHcap2)) (GetFactWidthText TxtUAT Htxt FontTabPAD (- ") + TabNum(d2) +
                QStringLiteral(" SpHcap2))))"));
  w.WriteLnText(QStringLiteral("(setq LstTxtCap_T2 (list TxtNrCF TxtUAT) LstTxtData_T2 ") + TabStrList({NrCF, UAT}) + u')');
  w.WriteLnText(QStringLiteral("(setq LstAlCapH_T2 (list 5 5) LstAlDataH_T2 (list 1 1) LstAlDataV_T2 (list AlV AlV))"));
  if (NrCF.isEmpty()) w.WriteLnText(QStringLiteral("(setq W1 1.0)"));
  else w.WriteLnText(fit(QStringLiteral("W1"), NrCF, d1)), w.WriteLnText(QStringLiteral("(setq W1 (max W1 FactMinText))"));
  w.WriteLnText(fit(QStringLiteral("W2"), UAT, d2));
  w.WriteLnText(QStringLiteral("(setq LstWtxtData_T2 (list W1 W2) LstWrapColData_T2 (list T nil))"));
  QString t2 = t1;
  t2.replace(QStringLiteral("_T1"), QStringLiteral("_T2"));
  w.WriteLnText(t2);
  w.WriteLnText(QStringLiteral("(setq Htab_T2 (caddr LstRslt_T2))"));
  FTableStatements << t1 << t2;
}

namespace {

// One side of the situation tables: the properties of one kind.
TabSideRows SituationSide(const cadastre::TImobile& imobile, uint8_t kind, const TPADDrawArgs& a) {
  TabSideRows s;
  for (int i = 0; i < imobile.Count(); ++i) {
    const cadastre::TImobil* im = imobile.GetImobil(i);
    if (!im || im->FImobilType != kind || !im->HasTeren()) continue;
    const cadastre::TParcela* land = im->GetParcelaTeren();
    const int n = land->SubParceleList.Count();
    if (n == 0) continue;
    QString merged;
    const bool mrg = PadMergedRemark(*im, a.MergeMent, true, merged);
    for (int j = 0; j < n; ++j) {
      const cadastre::TSubParcela sp = land->SubParceleList.GetSubParcela(j);
      s.rows << QStringList{j == 0 ? im->FNrCad : QString(), RealToStrFix(sp.Smas, a.NrZecSup), sp.CategFol,
                            mrg ? (j == 0 ? merged : QString()) : PadRowRemark(*im, sp, true)};
      s.spansNr << (j == 0 ? n : 1);
      s.spansMent << (mrg && j == 0 ? n : 1);
      s.total += sp.Smas;
    }
  }
  return s;
}

}  // namespace

void TPADDrawLsp::WritePropTables(double Wtab, bool Portrait, const TPADDrawArgs& a) {
  if (IsMergeSplit())
    WriteSituationTables(Wtab, Portrait, a);
  else
    WriteLandRefTables(Wtab, a);
}

// A merge or split: the properties before and after, side by side on a
// portrait sheet, one table each on a landscape one.
void TPADDrawLsp::WriteSituationTables(double Wtab, bool Portrait, const TPADDrawArgs& a) {
  documents::TLspContainer& w = *FLspContainer;
  const QString alM = QString::number(static_cast<int>(a.AlTxtColMent));
  const TabSideRows sus = SituationSide(*FImobile, cadastre::kImobVechi, a),
                    jos = SituationSide(*FImobile, cadastre::kImobNou, a);
  const QString Ta = TabTwoLines(Txt(tptTxtNrCadScurt)), Tb = TabTwoLines(Txt(tptTxtSuprafata)),
                Tc = TabThreeLines(Txt(tptTxtCategFolos)), Td = TabTwoLines(Txt(tptTxtDescImob));
  const bool merge = FImobile->FOperType == 2;
  w.WriteLnText(QStringLiteral("(setq TitlTab_SA ") + LispString(Txt(tptTxtSitActual)) +
                QStringLiteral(" SubTitlTab_SA ") + LispString(Txt(merge ? tptTxtInainteAlip : tptTxtInainteDezlip)) +
                QStringLiteral(" TitlTab_SV ") + LispString(Txt(tptTxtSitViitor)) + QStringLiteral(" SubTitlTab_SV ") +
                LispString(Txt(merge ? tptTxtDupaAlip : tptTxtDupaDezlip)) + u')');
  const QString total = Txt(tptTxtTotal);
  const auto totalRow = [&](const TabSideRows& s) {
    return QStringList{total, RealToStrFix(s.total, a.NrZecSup), QStringLiteral("-"), QStringLiteral("-")};
  };
  const auto rowsLisp = [](const QList<QStringList>& rows) {
    QString s = QStringLiteral("(list");
    for (const QStringList& r : rows) s += u' ' + TabStrList(r);
    return s + u')';
  };
  const auto heights = [&](int n) {
    QStringList h{TabNum(FPropPAD[cadastre::ppHRubSituatii]), TabNum(FPropPAD[cadastre::ppHCapTabImobile])};
    for (int i = 0; i < n; ++i) h << QStringLiteral("HrowTab");
    return TabList(h);
  };
  if (Portrait) {
    const double wd = Wtab / 2 - 44;
    const QList<double> cols{14, 15, 15, wd, 14, 15, 15, wd};
    QStringList wc;
    for (const double c : cols) wc << TabNum(c);
    w.WriteLnText(QStringLiteral("(setq LstWcol_AV ") + TabList(wc) + u')');
    w.WriteLnText(QStringLiteral("(setq LstTxtCap_AV ") + TabStrList({Ta, Tb, Tc, Td, Ta, Tb, Tc, Td}) + u')');
    QStringList capF;
    for (int c = 0; c < 8; ++c) capF << TabCapFactor(QStringList{Ta, Tb, Tc, Td}[c % 4], cols[c]);
    w.WriteLnText(QStringLiteral("(setq LstWtxtCap_AV ") + TabList(capF) + u')');
    const int n = std::max(sus.rows.size(), jos.rows.size());
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
      rows << sus.rows.value(i, QStringList{{}, {}, {}, {}}) + jos.rows.value(i, QStringList{{}, {}, {}, {}});
    rows << totalRow(sus) + totalRow(jos);
    w.WriteLnText(QStringLiteral("(setq LstTxtData_AV ") + rowsLisp(rows) + u')');
    w.WriteLnText(QStringLiteral("(setq LstHrow_AV ") + heights(n + 1) + u')');
    w.AddMakeLstMrgCol(QStringLiteral("LstMrgCellCol_AV"), TIntegerArray{0, 3, 4, 7},
                       QList<TIntegerArray>{sus.spansNr, sus.spansMent, jos.spansNr, jos.spansMent});
    w.WriteLnText(QStringLiteral("(setq LstWtxtData_AV (list 1 1 1 MentWtxt 1 1 1 MentWtxt)"
                                 " LstWrapColData_AV (list nil nil nil T nil nil nil T))"));
    w.WriteLnText(QStringLiteral("(setq LstAlCapH_AV (list 5 5 5 5 5 5 5 5) LstAlDataH_AV (list 1 12 1 %1 1 12 1 %1)"
                                 " LstAlLastRowH_AV (list 1 12 1 1 1 12 1 1) LstAlDataV_AV (list AlV AlV AlV AlV AlV AlV AlV AlV))")
                      .arg(alM));
    const QString st = QStringLiteral(
        "(setq LstRslt_AV (DesTabelFromLst pt0 mmpl Htxt FontBoldPAD FontTabPAD nil 0.0 SpV_T SpH SpHcap GrTab GrCel GrCel"
        " GrCel nil LstMrgCellCol_AV LstHrow_AV LstWcol_AV LstWtxtCap_AV LstWtxtData_AV LstWrapColData_AV T LstAlCapH_AV"
        " LstAlDataH_AV LstAlLastRowH_AV LstAlDataV_AV 2 TitlTab_SA SubTitlTab_SA TitlTab_SV SubTitlTab_SV LstTxtCap_AV"
        " LstTxtData_AV UseDraw))");
    w.WriteLnText(st);
    w.WriteLnText(QStringLiteral("(setq Htab_AV (caddr LstRslt_AV))"));
    FTableStatements << st;
  } else {
    const QList<double> cols{22, 22, 22, Wtab - 66};
    QStringList wc;
    for (const double c : cols) wc << TabNum(c);
    w.WriteLnText(QStringLiteral("(setq LstWcol_AV ") + TabList(wc) + u')');
    w.WriteLnText(QStringLiteral("(setq LstTxtCap_AV ") + TabStrList({Ta, Tb, Tc, Td}) + u')');
    QStringList capF;
    for (int c = 0; c < 4; ++c) capF << TabCapFactor(QStringList{Ta, Tb, Tc, Td}[c], cols[c]);
    w.WriteLnText(QStringLiteral("(setq LstWtxtCap_AV ") + TabList(capF) + u')');
    w.WriteLnText(QStringLiteral("(setq LstWtxtData_AV (list 1 1 1 MentWtxt) LstWrapColData_AV (list nil nil nil T))"));
    w.WriteLnText(QStringLiteral("(setq LstAlCapH_AV (list 5 5 5 5) LstAlDataH_AV (list 1 12 1 %1)"
                                 " LstAlLastRowH_AV (list 1 12 1 1) LstAlDataV_AV (list AlV AlV AlV AlV))")
                      .arg(alM));
    for (const auto& [sfx, s] : {std::pair{QStringLiteral("SA"), &sus}, std::pair{QStringLiteral("SV"), &jos}}) {
      QList<QStringList> rows = s->rows;
      rows << totalRow(*s);
      w.WriteLnText(QStringLiteral("(setq LstTxtData_") + sfx + u' ' + rowsLisp(rows) + u')');
      w.WriteLnText(QStringLiteral("(setq LstHrow_") + sfx + u' ' + heights(rows.size()) + u')');
      w.AddMakeLstMrgCol(QStringLiteral("LstMrgCellCol_") + sfx, TIntegerArray{0, 3},
                         QList<TIntegerArray>{s->spansNr, s->spansMent});
      const QString title = sfx == QLatin1String("SA") ? QStringLiteral("TitlTab_SA SubTitlTab_SA")
                                                        : QStringLiteral("TitlTab_SV SubTitlTab_SV");
      const QString st =
          QStringLiteral("(setq LstRslt_%1 (DesTabelFromLst pt0 mmpl Htxt FontBoldPAD FontTabPAD nil 0.0 SpV_T SpH SpHcap"
                         " GrTab GrCel GrCel GrCel nil LstMrgCellCol_%1 LstHrow_%1 LstWcol_AV LstWtxtCap_AV LstWtxtData_AV"
                         " LstWrapColData_AV T LstAlCapH_AV LstAlDataH_AV LstAlLastRowH_AV LstAlDataV_AV 2 %2 \"\" \"\""
                         " LstTxtCap_AV LstTxtData_%1 UseDraw))")
              .arg(sfx, title);
      w.WriteLnText(st);
      w.WriteLnText(QStringLiteral("(setq Htab_%1 (caddr LstRslt_%1))").arg(sfx));
      FTableStatements << st;
    }
  }
}

// The land and the constructions of the main property, one table each.
void TPADDrawLsp::WriteLandRefTables(double Wtab, const TPADDrawArgs& a) {
  documents::TLspContainer& w = *FLspContainer;
  const QString alM = QString::number(static_cast<int>(a.AlTxtColMent));
  const cadastre::TImobil* main = MainImobil();
  if (!main) return;
  const cadastre::TParcela* land = main->HasTeren() ? main->GetParcelaTeren() : nullptr;
  const QList<double> cols{16, 22, 30, Wtab - 68};
  QStringList wc;
  for (const double c : cols) wc << TabNum(c);
  w.WriteLnText(QStringLiteral("(setq LstWcol_TC ") + TabList(wc) + u')');
  w.WriteLnText(QStringLiteral("(setq LstWtxtData_TC (list 1 1 1 MentWtxt) LstAlCapH_TC (list 5 5 5 5)"
                               " LstAlDataH_TC (list 1 1 12 %1) LstAlLastRowH_TC (list 1 1 12 1)"
                               " LstAlDataV_TC (list AlV AlV AlV AlV))")
                    .arg(alM));
  const QString total = Txt(tptTxtTotal);
  const auto table = [&](const QString& sfx, const QStringList& caps, const QList<QStringList>& rows, double sum,
                         int decimals, const QString& mergeCol, TTextePADType title) {
    QList<QStringList> all = rows;
    all << QStringList{total, QString(), RealToStrFix(sum, decimals), QStringLiteral("-")};
    w.WriteLnText(QStringLiteral("(setq TitlTab_") + sfx + u' ' + LispString(Txt(title)) + u')');
    w.WriteLnText(QStringLiteral("(setq LstTxtCap_") + sfx + u' ' + TabStrList(caps) + u')');
    QStringList capF;
    for (int c = 0; c < 4; ++c) capF << TabCapFactor(caps[c], cols[c]);
    w.WriteLnText(QStringLiteral("(setq LstWtxtCap_") + sfx + u' ' + TabList(capF) + u')');
    QString data = QStringLiteral("(list");
    for (const QStringList& r : all) data += u' ' + TabStrList(r);
    w.WriteLnText(QStringLiteral("(setq LstTxtData_") + sfx + u' ' + data + QStringLiteral("))"));
    QStringList h{TabNum(FPropPAD[cadastre::ppHRubDateRefTC]), TabNum(FPropPAD[cadastre::ppHCapTabDateTC])};
    for (int i = 0; i < all.size(); ++i) h << QStringLiteral("HrowTab");
    w.WriteLnText(QStringLiteral("(setq LstHrow_") + sfx + u' ' + TabList(h) + u')');
    w.WriteLnText(QStringLiteral("(setq LstMrgCellRow_%1 (list (list %2 0 1)))").arg(sfx).arg(all.size()));
    w.WriteLnText(QStringLiteral("(setq LstWrapColData_") + sfx + QStringLiteral(" (list nil nil nil T))"));
    const QString st =
        QStringLiteral("(setq LstRslt_%1 (DesTabelFromLst pt0 mmpl Htxt FontBoldPAD FontTabPAD nil 0.0 SpV_T SpH SpHcap GrTab"
                       " GrCel GrCel GrCel LstMrgCellRow_%1 %2 LstHrow_%1 LstWcol_TC LstWtxtCap_%1 LstWtxtData_TC"
                       " LstWrapColData_%1 T LstAlCapH_TC LstAlDataH_TC LstAlLastRowH_TC LstAlDataV_TC 1 TitlTab_%1 \"\" \"\""
                       " \"\" LstTxtCap_%1 LstTxtData_%1 UseDraw))")
            .arg(sfx, mergeCol);
    w.WriteLnText(st);
    w.WriteLnText(QStringLiteral("(setq Htab_%1 (caddr LstRslt_%1))").arg(sfx));
    FTableStatements << st;
  };
  if (land && land->SubParceleList.Count() > 0) {
    const int n = land->SubParceleList.Count();
    QString merged;
    const bool mrg = PadMergedRemark(*main, a.MergeMent, false, merged);
    QList<QStringList> rows;
    TIntegerArray spans;
    double sum = 0;
    for (int j = 0; j < n; ++j) {
      const cadastre::TSubParcela sp = land->SubParceleList.GetSubParcela(j);
      rows << QStringList{sp.Nr, sp.CategFol, RealToStrFix(sp.Smas, a.NrZecSup),
                          mrg ? (j == 0 ? merged : QString()) : PadRemark(sp.FMentiuni)};
      spans << (mrg && j == 0 ? n : 1);
      sum += sp.Smas;
    }
    w.AddMakeLstMrgCol(QStringLiteral("LstMrgCellCol_T"), 3, spans);
    table(QStringLiteral("T"),
          {TabTwoLines(Txt(tptTxtNrParcela)), TabTwoLines(Txt(tptTxtCategFolos)), TabTwoLines(Txt(tptTxtSuprafata)),
           Txt(tptTxtMentiuni)},
          rows, sum, a.NrZecSup, QStringLiteral("LstMrgCellCol_T"), tptTxtDateRefTeren);
  }
  if (main->Parcele.CountConstr() > 0) {
    QList<QStringList> rows;
    double sum = 0;
    for (int j = 0; j < main->Parcele.Count(); ++j) {
      const cadastre::TParcela* p = main->Parcele.GetParcela(j);
      if (!p || p->IsTeren()) continue;
      rows << QStringList{p->Nume(), p->ConstrInfo().CodGrupDest, RealToStrFix(p->Area(), cadastre::NrZecSupConstr),
                          PadRemark(p->ConstrInfo().FMentiuni)};
      sum += p->Area();
    }
    table(QStringLiteral("C"),
          {Txt(tptTxtCodConstr), Txt(tptTxtDestConstr), TabAfterSecondWord(Txt(tptTxtSuprafConstrLaSol)),
           Txt(tptTxtMentiuni)},
          rows, sum, cadastre::NrZecSupConstr, QStringLiteral("nil"), tptTxtDateRefConstr);
  }
}

}  // namespace plovit::cadastre
