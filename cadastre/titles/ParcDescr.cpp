#include "ParcDescr.h"

#include "DdaptConst.h"
#include "DdaptDB.h"
#include "DdaptFoundRows.h"
#include "FctStr.h"
#include "SavedParc.h"
#include "WinFct.h"

#include <cmath>

namespace plovit::cadastre {

namespace {

enum : int { fLarea = 4, fIe = 7, fData = 8, fTip = 9, fConstit = 10, fStare = 11, fDuplicat = 12, fObs = 13,
             fDefunct = 14 };

}  // namespace

QString FoundRowDisplayText(const TDdaptFoundRows& rows, int row, int column) {
  const QVariant v = rows.Value(row, column);
  const QString text = v.isNull() ? QString() : v.toString();
  switch (column) {
    case fLarea: return v.isNull() ? QString() : RealToStrGen(v.toDouble());
    case fIe: return GetStrDestTeren(text);
    case fData: return v.isNull() ? QString() : DateToStrOrEmpty(v.toDouble(), FormatSettings());
    case fTip: return GetStrTipTitlu(text);
    case fConstit: return GetStrModDoband(text);
    case fStare: return GetStrStareTitlu(text);
    case fDuplicat: return GetStrDuplicat(v.toBool(), v.isNull() || text.isEmpty());
    default: return text;
  }
}

double FoundRowIdNrTitlu(const TDdaptFoundRows& rows, int row) {
  const QVariant v = rows.Value(row, 15);
  return v.isNull() || v.toString().isEmpty() ? 0.0 : v.toDouble();
}

double FoundRowIdNrParc(const TDdaptFoundRows& rows, int row) {
  const QVariant v = rows.Value(row, 16);
  return v.isNull() || v.toString().isEmpty() ? 0.0 : v.toDouble();
}

QString DescrCaption(const QString& text, int level) {
  QString c;
  for (int i = 0; i < level; ++i) c += StrIndent;
  if (level > 0) c += QStringLiteral("- ");
  return c + text;
}

bool TParcDescrState::Show(const TDdaptFoundRows& rows, int row, TddaptDB* db, const QString& firstNameSep,
                           bool sortOwners) {
  const double t = FoundRowIdNrTitlu(rows, row), p = FoundRowIdNrParc(rows, row);
  if (std::abs(t - FLastIdNrTitlu) < 0.001 && std::abs(p - FLastIdNrParc) < 0.001 && FDescr.Built) return false;
  FDescr = TParcDescr{};
  FDescr.Built = true;
  FLastIdNrTitlu = t, FLastIdNrParc = p;
  ++FBuilds;
  if (std::abs(t) < 0.001 || std::abs(p) < 0.001) return true;
  for (int c = 0; c <= fDefunct; ++c) {
    if (c == fObs) continue;  // the remarks are not described
    FDescr.Lines.push_back({DescrCaption(CaptionsInfoParc.value(c), 0), FoundRowDisplayText(rows, row, c).trimmed(), 0});
  }
  FDescr.Lines.push_back({QStringLiteral("Titulari"), QString(), 0});
  QStringList owners;
  if (db) db->GetAllTitleOwners(t, firstNameSep, sortOwners, &owners);
  for (const QString& o : owners) FDescr.Lines.push_back({DescrCaption(QString(), 1), o.trimmed(), 1});
  FDescr.Owners = owners.join(QStringLiteral(", "));
  return true;
}

int LocateSavedParcel(const TDdaptFoundRows& rows, const QString& tarla, const QString& parcela,
                      const QString& nrTitlu, const QString& sup) {
  if (tarla.isEmpty() && parcela.isEmpty() && nrTitlu.isEmpty() && sup.isEmpty()) return -2;
  for (int r = 0; r < rows.rowCount(); ++r) {
    auto field = [&](int c) {
      const QVariant v = rows.Value(r, c);
      return v.isNull() ? QString() : v.toString().trimmed();
    };
    if (field(1) == tarla && field(2) == parcela && field(3) == nrTitlu &&
        (field(4) == sup || SavedAreaText(rows.Value(r, 4).toDouble()) == sup))
      return r;
  }
  return -1;
}

}  // namespace plovit::cadastre
