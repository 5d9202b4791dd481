#include "RegCadAnx2.h"

#include <QCollator>
#include <QLocale>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

#include "CodesVUD.h"
#include "Contested.h"
#include "ConvVal.h"
#include "Deed.h"
#include "DeedList.h"
#include "DeedTypes.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisaDateImob.h"
#include "MsgSink.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "PersonList.h"
#include "QuotaVUD.h"
#include "SignInfoVUD.h"
#include "RegistrationList.h"
#include "SavePdf.h"
#include "SignPdfObj.h"
#include "TextNormVUD.h"
#include "SheetFontWidth.h"
#include "VarMSO.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

using namespace plovit::cadastre;

namespace {

// One pixel at 96 dots per inch, in mm; 2 points in mm.
constexpr double kRegAnx2PixelMm = 0.2645833333333333;
constexpr double kRegAnx2TwoPtMm = 0.7055555555555555;
// Table 1 is measured at a fixed resolution, never the screen's.
constexpr double kRegAnx2MeasureDpi = 96;

QStringList RegAnx2OptList(const QStringList& cells) {
  QStringList r;
  r.reserve(cells.size());
  for (const QString& c : cells) r.append(regcad::OptText(c));
  return r;
}

QString RegAnx2Code(TCodeTable table, int value) {
  if (value < 0 || value >= CodeTableSize(table)) return {};
  return CodeText(table, value, 0);
}

const TOptSectCad& RegAnx2Opt(const TFileDocCad& work) {
  return const_cast<TFileDocCad&>(work).OptSectCad();
}

QString RegAnx2JoinFooter(const QString& a, const QString& b) {
  if (b.isEmpty()) return a;
  if (a.isEmpty()) return b;
  return a + QStringLiteral("\t\t\t") + b;
}


// Table 1: the description of the land and its buildings.
void RegAnx2Table1(TRegCadAnx2& reg, const TFileDocCad& work, const TImobil& imob, bool addCategFol,
                   bool addTarPar, bool addExtrav, bool addIntrav) {
  TOptSectCad& opt = const_cast<TFileDocCad&>(work).OptSectCad();
  const TCfgTab& L = opt.CfgTab1Anx2();
  documents::TRtfWriter& w = reg.Writer;
  const TExtendedArray widths = regcad::ScaledWidths(work, L);
  regcad::TableHead(w, work, L, regcad::tkTab1, widths);
  if (imob.Parcele.Count() < 1) {
    regcad::EmptyRow(w, L);
    regcad::TableEnd(w);
    return;
  }
  const int nCol = std::max<int>(L.NrCol, 17);
  QStringList cells;
  for (int i = 0; i < nCol; ++i) cells.append(QString());
  const QString descr = imob.GetTextDescr(cadastre::SepEnum, QString(),
                                          {.AddCategFol = addCategFol,
                                           .AddTarPar = addTarPar,
                                           .AddExtrav = addExtrav,
                                           .AddIntrav = addIntrav,
                                           .UseShortLoc = true,
                                           .AddLoc = true,
                                           .AddUat = true,
                                           .AddJud = true});
  const auto fillImob = [&] {
    cells[0] = regcad::Esc(imob.FIdTeren);
    cells[1] = regcad::Esc(descr);
    const bool ie = opt.WriteIEtoCfCad && !imob.FNrIE.isEmpty();
    cells[2] = regcad::Esc(ie ? imob.FNrIE : imob.FNrCad);
    cells[3] = regcad::Esc(ie ? imob.FNrIE : imob.FNrCF);
    cells[4] = SupToStrNotZero(imob.GetSmasTeren(), true);
  };
  fillImob();
  const int n1 = imob.GetCountSubparceleTeren();
  const int n2 = imob.Parcele.CountConstr();
  const int rows = std::max(n1, n2);
  std::vector<bool> mergedCols;
  if (rows == 1) {
    mergedCols.assign(1, false);
  } else if (n1 > 1 && n2 > 1) {
    mergedCols.assign(5, true);
  } else if (n1 > 1) {
    mergedCols.assign(17, false);
    for (int i = 0; i <= 4; ++i) mergedCols[i] = true;
    for (int i = 11; i <= 16; ++i) mergedCols[i] = true;
  } else if (n1 == 1 && n2 > 1) {
    mergedCols.assign(17, true);
    for (int i = 11; i <= 16; ++i) mergedCols[i] = false;
  }
  double hmmRow = 0;
  if (rows > 1) {
    const TFontProp& ft = opt.FontAnx[2];
    int lines = 0;
    const double colW = widths.size() > 1 ? widths[1] : 0;
    const int align = L.Align.size() > 1 ? int(L.Align[1]) : int(taCenter);
    const double e = documents::CellTextHeight(ft.Name, ft.Size, ft.IsBold, ft.IsItalic, align, descr,
                                            w.GetTextHeightMM(documents::rftTable), colW, opt.SpLinTxtTab, lines,
                                            kRegAnx2MeasureDpi);
    if (lines >= 2) hmmRow = (e - (rows - 1) * kRegAnx2PixelMm) / rows;
  }
  std::vector<bool> mergedFirst = mergedCols;
  TParcela* teren = imob.GetParcelaTeren();
  int j = 0, k = 0;
  for (int i = 1; i <= rows; ++i) {
    if (teren && j < teren->SubParceleList.Count()) {
      const TSubParcela sp = teren->GetSubParcela(j);
      static const char16_t* kDest[] = {u"E", u"I", u"M"};
      cells[5] = (sp.DestTerenType >= 0 && sp.DestTerenType <= 2) ? QString::fromUtf16(kDest[sp.DestTerenType])
                                                                 : QString();
      cells[6] = regcad::Esc(sp.NrTopo);
      cells[7] = regcad::Esc(sp.FNrTarla);
      cells[8] = regcad::Esc(sp.FNrParcela);
      cells[9] = regcad::Esc(sp.CategFol);
      cells[10] = SupToStr(sp.Smas);
      ++j;
    }
    if (k < n2) {
      if (const TParcela* c = imob.Parcele.GetParcelaConstr(k)) {
        cells[11] = regcad::Esc(imob.FIdTeren + u'-' + c->Nume());
        cells[12] = regcad::Esc(c->ConstrInfo().CodGrupDest);
        cells[13] = RealToStrDec(c->Area(), NrZecSupConstr);
        cells[14] = c->ConstrInfo().HasNrNiv && c->ConstrInfo().NrNiv > 0 ? QString::number(c->ConstrInfo().NrNiv)
                                                                      : QString();
        cells[15] = regcad::Esc(c->ConstrInfo().NrCfVeche);
        cells[16] = c->ConstrInfo().AreActe ? QStringLiteral("DA") : QStringLiteral("NU");
      }
      ++k;
    }
    regcad::MergedRow(w, L, widths, i == rows, mergedFirst, mergedCols, hmmRow,
                      regcad::FitRow(reg, L, QStringLiteral("CfgTab1Anx2"), cells));
    std::fill(mergedFirst.begin(), mergedFirst.end(), false);
    for (QString& c : cells) c.clear();
  }
  regcad::TableEnd(w);
}

// Table 4-5: notations of parts II and III, contestations, the enclosure and
// the immovable's observations.
void RegAnx2Table45(TRegCadAnx2& reg, const TFileDocCad& work, const TImobil& imob, const TDeedList& deeds,
                    const TRegistrationList& regs, const TContestedList& contested) {
  TOptSectCad& opt = const_cast<TFileDocCad&>(work).OptSectCad();
  const TCfgTab& L = opt.CfgTab45Anx2();
  documents::TRtfWriter& w = reg.Writer;
  const TExtendedArray widths = regcad::ScaledWidths(work, L);
  regcad::TableHead(w, work, L, regcad::tkNotes, widths);
  const int nCol = std::max<int>(L.NrCol, 3);
  std::vector<QStringList> rows;
  const int n = std::max(regs.Count(), contested.Count());
  for (int i = 0; i < n; ++i) {
    QStringList s;
    if (i < regs.Count()) {
      const TRegistration R = regs.GetRegistration(i);
      if (!R.IsInPossession() && (R.HasRightsPart2({kRegNotare}, {}) || R.HasRightsPart3({kRegNotare}, {}))) {
        TDeed deed;
        const int di = deeds.FindDeedReg(R.RefDeedIndex, R.RefDeedChkSum);
        if (di >= 0) deed = deeds.GetDeed(di);
        s = QStringList{regcad::Esc(CleanMultilineText(R.Notes)), regcad::DeedKind(deed), regcad::DeedNrData(deed),
                        regcad::Esc(deed.Authority), regcad::Esc(R.GetIdEntAssoc(imob.FIdTeren)), QString()};
      }
    }
    if (i < contested.Count()) {
      const TContested C = contested.GetContested(i);
      if (!C.LstRefParc.isEmpty()) {
        if (s.isEmpty()) s = QStringList(6, QString());
        s.append(regcad::Esc(C.GetText(false, true)));
        if (!C.Notes.isEmpty()) s.append(regcad::Esc(CleanMultilineText(C.Notes)));
      }
    }
    if (!s.isEmpty()) rows.push_back(s);
  }
  const QString enclosure = regcad::Esc(RegAnx2Code(ctEnclosed, imob.FImobNeimprej));
  const QString obs = regcad::Esc(CleanMultilineText(imob.FObservatii));
  const bool hasImobNotes = !enclosure.isEmpty() || !obs.isEmpty();
  if (rows.empty()) rows.push_back(QStringList(nCol, QString()));
  // The enclosure and observations go into the first row when its last
  // columns are free, else into a row of their own.
  QStringList& first = rows.front();
  while (first.size() < nCol) first.append(QString());
  if (first[nCol - 1].isEmpty() && first[nCol - 3].isEmpty()) {
    first[nCol - 3] = enclosure;
    first[nCol - 1] = obs;
  } else if (hasImobNotes) {
    QStringList own(nCol, QString());
    own[nCol - 3] = enclosure;
    own[nCol - 1] = obs;
    rows.push_back(own);
  }
  const documents::TAlignArray al = regcad::Aligns(L.Align);
  for (QStringList& r : rows)
    while (r.size() < L.NrCol) r.append(QString());  // a short row of this table is padded as a rule
  for (size_t p = 0; p < rows.size(); ++p)
    w.AddRowTabel(p + 1 == rows.size(), 0, 0, al, regcad::FitRow(reg, L, QStringLiteral("CfgTab45Anx2"), rows[p]));
  w.AddFinalTabel(false);
}

}  // namespace

namespace regcad {

QString Esc(const QString& text) { return EscapeRtfText(text, rbBlank); }

QString DeedKind(const TDeed& deed) {
  const int base = deed.GetBaseDeedType();
  if (base < 0) return {};
  return Esc(GetDeedTypeItem(base).Name);
}

// The number and date of a deed keep their "\par " between the two escaped
// halves.
QString DeedNrData(const TDeed& deed) {
  const QString sep = QStringLiteral("\x01");
  const QStringList parts = deed.GetTextNrDataExt(sep, false).split(sep);
  QStringList esc;
  for (const QString& p : parts) esc.append(Esc(p));
  return esc.join(QStringLiteral("\\par "));
}

TExtendedArray ScaledWidths(const TFileDocCad& work, const TCfgTab& layout) {
  const double f = RegAnx2Opt(work).GetFactScWidth(0, layout.ScaleCol, layout.TotalWidth());
  TExtendedArray r;
  for (int i = 0; i < layout.NrCol; ++i) r.append((i < layout.DimCol.size() ? layout.DimCol[i] : 0) * f);
  return r;
}

QStringList FitRow(TRegCadAnx2& reg, const TCfgTab& layout, const QString& layoutName, QStringList cells) {
  const int n = std::max<int>(layout.NrCol, 0);
  if (cells.size() != n) {
    const QString msg = QStringLiteral("The layout %1 has %2 columns; a row of %3 cells was %4 to it.")
                            .arg(layoutName)
                            .arg(n)
                            .arg(cells.size())
                            .arg(cells.size() < n ? QStringLiteral("padded") : QStringLiteral("cut"));
    if (!reg.Warnings.contains(msg)) {
      reg.Warnings.append(msg);
      qWarning("%s", qPrintable(msg));
    }
    while (cells.size() < n) cells.append(QString());
    while (cells.size() > n) cells.removeLast();
  }
  return cells;
}

documents::TAlignArray Aligns(const QList<TAlignment>& aligns) {
  documents::TAlignArray r;
  for (TAlignment a : aligns) r.push_back(documents::TTextAlign(int(a)));
  return r;
}

void TakeSignaturePicture(TRegCadAnx2& reg, const TFileDocCad& work) {
  if (!RegAnx2Opt(work).AddSemn || !reg.PngHexLst.isEmpty()) return;
  TDocCadOut fromPerson;
  SetPngHexLst(fromPerson, work);
  reg.PngHexLst = fromPerson.PngHexLst;
  reg.ImageWmm = fromPerson.ImageWmm;
  reg.ImageHmm = fromPerson.ImageHmm;
  if (!reg.PngHexLst.isEmpty()) return;
  const TPersAut pa = work.GetPersAut();
  const QString msg =
      QStringLiteral("The register has no signature picture: the authorised person's signature file \"%1\" %2.")
          .arg(pa.FisSemn, pa.FisSemn.isEmpty() ? QStringLiteral("is not set")
                                                : pa.ResFis <= 0 ? QStringLiteral("has no resolution")
                                                                 : QStringLiteral("cannot be read"));
  if (reg.Warnings.contains(msg)) return;
  reg.Warnings.append(msg);
  qWarning("%s", qPrintable(msg));
}

QString DocTitle(const TFileDocCad& work) {
  const TOptSectCad& opt = RegAnx2Opt(work);
  return SentenceCase(StoredToPlain(opt.TextTitluAnx2)) + QStringLiteral(" - ") + StoredToPlain(opt.TextNumeAnx2);
}

QString DocAuthor(const TFileDocCad& work) { return work.GetPersAut().GetNumePrenume(false); }

void DocStart(documents::TRtfWriter& w, const TRegCadAnx2& reg, const TFileDocCad& work) {
  const TOptSectCad& opt = RegAnx2Opt(work);
  const QString left =
      OptText(RegAnx2JoinFooter(work.GetNotaSubCodDocText(), opt.NotaSubTipDoc));
  const QString uat = work.NumeUAT.isEmpty() ? QString() : QStringLiteral("UAT ") + work.NumeUAT;
  const QString right = OptText(work.GetNotaSubInregText(uat, work.Info().SectNr));
  w.AddAntet(QStringLiteral("1048"));
  w.AddFormatPage();
  const QString author = Esc(DocAuthor(work));
  w.AddPropDoc(Esc(DocTitle(work)), author, author, author);
  w.AddFooter(!left.isEmpty() || !right.isEmpty() || opt.AddSemn, false, false, true, false, left, right, QString(),
              false);
  if (opt.AddSemn && !reg.PngHexLst.isEmpty()) {
    const TPrnPaper& pp = w.PrnPaper();
    const double pageWmm = pp.WpagInch * 25.4, pageHmm = pp.HpagInch * 25.4;
    w.AddPngImage(reg.PngHexLst, pageWmm - pp.MgChenDre - reg.ImageWmm,
                  pageHmm - w.FooterTotMM() - reg.ImageHmm, reg.ImageWmm, reg.ImageHmm, true, false, false);
  }
  w.CloseFooter();
}

// Title row, group row and header of a table (the rule shared by every table
// of the register).
void TableHead(documents::TRtfWriter& w, const TFileDocCad& work, const TCfgTab& L, TTableKind kind,
               const TExtendedArray& widths) {
  const TOptSectCad& opt = RegAnx2Opt(work);
  const double total = L.TotalWidth();
  const double f = opt.GetFactScWidth(0, L.ScaleCol, total);
  const auto sumRange = [&](int a, int b) {
    double s = 0;
    for (int i = std::max(0, a); i <= b && i < L.DimCol.size(); ++i) s += L.DimCol[i];
    return s * f;
  };
  const bool title = kind == tkTab1 || kind == tkHolders || kind == tkPlain;
  if (title && !L.Titlu.isEmpty())
    w.AddCapTabel(0, 0, 1, true, false, TExtendedArray{total * f}, documents::TAlignArray{documents::talLeft}, documents::tvaCenter, documents::tvaTop,
                  QStringList{OptText(L.Titlu)}, QStringList{QString()}, QStringList{QString()}, false, {}, -1, -1);
  if (kind == tkTab1 || (kind == tkNotes && (!L.DescColPartA.isEmpty() || !L.DescColPartB.isEmpty()))) {
    const documents::TTextAlign al = kind == tkTab1 ? documents::talCenter : documents::talLeft;
    w.AddCapTabel(0, 0, 2, true, false,
                  TExtendedArray{sumRange(L.IndexColDescA1, L.IndexColDescA2),
                                 sumRange(L.IndexColDescB1, L.IndexColDescB2)},
                  documents::TAlignArray{al, al}, documents::tvaCenter, documents::tvaTop, QStringList{OptText(L.DescColPartA), OptText(L.DescColPartB)},
                  QStringList{QString(), QString()}, QStringList{QString(), QString()}, false, {}, -1, -1);
  }
  const bool groups = kind == tkHolders;
  w.AddCapTabel(0, 0, L.NrCol, false, false, widths, Aligns(L.AlignHead), documents::tvaCenter, documents::tvaCenter,
                RegAnx2OptList(L.HeadLin1), RegAnx2OptList(L.HeadLin2), RegAnx2OptList(L.HeadLin3), true,
                groups ? OptText(L.DescColPartA) : QString(), groups ? L.IndexColDescA1 : -1,
                groups ? L.IndexColDescA2 : -1, groups ? OptText(L.DescColPartB) : QString(),
                groups ? L.IndexColDescB1 : -1, groups ? L.IndexColDescB2 : -1);
}

void TableEnd(documents::TRtfWriter& w) {
  w.AddFinalTabel(false);
  w.AddLineTextJustify(2, 0, kRegAnx2TwoPtMm, QString(), false);
}

void MergedRow(documents::TRtfWriter& w, const TCfgTab& L, const TExtendedArray& widths, bool isLast,
               const std::vector<bool>& mergedFirst, const std::vector<bool>& mergedCols, double hmmRow,
               const QStringList& cells) {
  w.AddMergedVertRowsTabel(isLast, mergedFirst, documents::talLeft, 0, 0, 0, hmmRow, L.NrCol, true, false, widths, mergedCols,
                           Aligns(L.Align), documents::tvaCenter, cells);
}

void EmptyRow(documents::TRtfWriter& w, const TCfgTab& L) {
  QStringList cells;
  for (int i = 0; i < L.NrCol; ++i) cells.append(QString());
  w.AddRowTabel(true, 0, 0, Aligns(L.Align), cells);
}

void HolderTable(TRegCadAnx2& reg, documents::TRtfWriter& w, const TFileDocCad& work, const TImobil* imob,
                 const QString& idTeren, bool part3, const TPersonList& persons, const TDeedList& deeds,
                 const TRegistrationList& regs, const TCfgTab& L, const QString& layoutName,
                 const QString& unitName) {
  const TOptSectCad& opt = RegAnx2Opt(work);
  const bool unit = !unitName.isEmpty();
  const TExtendedArray widths = ScaledWidths(work, L);
  TableHead(w, work, L, tkHolders, widths);
  // The register's 13 cells; a unit's page leaves out the entity column
  // (and, for ownership, the unit-quota column after it).
  const int entityCol = part3 ? 7 : 6;
  const int dropped = unit ? (part3 ? 1 : 2) : 0;
  std::vector<bool> mergedCols(size_t(13 - dropped), false);
  for (int i = 5; i <= (part3 ? 12 : 11) - dropped; ++i) mergedCols[size_t(i)] = true;

  // Every registration's rows first, so the last row of the table is known.
  std::vector<std::vector<QStringList>> groups;
  if (persons.Count() > 0 && regs.Count() > 0) {
    for (int r = 0; r < regs.Count(); ++r) {
      const TRegistration R = regs.GetRegistration(r);
      const bool taken = part3 ? R.HasRightsPart3({kRegIntab, kRegProvizorie}, {})
                               : (R.IsInPossession() || R.HasRightsPart2({kRegIntab, kRegProvizorie}, {}));
      if (!taken) continue;
      if (unit && (R.LstRefPersIndex.empty() || !R.ParcExist(unitName))) continue;
      const QString entities = R.GetIdEntAssoc(idTeren);
      QString unitQuota;
      if (!part3 && imob) {
        for (const QString& name : R.LstRefParc) {
          if (name == QStringLiteral("TEREN")) continue;
          TIUinfo iu;
          if (imob->FindConstrIU(name, iu) && iu.TipCota >= 0 && IsValidQuotaStr(iu.CotaTerenIndiv, 0, true))
            unitQuota += iu.CotaTerenIndivFrac() + QStringLiteral(", ");
        }
        if (unitQuota.endsWith(QStringLiteral(", "))) unitQuota.chop(2);
        unitQuota = unitQuota.trimmed();
      }
      TDeed deed;
      deed.Clear();
      const int di = deeds.FindDeedReg(R.RefDeedIndex, R.RefDeedChkSum);
      if (di >= 0) deed = deeds.GetDeed(di);
      const QString nrData = DeedNrData(deed);
      const auto tail = [&](const QString& obs) {
        if (part3)
          return QStringList{Esc(RegAnx2Code(ctRightType3, R.RightIndex)), Esc(R.Quota), Esc(entities),
                             DeedKind(deed), nrData, Esc(deed.Authority), RealToStrDec2(R.CurrencyAmount, true),
                             Esc(RegAnx2Code(ctCurrency, R.CurrencyType))};
        return QStringList{Esc(R.Quota), Esc(entities), Esc(unitQuota), Esc(RegAnx2Code(ctAcqMode, R.TitleType)),
                           DeedKind(deed), nrData, Esc(deed.Authority), obs};
      };
      std::vector<std::pair<QString, QStringList>> rows;  // sort key, cells
      if (R.LstRefPersIndex.empty()) {
        rows.push_back({QString(), QStringList(5, QString()) + tail(QString())});
      } else {
        for (int32_t pi : R.LstRefPersIndex) {
          if (pi < 0 || pi >= persons.Count()) continue;
          const TPerson p = persons.GetPerson(pi);
          const QStringList head{p.LastName(), p.GetFatherIni(), p.FirstName(),
                                 p.GetDataNastFromCnp(opt.WriteCnpCuiNec), p.Address.GetText()};
          const QString plainObs = part3 ? QString() : CleanMultilineText(p.GetTextObs(opt.ComplObsTitlDef, false));
          const QString obs = Esc(plainObs);
          QStringList escHead;
          for (const QString& h : head) escHead.append(Esc(h));
          rows.push_back({head.join(QChar(0x222B)) + QChar(0x222B) + plainObs, escHead + tail(obs)});
        }
      }
      if (rows.empty()) continue;
      if (opt.SortPersAnx2) {
        // The agency's alphabetical order (Ş after S, Ţ after T), case-sensitive,
        // as the index and the data sheets sort their holders.
        QCollator col{QLocale(QLocale::Romanian, QLocale::Romania)};
        col.setCaseSensitivity(Qt::CaseSensitive);
        col.setNumericMode(false);
        col.setIgnorePunctuation(false);
        std::stable_sort(rows.begin(), rows.end(),
                         [&col](const auto& a, const auto& b) { return col.compare(a.first, b.first) < 0; });
      }
      std::vector<QStringList> g;
      for (auto& row : rows) {
        if (unit) {
          row.second.removeAt(entityCol);
          if (!part3) row.second.removeAt(entityCol);  // the unit quota, now where the entity was
        }
        g.push_back(row.second);
      }
      groups.push_back(std::move(g));
    }
  }
  if (groups.empty()) {
    EmptyRow(w, L);
  } else {
    for (size_t gi = 0; gi < groups.size(); ++gi) {
      std::vector<bool> mergedFirst = mergedCols;
      for (size_t p = 0; p < groups[gi].size(); ++p) {
        QStringList cells = groups[gi][p];
        if (p > 0)
          for (int c = 0; c < cells.size() && c < int(mergedCols.size()); ++c)
            if (mergedCols[size_t(c)]) cells[c].clear();
        const bool last = gi + 1 == groups.size() && p + 1 == groups[gi].size();
        MergedRow(w, L, widths, last, mergedFirst, mergedCols, 0, FitRow(reg, L, layoutName, cells));
        std::fill(mergedFirst.begin(), mergedFirst.end(), false);
      }
    }
  }
  TableEnd(w);
}

bool SaveDoc(TRegCadAnx2& reg, documents::TRtfWriter& w, const TFileDocCad& work, bool saveRtf, bool savePdf,
             bool saveToPdfList, const QString& fileNameRtf, const QString& fileNamePdf, bool singleThread) {
  w.AddFinalPage();
  bool ok = true;
  if (saveRtf) ok = w.SaveToFile(fileNameRtf) && ok;
  if (savePdf) {
    if (saveToPdfList) {
      // The PDF's information gets the plain texts, not their RTF form.
      const QString author = DocAuthor(work);
      if (reg.PdfDataList)
        reg.PdfDataList->Add(w.Bytes(), QString(), fileNamePdf, DocTitle(work), QString(), author, author,
                             singleThread);
      else {
        qWarning("%s", qPrintable(QStringLiteral("The register %1 was not queued: the work has no PDF list.")
                                      .arg(fileNamePdf)));
        ok = false;
      }
    } else {
      ok = w.SaveToFilePdf(fileNamePdf, false) && ok;
    }
    if (reg.PdfSign) reg.PdfSign->AddPdfFile(fileNamePdf, documents::tdsRegCad);
  }
  return ok;
}

bool LayoutFits(const TCfgTab& layout, const QString& layoutName, int nrCol, const QString& document) {
  if (layout.NrCol == nrCol) return true;
  MsgSink().ShowErrMsg(QStringLiteral("The table layout %1 has %2 columns; %3 is written only with %4. "
                                      "Nothing was written: give the layout its %4 columns again.")
                           .arg(layoutName)
                           .arg(layout.NrCol)
                           .arg(document)
                           .arg(nrCol),
                       true, false, true);
  return false;
}

}  // namespace regcad

TRegCadAnx2::~TRegCadAnx2() {
  if (FormatInForce) SetProgramFormat();
}

void SetPropToRtfWriterAnx2(TRegCadAnx2& reg, const TFileDocCad& work) {
  const TOptSectCad& opt = RegAnx2Opt(work);
  reg.Writer.SetFonts(opt.FontAnx[0], opt.FontAnx[1], opt.FontAnx[2], opt.FontAnx[9]);
  reg.Writer.SetPrnPaper(opt.PrnPaperAnx[0]);
  reg.Writer.SetSpLinToTextMM(opt.SpLinTxtTab);
}

void InitRtfWriterAnx2(TRegCadAnx2& reg, const TFileDocCad& work) {
  SetFormatSeparators(documents::UseLocaleSep);
  reg.FormatInForce = true;
  reg.Warnings.clear();
  regcad::TakeSignaturePicture(reg, work);
  reg.Writer.Clear();
  reg.IsFirstPage = true;
  regcad::DocStart(reg.Writer, reg, work);
}

void AddPageToRtfWriterAnx2(TRegCadAnx2& reg, const TFileDocCad& work, bool addCategFol, bool addTarPar,
                            bool addExtrav, bool addIntrav, const TPersonList& personList, const TDeedList& deedList,
                            const TRegistrationList& registrationList, const TContestedList& contestedList,
                            const TImobil& imob) {
  try {
    const TOptSectCad& opt = RegAnx2Opt(work);
    documents::TRtfWriter& w = reg.Writer;
    const QString title = regcad::OptText(opt.TextTitluAnx2);
    // Every page after the first starts with its title paragraph breaking the
    // page before it: a "\page" right after a table is dropped by some readers,
    // which then print the next head on the previous page.
    w.AddLineTitlu(0, 0, reg.IsFirstPage ? title : QStringLiteral("\\pagebb ") + title, false);
    w.AddTextBoxAlignRight(-0.9 * w.GetTextHeightMM(documents::rftTitle), 2, 0, 0, regcad::OptText(opt.TextNumeAnx2));
    w.AddLineText(2, 0, 0, documents::talLeft, regcad::Esc(imob.FAddress.GetTextUAT()), false);
    w.AddTextBoxAlignRight(0, 2, 0, kRegAnx2TwoPtMm,
                           EscapeRtfText(ReplaceFirst(regcad::StoredToPlain(opt.TextNrSectAnx2),
                                                      QStringLiteral("NR_SECT_CAD"), work.Info().SectNr),
                                         rbPar));
    w.AddLineText(2, 0, kRegAnx2TwoPtMm, documents::talLeft,
                  EscapeRtfText(ReplaceFirst(regcad::StoredToPlain(opt.TextTipZonaAnx2), QStringLiteral("TIP_ZONA"),
                                             CodeText(ctCoop, imob.FZonaCoop, 1)),
                                rbPar),
                  false);
    reg.IsFirstPage = false;
    RegAnx2Table1(reg, work, imob, addCategFol, addTarPar, addExtrav, addIntrav);
    TOptSectCad& o = const_cast<TFileDocCad&>(work).OptSectCad();
    regcad::HolderTable(reg, w, work, &imob, imob.FIdTeren, false, personList, deedList, registrationList,
                        o.CfgTab2Anx2(), QStringLiteral("CfgTab2Anx2"));
    regcad::HolderTable(reg, w, work, &imob, imob.FIdTeren, true, personList, deedList, registrationList,
                        o.CfgTab3Anx2(), QStringLiteral("CfgTab3Anx2"));
    RegAnx2Table45(reg, work, imob, deedList, registrationList, contestedList);
  } catch (...) {
    SetProgramFormat();
    reg.FormatInForce = false;
    throw;
  }
}

bool SaveRtfWriterAnx2(TRegCadAnx2& reg, const TFileDocCad& work, bool saveRtf, bool savePdf, bool saveToPdfList,
                       const QString& fileNameRtf, const QString& fileNamePdf) {
  return regcad::SaveDoc(reg, reg.Writer, work, saveRtf, savePdf, saveToPdfList, fileNameRtf, fileNamePdf, true);
}

void DoneRtfWriterAnx2(TRegCadAnx2& reg) {
  reg.Writer.Clear();
  reg.IsFirstPage = true;
  SetProgramFormat();
  reg.FormatInForce = false;
}

}  // namespace plovit::cadastre
