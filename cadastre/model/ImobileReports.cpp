// The area-calculation and coordinate-inventory reports of a work.
#include "Imobile.h"

#include "ConvVal.h"
#include "FctStr.h"
#include "FisCoo.h"
#include "FisRtf.h"
#include "FisUtil.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "UtilStream.h"
#include "VarMSO.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace {

// The report's number format for the lifetime of the guard; the program
// format comes back however the report ends.
struct ImobileRepFormat {
  ImobileRepFormat() { SetFormatSeparators(UseThousSep); }
  ~ImobileRepFormat() { SetProgramFormat(); }
  ImobileRepFormat(const ImobileRepFormat&) = delete;
  ImobileRepFormat& operator=(const ImobileRepFormat&) = delete;
};

constexpr double kImobileRepParSp = 0.7055555555555556;  // 2 points

QString ImobileRepKind(uint8_t kind) {
  switch (kind) {
    case kImobVechi: return QStringLiteral("vechi");
    case kImobNou: return QStringLiteral("nou");
    case kImobCadGen: return QStringLiteral("CADGEN");
    default: return {};
  }
}

QString ImobileRepDescr(const TImobil* im, const QString& sep, bool AddCategFol, bool AddTarPar, bool AddExtrav,
                        bool AddIntrav) {
  return im->GetTextDescr(sep, QStringLiteral(" "), AddCategFol, AddTarPar, AddExtrav, AddIntrav, false, true, true,
                          false);
}

// The left indent of the captions for a block of the given width.
double ImobileRepIndent(const TRtfWriter* W, double width) {
  const report::TReportSettings& rs = report::ReportSettings();
  switch (rs.AlignTabMSO) {
    case 0: return rs.MgAlignLeftMSO + 1.5;
    case 1: return W->GetRemainsLeftMg_mm(width, talRight) + 3;
    case 2: return W->GetRemainsLeftMg_mm(width, talCenter) + 1.5;
    default: return 0;
  }
}

std::unique_ptr<TRtfWriter> ImobileRepWriter() {
  const report::TReportSettings& rs = report::ReportSettings();
  TFontProp title = rs.FontTabWriteMSO;
  title.Size += 3;
  return std::make_unique<TRtfWriter>(title, rs.FontTabWriteMSO, rs.FontTabWriteMSO, rs.FontFooterWriteMSO,
                                      rs.PrnPaperMSO);
}

void ImobileRepHeader(TRtfWriter* W, const QString& title, const QString& titleCaps, const QString& sys) {
  const report::TReportSettings& rs = report::ReportSettings();
  W->AddFormatPage();
  W->AddPropDoc(EscapeRtfText(title), EscapeRtfText(rs.RapAuthor), EscapeRtfText(rs.RapAuthor), QString());
  W->AddLineTitlu(kImobileRepParSp, kImobileRepParSp, EscapeRtfText(titleCaps), false);
  if (!sys.isEmpty()) W->AddLineText(0, kImobileRepParSp, kImobileRepParSp, talCenter, EscapeRtfText(sys), false);
}

}  // namespace

bool TImobile::SaveCalcSupToCsvFile(const QString& FileName, const QString& SysCooName, bool AddCategFol,
                                    bool AddTarPar, bool AddExtrav, bool AddIntrav) const {
  if (FItems.empty()) return true;
  const ImobileRepFormat format;
  const QChar S = ChCsvRap;
  const QString descrSep = S == u',' ? QStringLiteral("; ") : QStringLiteral(", ");
  QStringList lines;
  lines << QStringLiteral("CALCULUL SUPRAFEŢELOR");
  if (!SysCooName.isEmpty()) lines << SysCooName;
  lines << QString();
  for (int i = 0; i < Count(); ++i) {
    const TImobil* im = GetImobil(i);
    if (!im) continue;
    lines << JoinCsvFieldsOpenArray(
        S, {QStringLiteral("Imobil ") + QString::number(i + 1) + QStringLiteral(" - ") + ImobileRepKind(im->FImobilType),
            QString(), QString()});
    lines << JoinCsvFieldsOpenArray(
        S, {ImobileRepDescr(im, descrSep, AddCategFol, AddTarPar, AddExtrav, AddIntrav), QString(), QString()});
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const TParcela* p = im->Parcele.GetParcela(j);
      if (p->CountPoint() == 0) continue;
      lines << JoinCsvFieldsOpenArray(S, {QStringLiteral("Parcela: ") + p->Nume(), QString(), QString(), QString()});
      lines << JoinCsvFieldsOpenArray(S, {QStringLiteral("Număr punct"), DenAxa1() + QStringLiteral(" [") + UMLung + u']',
                                          DenAxa2() + QStringLiteral(" [") + UMLung + u']',
                                          QStringLiteral("Lungimi laturi D(i,i+1)")});
      for (int k = 0; k < p->CountPoint(); ++k) {
        QString no, x, y, d;
        p->GetLinStrCoo(k, NrZecCoo, InvCoo, UseThousSep, FixDecCoo, no, x, y, d);
        lines << JoinCsvFieldsOpenArray(S, {no, x, y, d});
      }
      lines << JoinCsvFieldsOpenArray(
          S, {QStringLiteral("Suprafaţa = ") + FormatRealAuto(p->Area(), documents::NrZecSup, UseThousSep, FixDecCoo) +
                  UMSup,
              QString(), QStringLiteral("Perimetrul = ") + FormatRealAuto(p->Perimeter(), NrZecCoo, UseThousSep, FixDecCoo),
              QString()});
      lines << QString();
    }
  }
  if (!SaveListToFile(lines, FileName, etUTF8)) {
    ShowErrSaveFile(FileName);
    return false;
  }
  return true;
}

void TImobile::SaveCalcSupToRtfWriter(const QString& SysCooName, const TLstParcPoint& LstPointZonaRT,
                                      bool WriteHeaderTab, bool FillHeaderTab, bool AddCategFol, bool AddTarPar,
                                      bool AddExtrav, bool AddIntrav, TRtfWriter* W) const {
  if (FItems.empty() || !W) return;
  const ImobileRepFormat format;
  const double sc = report::ReportSettings().ScWtabMSO / 100;
  const QList<double> wcol{18 * sc, 30 * sc, 30 * sc, 22 * sc};
  const double spRow = report::GetRapZoomCoef();
  const double sp = kImobileRepParSp;
  W->AddAntet(QStringLiteral("1048"));
  ImobileRepHeader(W, QStringLiteral("Calculul suprafeţelor"), QStringLiteral("CALCULUL SUPRAFEŢELOR"), SysCooName);
  W->AddLineText(0, sp, sp, talCenter, QString(), false);
  const double indent = ImobileRepIndent(W, wcol[0] + wcol[1] + wcol[2] + wcol[3]);
  if (!LstPointZonaRT.isEmpty()) {
    W->AddLineText(indent, sp, sp, talLeft, EscapeRtfText(QStringLiteral("Parcela: Zona studiată")), false);
    TParcela zona;
    zona.LoadFromLstPoint(LstPointZonaRT, true, 0, kColorMagenta);
    zona.SaveToRtfWriter(W, DenAxa1(), DenAxa2(), WriteHeaderTab, FillHeaderTab, wcol, spRow);
    W->AddLineText(indent, sp, sp, talLeft, QString(), false);
  }
  for (int i = 0; i < Count(); ++i) {
    const TImobil* im = GetImobil(i);
    if (!im) continue;
    W->AddLineText(0, sp, sp, talCenter,
                   EscapeRtfText(QStringLiteral("Imobil ") + QString::number(i + 1) + QStringLiteral(" - ") +
                                 ImobileRepKind(im->FImobilType)),
                   false);
    W->AddLineText(0, sp, sp, talCenter,
                   EscapeRtfText(ImobileRepDescr(im, documents::SepEnum, AddCategFol, AddTarPar, AddExtrav, AddIntrav)),
                   false);
    W->AddLineText(0, sp, sp, talCenter, QString(), false);
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const TParcela* p = im->Parcele.GetParcela(j);
      if (p->CountPoint() == 0) continue;
      const QString cap = (p->IsTeren() ? QStringLiteral("Parcela: ") : QStringLiteral("Construcţia: ")) + p->Nume();
      W->AddLineText(indent, sp, sp, talLeft, EscapeRtfText(cap), false);
      p->SaveToRtfWriter(W, DenAxa1(), DenAxa2(), WriteHeaderTab, FillHeaderTab, wcol, spRow);
      W->AddLineText(indent, sp, sp, talLeft, QString(), false);
    }
  }
  W->AddFinalPage();
}

bool TImobile::SaveCalcSupToRtfFile(const QString& FileName, const QString& SysCooName,
                                    const TLstParcPoint& LstPointZonaRT, bool WriteHeaderTab, bool FillHeaderTab,
                                    bool AddCategFol, bool AddTarPar, bool AddExtrav, bool AddIntrav) const {
  if (FItems.empty()) return true;
  auto W = ImobileRepWriter();
  SaveCalcSupToRtfWriter(SysCooName, LstPointZonaRT, WriteHeaderTab, FillHeaderTab, AddCategFol, AddTarPar, AddExtrav,
                         AddIntrav, W.get());
  return W->SaveToFile(FileName);
}

void TImobile::SaveInvCooToRtfWriter(const QString& SysCooName, bool WriteHeaderTab, bool FillHeaderTab,
                                     bool AddCategFol, bool AddTarPar, bool AddExtrav, bool AddIntrav, bool OnlyTable,
                                     TRtfWriter* W) const {
  if (FItems.empty() || !W) return;
  const ImobileRepFormat format;
  const double sc = report::ReportSettings().ScWtabMSO / 100;
  const TExtendedArray wcol{18 * sc, 25 * sc, 25 * sc};
  const double spRow = report::GetRapZoomCoef();
  const double sp = kImobileRepParSp;
  W->AddAntet(QStringLiteral("1048"));
  const double indent = ImobileRepIndent(W, wcol[0] + wcol[1] + wcol[2]);
  if (!OnlyTable) {
    ImobileRepHeader(W, QStringLiteral("Inventar de coordonate"), QStringLiteral("INVENTAR DE COORDONATE"), SysCooName);
    W->AddLineTitlu(sp, sp, QString(), false);
    QStringList seen;
    for (const auto& im : FItems) {
      if (!im) continue;
      const QString d = ImobileRepDescr(im.get(), documents::SepEnum, AddCategFol, AddTarPar, AddExtrav, AddIntrav);
      if (d.isEmpty() || seen.contains(d)) continue;
      seen << d;
      W->AddLineText(0, sp, sp, talCenter, EscapeRtfText(d), false);
    }
    W->AddLineText(indent, sp, sp, talLeft, QString(), false);
  }
  TCoo coo;
  {
    TParcela inv;
    inv.SetLstPoint(FLstInvPoint);
    inv.AddPointsToCoo(&coo);
  }
  AddPointsToCoo(&coo);
  coo.ElimPcteComune(1e-8, true, QString(), nullptr);
  if (coo.Size() > 0) {
    const TAlignArray rowAligns{talCenter, talRight, talRight};
    const QString unit = EscapeRtfText(u'[' + UMLung + u']');
    // TCoo keeps the northing (the model's X) in y and the easting in x.
    auto cells = [&](int i) {
      const TRecCoo r = coo.GetE(i);
      const QString x = FormatRealAuto(r.y, NrZecCoo, UseThousSep, FixDecCoo);
      const QString y = FormatRealAuto(r.x, NrZecCoo, UseThousSep, FixDecCoo);
      return QStringList{EscapeRtfText(r.dp), InvCoo ? y : x, InvCoo ? x : y};
    };
    int first = 0;
    if (WriteHeaderTab) {
      W->AddCapTabel(spRow, spRow, 3, false, FillHeaderTab, wcol, {talCenter, talCenter, talCenter}, tvaCenter, tvaTop,
                     {EscapeRtfText(QStringLiteral("Număr")), EscapeRtfText(DenAxa1()), EscapeRtfText(DenAxa2())},
                     {EscapeRtfText(QStringLiteral("punct")), unit, unit}, {QString(), QString(), QString()}, true,
                     QString(), -1, -1);
    } else {
      W->AddCapTabelRow0(spRow, spRow, 3, wcol, rowAligns, tvaTop, cells(0));
      first = 1;
    }
    for (int i = first; i < coo.Size(); ++i) W->AddRowTabel(false, spRow, spRow, rowAligns, cells(i));
    W->AddFinalTabel(true);
  }
  if (!OnlyTable) W->AddLineText(indent, sp, sp, talLeft, QString(), false);
  W->AddFinalPage();
}

bool TImobile::SaveInvCooToRtfFile(const QString& FileName, const QString& SysCooName, bool WriteHeaderTab,
                                   bool FillHeaderTab, bool AddCategFol, bool AddTarPar, bool AddExtrav,
                                   bool AddIntrav) const {
  if (FItems.empty()) return true;
  auto W = ImobileRepWriter();
  SaveInvCooToRtfWriter(SysCooName, WriteHeaderTab, FillHeaderTab, AddCategFol, AddTarPar, AddExtrav, AddIntrav, false,
                        W.get());
  return W->SaveToFile(FileName);
}

}  // namespace plovit::cadastre
