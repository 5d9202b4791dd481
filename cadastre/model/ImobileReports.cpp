// The area-calculation report of a work as CSV (its RTF reports are
// cadastre/attrib, PropRtf.h).
#include "Imobile.h"

#include "ConvVal.h"
#include "FctStr.h"
#include "FisCoo.h"
#include "FisUtil.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "UtilStream.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

TImobileReportFormat::TImobileReportFormat() { SetFormatSeparators(UseThousSep); }
TImobileReportFormat::~TImobileReportFormat() { SetProgramFormat(); }

QString ImobileReportKind(uint8_t kind) {
  switch (kind) {
    case kImobVechi: return QStringLiteral("vechi");
    case kImobNou: return QStringLiteral("nou");
    case kImobCadGen: return QStringLiteral("CADGEN");
    default: return {};
  }
}

QString ImobileReportDescr(const TImobil* im, const QString& sep, bool AddCategFol, bool AddTarPar, bool AddExtrav,
                           bool AddIntrav) {
  return im->GetTextDescr(sep, QStringLiteral(" "),
                          {.AddCategFol = AddCategFol,
                           .AddTarPar = AddTarPar,
                           .AddExtrav = AddExtrav,
                           .AddIntrav = AddIntrav,
                           .AddLoc = true,
                           .AddUat = true});
}

bool TImobile::SaveCalcSupToCsvFile(const QString& FileName, const QString& SysCooName, bool AddCategFol,
                                    bool AddTarPar, bool AddExtrav, bool AddIntrav) const {
  if (FItems.empty()) return true;
  const TImobileReportFormat format;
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
        S, {QStringLiteral("Imobil ") + QString::number(i + 1) + QStringLiteral(" - ") + ImobileReportKind(im->FImobilType),
            QString(), QString()});
    lines << JoinCsvFieldsOpenArray(
        S, {ImobileReportDescr(im, descrSep, AddCategFol, AddTarPar, AddExtrav, AddIntrav), QString(), QString()});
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
          S, {QStringLiteral("Suprafaţa = ") + FormatRealAuto(p->Area(), ParcelAreaDecimals(*p), UseThousSep, FixDecCoo) +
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

}  // namespace plovit::cadastre
