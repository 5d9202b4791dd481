#include "PropRtf.h"

#include "ConvVal.h"
#include "FctStr.h"
#include "FisCoo.h"
#include "FisRtf.h"
#include "Imobile.h"
#include "InfoSupl.h"
#include "ModelSettings.h"
#include "VarMSO.h"
#include "VudGlobals.h"
#include "WinFct.h"

#include <memory>

namespace plovit::cadastre {

namespace {

const char* const kImobilRtfCellDefs =
    "\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb\\clftsWidth3\\clwWidth715 \\cellx658"
    "\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb\\clftsWidth3\\clwWidth990\\clpadt57\\clpadr57\\clpadft3\\clpadfr3 "
    "\\cellx1648"
    "\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb\\clftsWidth3\\clwWidth1426 \\cellx3074"
    "\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb\\clftsWidth3\\clwWidth1207 \\cellx4281"
    "\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb\\clftsWidth3\\clwWidth1097 \\cellx5378"
    "\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb\\clftsWidth3\\clwWidth658 \\cellx6036"
    "\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb\\clftsWidth3\\clwWidth1097 \\cellx7133"
    "\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb\\clftsWidth3\\clwWidth1097 \\cellx8230"
    "\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb\\clftsWidth3\\clwWidth878 \\cellx9108"
    "\\clvertalt\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 \\cltxlrtb\\clftsWidth3\\clwWidth1097 \\cellx10205";

const char* const kImobilRtfRowDef =
    "\\trowd \\irow0\\irowband0\\ts11\\trgaph28\\trrh249\\trleft-57\\trkeep"
    "\\trbrdrt\\brdrs\\brdrw15 \\trbrdrl\\brdrs\\brdrw15 \\trbrdrb\\brdrs\\brdrw15 "
    "\\trbrdrr\\brdrs\\brdrw15 \\trbrdrh\\brdrs\\brdrw15 \\trbrdrv\\brdrs\\brdrw15 "
    "\\trftsWidth2\\trwWidth5000\\trftsWidthB3\\trftsWidthA3\\trautofit1"
    "\\trpaddl28\\trpaddt15\\trpaddb15\\trpaddr28\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3"
    "\\tblrsid0\\tbllkhdrrows\\tbllklastrow\\tbllkhdrcols\\tbllklastcol\\tblind0\\tblindtype3 ";

const char* const kImobilRtfCenter = "\\pard\\plain \\qc \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum"
                                     "\\faauto\\adjustright\\rin0\\lin0 ";
const char* const kImobilRtfRight = "\\pard\\plain \\qr \\li0\\ri170\\widctlpar\\intbl\\aspalpha\\aspnum"
                                    "\\faauto\\adjustright\\rin170\\lin0 ";

// The template with its ten placeholders in cell order.
QString PropRtfRowTemplate() {
  static const QString t = [] {
    const char* const holders[10] = {"NR_CRT",        "NR_CF",        "NR_TP",        "DATA_TP",
                                     "SUP_TOT_PARC",  "TARLA_SUBPARC", "PARC_SUBPARC", "DEST_SUBPARC",
                                     "CATFOL_SUBPARC", "SUP_SUBPARC"};
    QString s = QString::fromLatin1(kImobilRtfRowDef) + QString::fromLatin1(kImobilRtfCellDefs) + u'\n';
    for (int i = 0; i < 10; ++i) {
      const bool right = i == 4 || i == 9;
      s += QString::fromLatin1(right ? kImobilRtfRight : kImobilRtfCenter) + QString::fromLatin1(holders[i]) +
           QStringLiteral("\\cell ");
    }
    s += QStringLiteral("\n\\pard\\plain \\ql \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto"
                        "\\adjustright\\rin0\\lin0 {") +
         QString::fromLatin1(kImobilRtfRowDef) + QString::fromLatin1(kImobilRtfCellDefs) +
         QStringLiteral("\\row }\n") + QString::fromLatin1(kImobilRtfCenter);
    return s;
  }();
  return t;
}

constexpr double kPropRtfParSp = 0.7055555555555556;  // 2 points

// The left indent of the captions for a block of the given width.
double PropRtfIndent(const documents::TRtfWriter* W, double width) {
  const documents::TReportSettings& rs = documents::ReportSettings();
  switch (rs.AlignTabMSO) {
    case 0: return rs.MgAlignLeftMSO + 1.5;
    case 1: return W->GetRemainsLeftMg_mm(width, documents::talRight) + 3;
    case 2: return W->GetRemainsLeftMg_mm(width, documents::talCenter) + 1.5;
    default: return 0;
  }
}

std::unique_ptr<documents::TRtfWriter> PropRtfWriter() {
  const documents::TReportSettings& rs = documents::ReportSettings();
  TFontProp title = rs.FontTabWriteMSO;
  title.Size += 3;
  return std::make_unique<documents::TRtfWriter>(title, rs.FontTabWriteMSO, rs.FontTabWriteMSO, rs.FontFooterWriteMSO,
                                      rs.PrnPaperMSO);
}

void PropRtfHeader(documents::TRtfWriter* W, const QString& title, const QString& titleCaps, const QString& sys) {
  const documents::TReportSettings& rs = documents::ReportSettings();
  W->AddFormatPage();
  W->AddPropDoc(EscapeRtfText(title), EscapeRtfText(rs.RapAuthor), EscapeRtfText(rs.RapAuthor), QString());
  W->AddLineTitlu(kPropRtfParSp, kPropRtfParSp, EscapeRtfText(titleCaps), false);
  if (!sys.isEmpty()) W->AddLineText(0, kPropRtfParSp, kPropRtfParSp, documents::talCenter, EscapeRtfText(sys), false);
}

}  // namespace

QString GetRtfRowTabDestCat(const cadastre::TImobil& imob, const TStringList* LstAllTP) {
  const cadastre::TParcela* t = imob.GetParcelaTeren();
  if (!t) return {};
  QString tp, dates, tarla, parc, dest, cat, sup;
  t->SubParceleList.GetAllTitluTarlaParcNoDuplicates(LstAllTP, tp, dates, tarla, parc, dest, cat, sup);
  if (tarla.isEmpty()) tarla = QStringLiteral("\u2013");
  const QString values[10] = {imob.FIdTeren, imob.FNrIE.isEmpty() ? imob.FNrCF : imob.FNrIE, tp, dates,
                              cadastre::RealToStrDec(t->Area(), cadastre::NrZecSup), tarla, parc, dest, cat, sup};
  const char* const holders[10] = {"NR_CRT",        "NR_CF",         "NR_TP",        "DATA_TP",
                                   "SUP_TOT_PARC",  "TARLA_SUBPARC", "PARC_SUBPARC", "DEST_SUBPARC",
                                   "CATFOL_SUBPARC", "SUP_SUBPARC"};
  // Each placeholder is found in the template itself (never in a value put
  // in before it); its text is escaped, then ";" starts a new paragraph.
  const QString tmpl = PropRtfRowTemplate();
  QString out;
  int from = 0;
  for (int i = 0; i < 10; ++i) {
    const QString h = QString::fromLatin1(holders[i]);
    const int at = tmpl.indexOf(h, from);
    if (at < 0) continue;
    out += tmpl.mid(from, at - from);
    out += EscapeRtfText(values[i]).replace(u';', QStringLiteral("\\par "));
    from = at + int(h.size());
  }
  out += tmpl.mid(from);
  return out;
}

void SaveToRtfWriter(const cadastre::TParcela& parc, documents::TRtfWriter* W, const QString& DenAxa1, const QString& DenAxa2,
                     bool WriteHeaderTab, bool FillHeaderTab, const QList<double>& Wcol, double SpUpDown) {
  if (!W || Wcol.size() < 4) return;
  auto cell = [](const QString& s) { return EscapeRtfText(s); };
  const documents::TAlignArray headAligns{documents::talCenter, documents::talCenter, documents::talCenter, documents::talCenter};
  const documents::TAlignArray rowAligns{documents::talCenter, documents::talRight, documents::talRight, documents::talRight};
  const TExtendedArray widths(Wcol.begin(), Wcol.begin() + 4);
  if (WriteHeaderTab) {
    const QString unit = cell(u'[' + cadastre::UMLung + u']');
    W->AddCapTabel(SpUpDown, SpUpDown, 4, false, FillHeaderTab, widths, headAligns, documents::tvaCenter, documents::tvaTop,
                   {cell(QStringLiteral("Num\u0103r")), QString(), QString(), cell(QStringLiteral("Lungimi"))},
                   {cell(QStringLiteral("punct")), cell(DenAxa1), cell(DenAxa2), cell(QStringLiteral("laturi"))},
                   {QString(), unit, unit, cell(QStringLiteral("D(i,i+1)"))}, true,
                   cell(QStringLiteral("Coordonate puncte de contur")), 1, 2);
  }
  for (int i = 0; i < parc.CountPoint(); ++i) {
    QString no, x, y, d;
    parc.GetLinStrCoo(i, cadastre::NrZecCoo, cadastre::InvCoo, cadastre::UseThousSep, cadastre::FixDecCoo, no, x, y, d);
    const QStringList cells{cell(no), cell(x), cell(y), cell(d)};
    if (!WriteHeaderTab && i == 0)
      W->AddCapTabelRow0(SpUpDown, SpUpDown, 4, widths, rowAligns, documents::tvaTop, cells);
    else
      W->AddRowTabel(false, SpUpDown, SpUpDown, rowAligns, cells);
  }
  // A building's area at the building decimals, as everywhere else in the documentation.
  const QString area = QStringLiteral("Suprafa\u0163a = ") +
                       FormatRealAuto(parc.Area(), cadastre::ParcelAreaDecimals(parc), cadastre::UseThousSep,
                                      cadastre::FixDecCoo) +
                       cadastre::UMSup;
  const QString perim =
      QStringLiteral("Perimetrul = ") + FormatRealAuto(parc.Perimeter(), cadastre::NrZecCoo, cadastre::UseThousSep, cadastre::FixDecCoo);
  W->AddRowTabelSupPerim(SpUpDown, SpUpDown, Wcol.at(0) + Wcol.at(1), Wcol.at(2) + Wcol.at(3), documents::tvaTop,
                         cell(area), cell(perim));
  W->AddFinalTabel(false);
}

void SaveCalcSupToRtfWriter(const cadastre::TImobile& list, const QString& SysCooName,
                            const cadastre::TLstParcPoint& LstPointZonaRT, bool WriteHeaderTab, bool FillHeaderTab,
                            bool AddCategFol, bool AddTarPar, bool AddExtrav, bool AddIntrav, documents::TRtfWriter* W) {
  if (list.Count() == 0 || !W) return;
  const cadastre::TImobileReportFormat format;
  const double sc = documents::ReportSettings().ScWtabMSO / 100;
  const QList<double> wcol{18 * sc, 30 * sc, 30 * sc, 22 * sc};
  const double spRow = documents::GetRapZoomCoef();
  const double sp = kPropRtfParSp;
  W->AddAntet(QStringLiteral("1048"));
  PropRtfHeader(W, QStringLiteral("Calculul suprafeţelor"), QStringLiteral("CALCULUL SUPRAFEŢELOR"), SysCooName);
  W->AddLineText(0, sp, sp, documents::talCenter, QString(), false);
  const double indent = PropRtfIndent(W, wcol[0] + wcol[1] + wcol[2] + wcol[3]);
  if (!LstPointZonaRT.isEmpty()) {
    W->AddLineText(indent, sp, sp, documents::talLeft, EscapeRtfText(QStringLiteral("Parcela: Zona studiată")), false);
    cadastre::TParcela zona;
    zona.LoadFromLstPoint(LstPointZonaRT, true, 0, cadastre::kColorMagenta);
    SaveToRtfWriter(zona, W, list.DenAxa1(), list.DenAxa2(), WriteHeaderTab, FillHeaderTab, wcol, spRow);
    W->AddLineText(indent, sp, sp, documents::talLeft, QString(), false);
  }
  for (int i = 0; i < list.Count(); ++i) {
    const cadastre::TImobil* im = list.GetImobil(i);
    if (!im) continue;
    W->AddLineText(0, sp, sp, documents::talCenter,
                   EscapeRtfText(QStringLiteral("Imobil ") + QString::number(i + 1) + QStringLiteral(" - ") +
                                 cadastre::ImobileReportKind(im->FImobilType)),
                   false);
    W->AddLineText(0, sp, sp, documents::talCenter,
                   EscapeRtfText(cadastre::ImobileReportDescr(im, cadastre::SepEnum, AddCategFol, AddTarPar, AddExtrav, AddIntrav)),
                   false);
    W->AddLineText(0, sp, sp, documents::talCenter, QString(), false);
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const cadastre::TParcela* p = im->Parcele.GetParcela(j);
      if (p->CountPoint() == 0) continue;
      const QString cap = (p->IsTeren() ? QStringLiteral("Parcela: ") : QStringLiteral("Construcţia: ")) + p->Nume();
      W->AddLineText(indent, sp, sp, documents::talLeft, EscapeRtfText(cap), false);
      SaveToRtfWriter(*p, W, list.DenAxa1(), list.DenAxa2(), WriteHeaderTab, FillHeaderTab, wcol, spRow);
      W->AddLineText(indent, sp, sp, documents::talLeft, QString(), false);
    }
  }
  W->AddFinalPage();
}

bool SaveCalcSupToRtfFile(const cadastre::TImobile& list, const QString& FileName, const QString& SysCooName,
                          const cadastre::TLstParcPoint& LstPointZonaRT, bool WriteHeaderTab, bool FillHeaderTab,
                          bool AddCategFol, bool AddTarPar, bool AddExtrav, bool AddIntrav) {
  if (list.Count() == 0) return true;
  auto W = PropRtfWriter();
  SaveCalcSupToRtfWriter(list, SysCooName, LstPointZonaRT, WriteHeaderTab, FillHeaderTab, AddCategFol, AddTarPar, AddExtrav,
                         AddIntrav, W.get());
  return W->SaveToFile(FileName);
}

void SaveInvCooToRtfWriter(const cadastre::TImobile& list, const QString& SysCooName, bool WriteHeaderTab,
                           bool FillHeaderTab, bool AddCategFol, bool AddTarPar, bool AddExtrav, bool AddIntrav,
                           bool OnlyTable, documents::TRtfWriter* W) {
  if (list.Count() == 0 || !W) return;
  const cadastre::TImobileReportFormat format;
  const double sc = documents::ReportSettings().ScWtabMSO / 100;
  const TExtendedArray wcol{18 * sc, 25 * sc, 25 * sc};
  const double spRow = documents::GetRapZoomCoef();
  const double sp = kPropRtfParSp;
  W->AddAntet(QStringLiteral("1048"));
  const double indent = PropRtfIndent(W, wcol[0] + wcol[1] + wcol[2]);
  if (!OnlyTable) {
    PropRtfHeader(W, QStringLiteral("Inventar de coordonate"), QStringLiteral("INVENTAR DE COORDONATE"), SysCooName);
    W->AddLineTitlu(sp, sp, QString(), false);
    QStringList seen;
    for (int i = 0; i < list.Count(); ++i) {
      const cadastre::TImobil* im = list.GetImobil(i);
      if (!im) continue;
      const QString d = cadastre::ImobileReportDescr(im, cadastre::SepEnum, AddCategFol, AddTarPar, AddExtrav, AddIntrav);
      if (d.isEmpty() || seen.contains(d)) continue;
      seen << d;
      W->AddLineText(0, sp, sp, documents::talCenter, EscapeRtfText(d), false);
    }
    W->AddLineText(indent, sp, sp, documents::talLeft, QString(), false);
  }
  TCoo coo;
  {
    cadastre::TParcela inv;
    inv.SetLstPoint(list.LstInvPoint());
    inv.AddPointsToCoo(&coo);
  }
  list.AddPointsToCoo(&coo);
  coo.ElimPcteComune(1e-8, true, QString(), nullptr);
  if (coo.Size() > 0) {
    const documents::TAlignArray rowAligns{documents::talCenter, documents::talRight, documents::talRight};
    const QString unit = EscapeRtfText(u'[' + cadastre::UMLung + u']');
    // TCoo keeps the northing (the model's X) in y and the easting in x.
    auto cells = [&](int i) {
      const TRecCoo r = coo.GetE(i);
      const QString x = FormatRealAuto(r.y, cadastre::NrZecCoo, cadastre::UseThousSep, cadastre::FixDecCoo);
      const QString y = FormatRealAuto(r.x, cadastre::NrZecCoo, cadastre::UseThousSep, cadastre::FixDecCoo);
      return QStringList{EscapeRtfText(r.dp), cadastre::InvCoo ? y : x, cadastre::InvCoo ? x : y};
    };
    int first = 0;
    if (WriteHeaderTab) {
      W->AddCapTabel(spRow, spRow, 3, false, FillHeaderTab, wcol, {documents::talCenter, documents::talCenter, documents::talCenter}, documents::tvaCenter, documents::tvaTop,
                     {EscapeRtfText(QStringLiteral("Număr")), EscapeRtfText(list.DenAxa1()), EscapeRtfText(list.DenAxa2())},
                     {EscapeRtfText(QStringLiteral("punct")), unit, unit}, {QString(), QString(), QString()}, true,
                     QString(), -1, -1);
    } else {
      W->AddCapTabelRow0(spRow, spRow, 3, wcol, rowAligns, documents::tvaTop, cells(0));
      first = 1;
    }
    for (int i = first; i < coo.Size(); ++i) W->AddRowTabel(false, spRow, spRow, rowAligns, cells(i));
    W->AddFinalTabel(true);
  }
  if (!OnlyTable) W->AddLineText(indent, sp, sp, documents::talLeft, QString(), false);
  W->AddFinalPage();
}

bool SaveInvCooToRtfFile(const cadastre::TImobile& list, const QString& FileName, const QString& SysCooName,
                         bool WriteHeaderTab, bool FillHeaderTab, bool AddCategFol, bool AddTarPar, bool AddExtrav,
                         bool AddIntrav) {
  if (list.Count() == 0) return true;
  auto W = PropRtfWriter();
  SaveInvCooToRtfWriter(list, SysCooName, WriteHeaderTab, FillHeaderTab, AddCategFol, AddTarPar, AddExtrav, AddIntrav, false,
                        W.get());
  return W->SaveToFile(FileName);
}

QString GetRtfListObiecte(const cadastre::TObiectAct& o) {
  const auto items = o.ListItems();
  QString out;
  for (size_t i = 0; i < items.size(); ++i)
    out += documents::RtfSymbolWithText(items[i].first, items[i].second, 9, i + 1 < items.size());
  return out;
}

QString GetRtfListObiecte(const cadastre::TObiectInscr& o, uint8_t operType, const QString& notaText) {
  const auto items = o.ListItems(operType, notaText);
  QString out;
  for (size_t i = 0; i < items.size(); ++i)
    out += documents::RtfSymbolWithText(items[i].first, items[i].second, 9, i + 1 < items.size());
  return out;
}

QString GetRtfText(const cadastre::TObiectDecl& o, cadastre::TObiectDeclType t) {
  return documents::RtfSymbolWithText(t < cadastre::kObiectDeclCount && o.ObiectDeclTypes[t], QString(), 12, false);
}

}  // namespace plovit::cadastre
