#include "UATVecTables.h"

#include <QRegularExpression>

#include "Parcela.h"

namespace plovit::cadastre::editing {

TVecUATTables VecTablesFromRecord(const TVecLimUAT& rec, int pointCount) {
  TVecUATTables t;
  for (int i = 0; i < rec.GetCountVecNumeUAT(); ++i) t.Names << rec.GetVecNumeUAT(i);
  const auto in = [](int v, int n) { return v >= 0 && v < n ? v : -1; };
  for (int i = 0; i < rec.GetCountVecLatUAT(); ++i) {
    const TVecLatUAT s = rec.GetVecLatUAT(i);
    t.Sides.push_back({in(s.IndexFrom, pointCount), in(s.IndexTo, pointCount), in(s.IndexVec, int(t.Names.size()))});
  }
  return t;
}

TVecLimUAT VecRecordFromTables(const TVecUATTables& t, const TParcela* outline) {
  TVecLimUAT r;
  r.SetCountVecNumeUAT(int(t.Names.size()));
  for (int i = 0; i < t.Names.size(); ++i) r.SetVecNumeUAT(i, t.Names[i]);
  r.SetCountVecLatUAT(int(t.Sides.size()));
  for (size_t i = 0; i < t.Sides.size(); ++i) r.SetVecLatUAT(int(i), {t.Sides[i].From, t.Sides[i].To, t.Sides[i].Vec});
  r.FParcPointChkSum = outline ? outline->GetParcPointChkSum() : 0;
  return r;
}

QString NormNeighbourNameUAT(const QString& name) {
  QString s = name;
  for (QChar c : {u'/', u'\\', u'_', u',', u';'}) s.replace(c, u' ');
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return s.replace(blanks, QStringLiteral(" ")).trimmed();
}

void InsertNeighbourUAT(TVecUATTables& t, int at, const QString& name) {
  at = std::clamp(at, 0, int(t.Names.size()));
  t.Names.insert(at, name);
  for (TVecSideRow& s : t.Sides)
    if (s.Vec >= at) ++s.Vec;
}

void DeleteNeighbourUAT(TVecUATTables& t, int row) {
  if (row < 0 || row >= t.Names.size()) return;
  t.Names.removeAt(row);
  for (TVecSideRow& s : t.Sides) {
    if (s.Vec == row)
      s.Vec = -1;
    else if (s.Vec > row)
      --s.Vec;
  }
}

void SwapNeighboursUAT(TVecUATTables& t, int a, int b) {
  if (a < 0 || b < 0 || a >= t.Names.size() || b >= t.Names.size() || a == b) return;
  t.Names.swapItemsAt(a, b);
  for (TVecSideRow& s : t.Sides) {
    if (s.Vec == a)
      s.Vec = b;
    else if (s.Vec == b)
      s.Vec = a;
  }
}

TVecCheckUAT CheckVecTablesUAT(const TVecUATTables& t, int pointCount) {
  TVecCheckUAT c;
  const auto fail = [&](const QString& text, int table, int col, int row) {
    c.Ok = false;
    c.Text = text;
    c.Table = table, c.Col = col, c.Row = row;
    return c;
  };
  const auto nr = [](size_t i) { return QString::number(i + 1); };
  const bool noNames = t.Names.isEmpty() || (t.Names.size() == 1 && t.Names[0].trimmed().isEmpty());
  if (noNames) return fail(QString::fromUtf8("Tabelul cu vecini este gol!"), 0, 0, 0);
  for (int i = 0; i < t.Names.size(); ++i)
    if (t.Names[i].trimmed().isEmpty())
      return fail(QString::fromUtf8("Nu sunt acceptate rânduri incomplete în tabelul cu vecini!"), 0, 1, i + 1);
  const bool noSides = t.Sides.empty() || (t.Sides.size() == 1 && t.Sides[0].Empty());
  if (noSides) return fail(QString::fromUtf8("Tabelul cu laturi este gol!"), 1, 0, 0);
  for (size_t i = 0; i < t.Sides.size(); ++i)
    if (t.Sides[i].Empty())
      return fail(QString::fromUtf8("Nu sunt acceptate rânduri incomplete în tabelul cu laturi!"), 1, 1, int(i) + 1);
  for (size_t i = 0; i < t.Sides.size(); ++i) {
    const TVecSideRow& s = t.Sides[i];
    if (s.From < 0)
      return fail(QString::fromUtf8("Indexul laturii de plecare de pe rândul %1 nu a fost introdus!").arg(nr(i)), 1, 1,
                  int(i) + 1);
    if (s.To < 0)
      return fail(QString::fromUtf8("Indexul laturii de final de pe randul %1 nu a fost introdus!").arg(nr(i)), 1, 2,
                  int(i) + 1);
    if (s.Vec < 0)
      return fail(QString::fromUtf8("Nu a fost introdus vecinul alocat laturii de pe rândul %1!").arg(nr(i)), 1, 3,
                  int(i) + 1);
  }
  for (size_t i = 0; i < t.Sides.size(); ++i) {
    const TVecSideRow& s = t.Sides[i];
    if (s.From >= pointCount)
      return fail(QString::fromUtf8("Indexul laturii de plecare de pe rândul %1 este greşit!").arg(nr(i)), 1, 1,
                  int(i) + 1);
    if (s.To >= pointCount)
      return fail(QString::fromUtf8("Indexul laturii de final de pe rândul %1 este greşit!").arg(nr(i)), 1, 2,
                  int(i) + 1);
    if (s.Vec >= t.Names.size())
      return fail(QString::fromUtf8("Vecinul alocat laturii pe rândul %1 nu poate fi identificat!").arg(nr(i)), 1, 3,
                  int(i) + 1);
  }
  return c;
}

}  // namespace plovit::cadastre::editing
