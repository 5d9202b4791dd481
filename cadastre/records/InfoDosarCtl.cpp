#include "InfoDosarCtl.h"

#include <cmath>

namespace plovit::cadastre {

namespace {
const QDate kDayZero(1899, 12, 30);
QDate DayOf(double d) { return kDayZero.addDays(qint64(std::floor(d))); }
double SerialOf(const QDate& d) { return d.isValid() ? double(kDayZero.daysTo(d)) : 0; }
QString Cut(const QString& s) { return s.left(kInfoDosarNrMax); }
}  // namespace

void TInfoDosarCtl::Set(const TInfoDosar& r, const QDate& today) {
  const QString nrs[kPairs] = {r.NrDosDep, r.NrIncResp, r.NrDosRedep, r.NrIncIntab};
  const double dates[kPairs] = {r.DataDosDep, r.DataIncResp, r.DataDosRedep, r.DataIncIntab};
  for (int i = 0; i < kPairs; ++i) {
    Pairs[i].Nr = Cut(nrs[i]);
    Pairs[i].Date = std::abs(dates[i]) > 1e-8 ? DayOf(dates[i]) : today;
  }
  NrIE = Cut(r.NrIE), NrCF = Cut(r.NrCF), NrCad = Cut(r.NrCad);
  // Compared as the window reads it back: a number with blanks around it
  // is not a change the user made.
  FInitial = Get();
}

TInfoDosar TInfoDosarCtl::Get() const {
  TInfoDosar r;
  auto pair = [this](TPair p, QString& nr, double& date) {
    nr = Pairs[p].Nr.trimmed();
    date = nr.isEmpty() ? 0 : SerialOf(Pairs[p].Date);
  };
  pair(pDosDep, r.NrDosDep, r.DataDosDep);
  pair(pIncResp, r.NrIncResp, r.DataIncResp);
  pair(pDosRedep, r.NrDosRedep, r.DataDosRedep);
  pair(pIncIntab, r.NrIncIntab, r.DataIncIntab);
  r.NrIE = NrIE.trimmed(), r.NrCF = NrCF.trimmed(), r.NrCad = NrCad.trimmed();
  return r;
}

void TInfoDosarCtl::TypeNrIE(const QString& text) {
  NrIE = Cut(text);
  NrCF = NrIE;
  NrCad = NrIE;
}

}  // namespace plovit::cadastre
