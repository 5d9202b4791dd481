// The outline archives and the unit CSV files of a work.
#include "Imobile.h"

#include "FctStr.h"
#include "FisUtil.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "TextNormVUD.h"
#include "UtilStream.h"
#include "VudGlobals.h"
#include "ZipArchive.h"

#include <QFileInfo>

#include <cstdio>

namespace plovit::cadastre {

namespace {

QString ImobileExportArea(double v) {
  return v > 1e-8 ? QString::number(v, 'f', cadastre::NrZecSupUI) : QString();
}

}  // namespace

QByteArray TImobile::MakeDxfBytes(const QString& LayTeren, const QString& LayCladiri, int CulTeren,
                                  int CulCladiri, double AScara, double AHtxt_mm, double ADpnt_mm) const {
  // One drawing of every outline that the common archive shows: the same
  // writer as a property's own archive, over copies of those parcels.
  const bool split = FOperType == otDISMEMBER;
  TImobil all;
  for (int i = 0; i < Count(); ++i) {
    const TImobil* im = GetImobil(i);
    if (!im || (split && im->FImobilType == kImobVechi)) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const TParcela* p = im->Parcele.GetParcela(j);
      if (p->CountPoint() == 0 || (split && !p->IsTeren())) continue;
      auto* copy = new TParcela;
      copy->CopyFrom(p);
      all.Parcele.Add(copy);
    }
  }
  return all.MakeDxfBytes(LayTeren, LayCladiri, CulTeren, CulCladiri, AScara, AHtxt_mm, ADpnt_mm, true);
}

bool TImobile::SaveToZipDxfFile(const QString& FileName, const QString& LayTeren, const QString& LayCladiri,
                                int CulTeren, int CulCladiri, double AScara, double AHtxt_mm, double ADpnt_mm,
                                QString* Why) const {
  if (FItems.empty()) return true;
  if (FileName.isEmpty()) {
    if (Why) *Why = QStringLiteral("no file name");
    return false;
  }
  const QString B = ExtractFilePath(FileName) + FileNameNoExt(FileName);
  QStringList errors;
  auto one = [&](const TImobil* im, const QString& zipName, bool withConstr) {
    QString why;
    if (!im->SaveToZipDxfFile(zipName, LayTeren, LayCladiri, CulTeren, CulCladiri, AScara, AHtxt_mm, ADpnt_mm,
                              withConstr, &why))
      errors << zipName + QStringLiteral(": ") + why;
  };
  // A lot number typed or imported may hold "/" or ".."; it names a file in
  // this folder only.
  auto lotName = [&](const TImobil* im) {
    return B + QStringLiteral(" - Lot ") + ReplaceBadFileChars(im->FNrLot, u' ') + QStringLiteral(".zip");
  };
  bool common = true;
  switch (FOperType) {
    case otAMALGAMATION:
      common = false;
      for (const auto& im : FItems)
        if (im && im->FImobilType == kImobVechi) one(im.get(), lotName(im.get()), true);
      for (const auto& im : FItems)
        if (im && im->FImobilType == kImobNou) one(im.get(), B + QStringLiteral(" - Rezultat.zip"), false);
      break;
    case otDISMEMBER:
      for (const auto& im : FItems)
        if (im && im->FImobilType == kImobNou) one(im.get(), lotName(im.get()), false);
      for (const auto& im : FItems)
        if (im && im->FImobilType == kImobVechi) one(im.get(), B + QStringLiteral(" - Initial.zip"), true);
      break;
    case otRECTIFY_BOUNDARIES: {
      common = false;
      int n = 0;
      for (const auto& im : FItems)
        if (im && im->FImobilType == kImobNou)
          one(im.get(), B + QStringLiteral(" - Nou ") + QString::number(++n) + QStringLiteral(".zip"), false);
      break;
    }
    default:
      break;
  }
  if (common) {
    const QFileInfo fi(FileName);
    const QString entry =
        fi.completeBaseName() + (FOperType == otDISMEMBER ? QStringLiteral(" - Loturi.dxf") : QStringLiteral(".dxf"));
    const QString zip = BlankBadFileNameChars(fi.path() + u'/' + FileNameNoExt(entry) + QStringLiteral(".zip"));
    QString err;
    if (!ZipAddToArchive(MakeDxfBytes(LayTeren, LayCladiri, CulTeren, CulCladiri, AScara, AHtxt_mm, ADpnt_mm),
                         entry, zip, &err)) {
      std::fprintf(stderr, "Error: %s\n", qPrintable(err));
      errors << zip + QStringLiteral(": ") + err;
    }
  }
  if (!errors.isEmpty() && Why) *Why = errors.join(u'\n');
  return errors.isEmpty();
}

void TImobile::SaveAllUItoCsvFiles(const QString& FileName, QChar ChCsv, int& CountFiles,
                                   TStringList* LstSavedFiles) const {
  CountFiles = 0;
  if (FItems.empty() || (FOperType != otCREATE_UI && FOperType != otRECREATE_UI)) return;
  QStringList written;
  for (const auto& im : FItems) {
    if (!im || im->Parcele.CountConstr() == 0) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const TParcela* p = im->Parcele.GetParcela(j);
      if (p->IsTeren() || p->ConstrInfo().GetCountIU() == 0) continue;
      QStringList lines;
      lines << QStringList{QStringLiteral("Suprafata construita"), QStringLiteral("Suprafata utila"),
                           QStringLiteral("Cota Teren"), QStringLiteral("Cota PUC"), QStringLiteral("Observatii"),
                           QStringLiteral("Scara"), QStringLiteral("Etaj"), QStringLiteral("Nr. Ap.")}
                   .join(ChCsv);
      for (const TIUinfo& u : p->ConstrInfo().LstIUinfo)
        lines << QStringList{ImobileExportArea(u.Sconstr), ImobileExportArea(u.Sutila), u.CotaTerenIndiv,
                             u.CotaPartCom, QuoteCsvField(CleanMultilineText(u.Mentiuni), ChCsv),
                             QuoteCsvField(u.Sc, ChCsv), QuoteCsvField(u.Et, ChCsv), QuoteCsvField(u.NrAp, ChCsv)}
                     .join(ChCsv);
      // A building name already written by another immovable of the work
      // takes that immovable's cadastral number too; a name still taken
      // gets a running number, so no file of this call is overwritten.
      QString name = FillMsg(FileName, p->Nume());
      if (written.contains(name, Qt::CaseInsensitive)) {
        QString nrCad = ReplaceBadFileChars(im->FNrCad, u'_');
        while (!nrCad.isEmpty() && (nrCad.endsWith(u'.') || nrCad.endsWith(u' '))) nrCad.chop(1);
        const QString base = nrCad.isEmpty() ? p->Nume() : p->Nume() + u'_' + nrCad;
        name = FillMsg(FileName, base);
        for (int n = 2; written.contains(name, Qt::CaseInsensitive); ++n)
          name = FillMsg(FileName, base + u'_' + QString::number(n));
      }
      written << name;
      if (!SaveListToFile(lines, name, etUTF8)) {
        ShowErrSaveFile(name);
        continue;
      }
      ++CountFiles;
      if (LstSavedFiles) LstSavedFiles->Add(name);
    }
  }
}

}  // namespace plovit::cadastre
