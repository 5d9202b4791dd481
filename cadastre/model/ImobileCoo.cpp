// The reader of the exchange file in which the CAD side hands a work over.
#include "Imobile.h"

#include "FctConv.h"
#include "FctMat.h"
#include "FisUtil.h"
#include "ModelSettings.h"
#include "UtilStream.h"
#include "VudGlobals.h"

#include <QFileInfo>

namespace plovit::cadastre {

namespace {

// A point line: name and two coordinates, rounded as the settings ask.
bool ImobileCooPoint(const QString& line, TParcPoint& p) {
  QString name, code;
  double x = 0, y = 0, z = 0;
  if (!ParseFreePointLineOut(line.trimmed(), name, x, y, z, code, false)) return false;
  if (cadastre::RoundCoo) {
    x = RoundToDec(x, NrZecCoo);
    y = RoundToDec(y, NrZecCoo);
  }
  p = TParcPoint();
  p.FNoPt = name;
  p.X = x;
  p.Y = y;
  return true;
}

QString ImobileCooValue(const QString& line) {
  const int eq = line.indexOf(u'=');
  return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

std::unique_ptr<TParcela> ImobileCooNewParcel(bool teren, int32_t numar, bool isNew) {
  auto p = std::make_unique<TParcela>();
  p->SetIsTeren(teren);
  p->FNumar = numar;
  p->SetDefaultColor(isNew);
  return p;
}

}  // namespace

bool TImobile::LoadFromCooFile(const QString& FileName, QString& VecNord, QString& VecSud, QString& VecVest,
                               QString& VecEst, QString* Why) {
  VecNord.clear();
  VecSud.clear();
  VecVest.clear();
  VecEst.clear();
  if (FileName.isEmpty() || !QFileInfo::exists(FileName)) return true;
  QStringList lines;
  TEncodingType enc = etANSI;
  if (!LoadListFromFileEnc(FileName, &lines, enc)) {
    if (Why) *Why = QStringLiteral("%1 cannot be read").arg(FileName);
    return false;
  }
  if (lines.size() < 2) return true;

  Clear();
  bool ok = false;
  const int t = lines[0].trimmed().toInt(&ok);
  FOperType = ok && t >= 0 && t <= 13 ? int8_t(t) : int8_t(6);

  const int n = int(lines.size());
  int i = 1;
  while (i < n) {
    const QString& line = lines[i];
    if (line == u"IMOB_N" || line == u"IMOB_V") {
      const bool isNew = line == u"IMOB_N";
      auto* im = new TImobil;
      im->FImobilType = isNew ? kImobNou : kImobVechi;
      Add(im);
      auto parc = ImobileCooNewParcel(true, 0, isNew);
      int32_t nrConstr = 0;
      ++i;
      for (; i < n && lines[i] != u"ENDIMOB"; ++i) {
        if (lines[i] == u"END") {
          parc->ClearStartEndComune();
          parc->SetCentroid(false);
          im->Parcele.Add(parc.release());
          parc = ImobileCooNewParcel(false, ++nrConstr, isNew);
          continue;
        }
        TParcPoint p;
        if (ImobileCooPoint(lines[i], p)) parc->AddPoint(p);
      }
      // The parcel begun after the last END is dropped with `parc`.
      if (isNew) {
        if (i + 1 < n && lines[i + 1].contains(QStringLiteral("NR_PAR_IMOB_N")))
          im->FNrParcTitlu = ImobileCooValue(lines[i + 1]);
      } else {
        for (int k = i + 1; k <= i + 4 && k < n; ++k) {
          const QString& id = lines[k];
          if (id.contains(QStringLiteral("NR_PAR_IMOB_V")))
            im->FNrParcTitlu = ImobileCooValue(id);
          else if (id.contains(QStringLiteral("NR_CF")))
            im->FNrCF = ImobileCooValue(id);
          else if (id.contains(QStringLiteral("NR_CAD")))
            im->FNrCad = ImobileCooValue(id);
          else if (id.contains(QStringLiteral("NR_TOPO")))
            im->FNrTopo = ImobileCooValue(id);
        }
      }
      ++i;  // past ENDIMOB
      continue;
    }
    if (line.startsWith(QStringLiteral("VEC_NORD="))) {
      VecNord = ImobileCooValue(line);
    } else if (line.startsWith(QStringLiteral("VEC_SUD="))) {
      VecSud = ImobileCooValue(line);
    } else if (line.startsWith(QStringLiteral("VEC_VEST="))) {
      VecVest = ImobileCooValue(line);
    } else if (line.startsWith(QStringLiteral("VEC_EST="))) {
      VecEst = ImobileCooValue(line);
    } else if (line.startsWith(QStringLiteral("POINTS"))) {
      int32_t idx = 0;
      for (int k = i + 1; k < n && lines[k] != u"ENDPNT"; ++k) {
        TParcPoint p;
        if (!ImobileCooPoint(lines[k], p)) continue;
        p.FIdxTab = ++idx;
        AddInvPoint(p);
      }
    }
    ++i;
  }
  return true;
}

}  // namespace plovit::cadastre
