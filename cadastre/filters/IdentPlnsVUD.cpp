#include "IdentPlnsVUD.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include "FctConv.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "Parcela.h"
#include "UtilStream.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

QString IdentPlnsSortKey(const QString& nr) { return PadLeftCh(nr, u'0', 16); }

}  // namespace

void TIdentPlns::Add(std::unique_ptr<TPoly2D> poly, const QString& nrPlns) {
  if (poly) poly->SetNmLay(nrPlns);
  FItems.push_back(std::move(poly));
}

const TPoly2D* TIdentPlns::GetPoly2D(int index) const {
  return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

bool TIdentPlns::LoadFromFile(const QString& fileName, QString* why) {
  auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return fail(QStringLiteral("%1: %2").arg(fileName, f.errorString()));
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return fail(QStringLiteral("%1: %2").arg(fileName, f.errorString()));
  f.close();
  TEncodingType enc = etUnicode;
  static const QRegularExpression identPlnsBreak(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = DecodeFileBytes(bytes, enc).split(identPlnsBreak);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  const QString start = QStringLiteral("ENT_PLNS");
  const QString end = QStringLiteral("END");
  if (lines.isEmpty() || lines.first() != start)
    return fail(QStringLiteral("%1: no plan-sheet record (\"ENT_PLNS\")").arg(fileName));
  // The answer is taken: the exchange file is free for the next one.
  CreateEmptyFile(fileName);
  if (lines.size() <= 2) return fail(QStringLiteral("%1: the plan-sheet record is cut short").arg(fileName));
  const int before = Count();
  for (int i = 0; i < lines.size(); ++i) {
    if (lines.at(i) != start) continue;
    // The line after the start is not used; the next one is the number.
    const int nrLine = i + 2;
    if (nrLine >= lines.size()) break;
    auto poly = std::make_unique<TPoly2D>();
    int j = nrLine;
    for (; j < lines.size() && lines.at(j) != end; ++j) {
      QString name, code;
      double x = 0, y = 0, z = 0;
      if (ParseFreePointLineOut(TrimBlanks(lines.at(j)), name, x, y, z, code, false)) poly->AddPoint(x, y);
    }
    poly->SetClosed(true);
    poly->SetColor(0);
    Add(std::move(poly), lines.at(nrLine));
    i = j;
  }
  Sort();
  if (Count() == before) return fail(QStringLiteral("%1: no plan sheet could be read").arg(fileName));
  return true;
}

QString TIdentPlns::GetImobNrPlns(const cadastre::TParcela* parc) const {
  if (FItems.empty() || !parc || parc->CountPoint() == 0) return {};
  const QString sep = TrimBlanks(SepEnum);
  QString out;
  for (const auto& poly : FItems) {
    if (!poly) continue;
    for (int k = 0; k < parc->CountPoint(); ++k) {
      const cadastre::TParcPoint p = parc->GetPoint(k);
      if (poly->PointIsInsideLim(p.X, p.Y, 1e-8) == 1) {
        out += poly->NmLay() + sep;
        break;
      }
    }
  }
  if (!sep.isEmpty() && out.endsWith(sep)) out.chop(sep.size());
  return TrimBlanks(out);
}

void TIdentPlns::SetMinMaxForAll() {
  for (auto& poly : FItems)
    if (poly) poly->SetMinMax(true);
}

void TIdentPlns::Sort() {
  if (Count() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
    const QString ka = a ? IdentPlnsSortKey(a->NmLay()) : QString();
    const QString kb = b ? IdentPlnsSortKey(b->NmLay()) : QString();
    return QString::compare(ka, kb, Qt::CaseSensitive) < 0;
  });
}

TElemInsBlk TElemInsBlkList::GetElemInsBlk(int index) const {
  return index >= 0 && index < Count() ? FItems[size_t(index)] : TElemInsBlk();
}

void TElemInsBlkList::SetElemInsBlk(int index, const TElemInsBlk& value) {
  if (index >= 0 && index < Count()) FItems[size_t(index)] = value;
}

}  // namespace plovit::cadastre
