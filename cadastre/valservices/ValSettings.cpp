#include "ValSettings.h"

#include <QFileInfo>
#include <algorithm>

#include "FctStr.h"
#include "MsgSink.h"
#include "MyIniFis.h"

namespace plovit::cadastre {

namespace {
const QString kSec = QString::fromLatin1(kValSection);

// The remembered reals, in their stored order.
struct RealKey {
  const char* Key;
  double TValContract::*Field;
};
constexpr RealKey kReals[] = {
    {"CotaTVA", &TValContract::TVA},       {"ProcNeident", &TValContract::PN},  {"ProcDispCL", &TValContract::PD},
    {"PretImobIntrav", &TValContract::F2}, {"PretImobExtrav", &TValContract::F1}, {"ProcLivrImob", &TValContract::PL},
    {"PretPerHa", &TValContract::PH},      {"ProcLivr", &TValContract::PLH},    {"ProcSubLivr", &TValContract::PSL},
};
}  // namespace

void ReadValSettings(const TIniFis& ini, TValSettings& s) {
  TValContract& k = s.Contract;
  s.FilterIdx = ini.ReadInteger(kSec, QStringLiteral("FilterIdx"), s.FilterIdx);
  k.NL = ini.ReadString(kSec, QStringLiteral("NrLivr"), k.NL);
  k.NSL = ini.ReadString(kSec, QStringLiteral("NrSubLivr"), k.NSL);
  k.NPV = ini.ReadString(kSec, QStringLiteral("NrPV"), k.NPV);
  if (!k.NPV.isEmpty()) s.DataPV = ini.ReadDate(kSec, QStringLiteral("DataPV"), s.DataPV);
  for (const RealKey& r : kReals) k.*r.Field = ini.ReadFloat(kSec, QString::fromLatin1(r.Key), k.*r.Field);
  k.NZ = std::clamp(ini.ReadInteger(kSec, QStringLiteral("NrZecLei"), k.NZ), 0, 2);
}

void WriteValSettings(TIniFis& ini, const TValSettings& s) {
  const TValContract& k = s.Contract;
  ini.WriteInteger(kSec, QStringLiteral("FilterIdx"), s.FilterIdx);
  ini.WriteString(kSec, QStringLiteral("NrLivr"), k.NL);
  ini.WriteString(kSec, QStringLiteral("NrSubLivr"), k.NSL);
  ini.WriteString(kSec, QStringLiteral("NrPV"), k.NPV);
  ini.WriteDate(kSec, QStringLiteral("DataPV"), s.DataPV);
  for (const RealKey& r : kReals) ini.WriteFloat(kSec, QString::fromLatin1(r.Key), k.*r.Field);
  ini.WriteInteger(kSec, QStringLiteral("NrZecLei"), k.NZ);
}

bool SaveValSettings(const QString& fileName, const TValSettings& s, int tries) {
  TIniFis ini(fileName, true);
  WriteValSettings(ini, s);
  return SaveIniWithRetries(ini, tries);
}

int ParseZoomText(const QString& text) {
  QString t = text;
  while (t.startsWith(u' ')) t.remove(0, 1);
  while (t.endsWith(u' ')) t.chop(1);
  if (t.endsWith(u'%')) t.chop(1);
  return StrToIntDefRange(t, 1, 1000, 100);
}

}  // namespace plovit::cadastre
