#include "FilterDBT.h"

#include "DdaptConst.h"
#include "DdaptDB.h"
#include "DdaptFoundRows.h"

#include <QFileInfo>

#include <cmath>

namespace plovit::cadastre {

namespace {

const QString kSection = QStringLiteral("FilterDBT");

bool NotZero(double v) { return std::abs(v) > 1e-8; }

QString Before(const QString& text, const QString& sep) {
  const int at = sep.isEmpty() ? -1 : int(text.indexOf(sep));
  return at < 0 ? text : text.left(at);
}

}  // namespace

void TDbtCheckList::SetItems(const QStringList& items, const QList<int32_t>& keys) {
  FItems = items;
  FChecked = QList<bool>(items.size(), false);
  FKeys = keys;
}

TFilterDBT::TFilterDBT()
    : DestTeren(QStringList{QStringLiteral("Intravilan"), QStringLiteral("Extravilan")}),
      TipTitlu(StrTipTitlu),
      StareTitlu(StrStareTitlu.mid(1)) {}

void TFilterDBT::SetExtractLists(const TLocalitatiList& localities, const TCategFolList& landUses) {
  QStringList items;
  QList<int32_t> keys;
  for (int i = 0; i < localities.Count(); ++i) {
    items << localities.GetLocalitati(i).Nume;
    keys << localities.GetLocalitati(i).id;
  }
  Loc.SetItems(items, keys);
  items.clear(), keys.clear();
  for (int i = 0; i < landUses.Count(); ++i) {
    items << landUses.GetCategFol(i).Desc;
    keys << landUses.GetCategFol(i).id;
  }
  CategFol.SetItems(items, keys);
  FHasExtract = true;
}

void TFilterDBT::ClearExtractLists() {
  Loc.SetItems({});
  CategFol.SetItems({});
  FHasExtract = false;
}

void TFilterDBT::LocalityClicked(int index) {
  if (index == 0) {
    if (Loc.Checked(0))
      for (int i = 1; i < Loc.Count(); ++i) Loc.SetChecked(i, false);
    return;
  }
  for (int i = 1; i < Loc.Count(); ++i)
    if (Loc.Checked(i)) {
      Loc.SetChecked(0, false);
      return;
    }
}

void TFilterDBT::SetSupMin(double value) {
  SupMin = value;
  if (SupMax < SupMin) SupMax = SupMin;
}

void TFilterDBT::SetSupMax(double value) { SupMax = value; }

QStringList TFilterDBT::MemoLines(const QString& memo) {
  QStringList lines = QString(memo).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // a memo's last line end
  return lines;
}

QString TFilterDBT::CleanMemo(const QString& memo) {
  QStringList out;
  for (QString line : MemoLines(memo)) {
    line.removeIf([](QChar c) { return c.unicode() < 32; });
    line = line.trimmed();
    if (line.isEmpty()) continue;
    bool seen = false;
    for (const QString& o : out) seen = seen || o.compare(line, Qt::CaseInsensitive) == 0;
    if (!seen) out << line;
  }
  return out.join(QLatin1String("\r\n"));
}

int TFilterDBT::SupCount() const { return NotZero(SupMin) || NotZero(SupMax) ? 1 : 0; }

int TFilterDBT::CountActiveFilters() const {
  int n = SupCount() + Loc.CountChecked() + DestTeren.CountChecked() + TipTitlu.CountChecked() +
          StareTitlu.CountChecked() + CategFol.CountChecked();
  for (const QString* m : {&MemoNrCadIE, &MemoNrTarla, &MemoNrParc, &MemoPers, &MemoNrTitlu})
    n += int(MemoLines(*m).size());
  return n;
}

bool TFilterDBT::AnyOption() const {
  return InclDerivTarla || InclDerivParc || SortTarla || SortParc || SortSup || IgnorePrenume || InclDerivTitlu;
}

void TFilterDBT::ClearNrTarla() {
  MemoNrTarla.clear();
  InclDerivTarla = SortTarla = false;
}

void TFilterDBT::ClearNrParc() {
  MemoNrParc.clear();
  InclDerivParc = SortParc = false;
}

void TFilterDBT::ClearSup() {
  SupMin = SupMax = 0;
  SortSup = false;
}

void TFilterDBT::ClearPers() {
  MemoPers.clear();
  IgnorePrenume = false;
}

void TFilterDBT::ClearNrTitlu() {
  MemoNrTitlu.clear();
  InclDerivTitlu = false;
}

void TFilterDBT::ClearAll() {
  for (TDbtCheckList* l : {&Loc, &DestTeren, &TipTitlu, &StareTitlu, &CategFol}) l->UncheckAll();
  ClearNrCadIE();
  ClearNrTarla();
  ClearNrParc();
  ClearSup();
  ClearPers();
  ClearNrTitlu();
}

TDbtPersonLists TFilterDBT::ParsePersons(const QString& memo, const QString& firstNameSep, bool ignorePrenume) {
  const QString sep = firstNameSep.isEmpty() ? QStringLiteral(" ") : firstNameSep;
  TDbtPersonLists out;
  const QStringList lines = MemoLines(memo);
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    const int blank = int(line.indexOf(QLatin1Char(' ')));
    const QString nume = (blank < 0 ? line : line.left(blank)).trimmed();
    const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    const int blank2 = int(rest.indexOf(QLatin1Char(' ')));
    QString ini = blank2 < 0 ? rest : rest.left(blank2);
    QString prenume;
    if (ini.contains(QLatin1Char('.'))) {
      prenume = Before(blank2 < 0 ? QString() : rest.mid(blank2 + 1).trimmed(), sep);
    } else {
      ini.clear();
      prenume = Before(rest, sep);
    }
    out.Nume << nume;
    out.Prenume << prenume;
    out.IniTata << ini;
  }
  if (ignorePrenume)
    for (const QString& line : lines)
      if (!line.trimmed().isEmpty() && line.indexOf(QLatin1Char(' ')) > 0) {
        out.Nume << line;
        out.Prenume << QString();
        out.IniTata << QString();
      }
  return out;
}

TDbtFilterLists TFilterDBT::BuildLists(const QString& firstNameSep) const {
  TDbtFilterLists l;
  for (int i = 0; i < Loc.Count(); ++i)
    if (Loc.Checked(i)) l.LocId << QString::number(Loc.Key(i));
  for (int i = 0; i < DestTeren.Count(); ++i)
    if (DestTeren.Checked(i)) l.DestTeren << QString::number(std::abs(i - 1));
  for (int i = 0; i < CategFol.Count(); ++i)
    if (CategFol.Checked(i)) l.CategFolId << QString::number(CategFol.Key(i));
  const TDbtPersonLists p = ParsePersons(MemoPers, firstNameSep, IgnorePrenume);
  l.PersNume = p.Nume, l.PersPrenume = p.Prenume, l.PersIniTata = p.IniTata;
  for (int i = 0; i < TipTitlu.Count(); ++i)
    if (TipTitlu.Checked(i)) l.TipTitlu << QString::number(i);
  for (int i = 0; i + 2 < StareTitlu.Count(); ++i)
    if (StareTitlu.Checked(i)) l.StareTitlu << CodStareTitlu.value(i + 1);
  l.FindDuplicatDa = StareTitlu.Checked(StareTitlu.Count() - 2);
  l.FindDuplicatNu = StareTitlu.Checked(StareTitlu.Count() - 1);
  l.NrCadIE = MemoLines(MemoNrCadIE);
  l.NrTarla = MemoLines(MemoNrTarla);
  l.NrParc = MemoLines(MemoNrParc);
  l.NrTitlu = MemoLines(MemoNrTitlu);
  l.InclDerivTarla = InclDerivTarla, l.InclDerivParc = InclDerivParc, l.IgnorePrenume = IgnorePrenume;
  l.InclDerivTitlu = InclDerivTitlu;
  l.SupMin = SupMin, l.SupMax = SupMax;
  l.SortTarla = SortTarla, l.SortParc = SortParc, l.SortSup = SortSup;
  return l;
}

// The memo escapes: TAB, LF and CR as "\t", "\n", "\r", and a backslash as
// "\\" so that a typed "\n" comes back as typed; a backslash before any
// other character stays as it is.
QString TFilterDBT::EscapeMemo(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
      case '\\': out += QLatin1String("\\\\"); break;
      case '\t': out += QLatin1String("\\t"); break;
      case '\n': out += QLatin1String("\\n"); break;
      case '\r': out += QLatin1String("\\r"); break;
      default: out += c;
    }
  }
  return out;
}

QString TFilterDBT::UnescapeMemo(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const QChar n = text[i + 1];
    if (n == QLatin1Char('\\')) out += QLatin1Char('\\');
    else if (n == QLatin1Char('t')) out += QLatin1Char('\t');
    else if (n == QLatin1Char('n')) out += QLatin1Char('\n');
    else if (n == QLatin1Char('r')) out += QLatin1Char('\r');
    else {
      out += c;
      continue;
    }
    ++i;
  }
  return out;
}

void TFilterDBT::WriteToIni(TIniFis& ini) const {
  ini.EraseSection(kSection);
  ini.WriteBool(kSection, QStringLiteral("KeepFilter"), KeepFilter);
  if (!KeepFilter) return;
  if (FHasExtract) ini.WriteValueItems(kSection, QStringLiteral("Locality"), true, Loc);
  ini.WriteBool(kSection, QStringLiteral("Intravilan"), DestTeren.Checked(0));
  ini.WriteBool(kSection, QStringLiteral("Extravilan"), DestTeren.Checked(1));
  ini.WriteString(kSection, QStringLiteral("LstNrCadIE"), EscapeMemo(MemoNrCadIE));
  ini.WriteBool(kSection, QStringLiteral("InclDerivTarla"), InclDerivTarla);
  ini.WriteBool(kSection, QStringLiteral("SortTarla"), SortTarla);
  ini.WriteString(kSection, QStringLiteral("LstNrTarla"), EscapeMemo(MemoNrTarla));
  ini.WriteBool(kSection, QStringLiteral("InclDerivParc"), InclDerivParc);
  ini.WriteBool(kSection, QStringLiteral("SortParc"), SortParc);
  ini.WriteString(kSection, QStringLiteral("LstNrParc"), EscapeMemo(MemoNrParc));
  ini.WriteFloat(kSection, QStringLiteral("SupMin"), SupMin);
  ini.WriteFloat(kSection, QStringLiteral("SupMax"), SupMax);
  ini.WriteBool(kSection, QStringLiteral("SortSup"), SortSup);
  ini.WriteString(kSection, QStringLiteral("LstPers"), EscapeMemo(MemoPers));
  ini.WriteBool(kSection, QStringLiteral("IgnorePrenume"), IgnorePrenume);
  ini.WriteString(kSection, QStringLiteral("LstNrTitlu"), EscapeMemo(MemoNrTitlu));
  ini.WriteBool(kSection, QStringLiteral("InclDerivTitlu"), InclDerivTitlu);
  ini.WriteValueItems(kSection, QStringLiteral("TipTitlu"), false, TipTitlu);
  ini.WriteValueItems(kSection, QStringLiteral("StareTitlu"), false, StareTitlu);
  if (FHasExtract) ini.WriteValueItems(kSection, QStringLiteral("CategFol"), true, CategFol);
}

void TFilterDBT::ReadFromIni(const TIniFis& ini) {
  KeepFilter = ini.ReadBool(kSection, QStringLiteral("KeepFilter"), KeepFilter);
  if (!KeepFilter) return;
  if (FHasExtract) ini.ReadValueItems(kSection, QStringLiteral("Locality"), true, Loc);
  DestTeren.SetChecked(0, ini.ReadBool(kSection, QStringLiteral("Intravilan"), DestTeren.Checked(0)));
  DestTeren.SetChecked(1, ini.ReadBool(kSection, QStringLiteral("Extravilan"), DestTeren.Checked(1)));
  auto memo = [&](const char* key, QString& m) {
    if (ini.ValueExists(kSection, QLatin1String(key)))
      m = UnescapeMemo(ini.ReadString(kSection, QLatin1String(key), QString()));
  };
  memo("LstNrCadIE", MemoNrCadIE);
  memo("LstNrTarla", MemoNrTarla);
  memo("LstNrParc", MemoNrParc);
  memo("LstPers", MemoPers);
  memo("LstNrTitlu", MemoNrTitlu);
  auto option = [&](const char* key, bool& v) { v = ini.ReadBool(kSection, QLatin1String(key), v); };
  option("InclDerivTarla", InclDerivTarla);
  option("SortTarla", SortTarla);
  option("InclDerivParc", InclDerivParc);
  option("SortParc", SortParc);
  option("SortSup", SortSup);
  option("IgnorePrenume", IgnorePrenume);
  option("InclDerivTitlu", InclDerivTitlu);
  SupMin = ini.ReadFloat(kSection, QStringLiteral("SupMin"), SupMin);
  SupMax = ini.ReadFloat(kSection, QStringLiteral("SupMax"), SupMax);
  ini.ReadValueItems(kSection, QStringLiteral("TipTitlu"), false, TipTitlu);
  ini.ReadValueItems(kSection, QStringLiteral("StareTitlu"), false, StareTitlu);
  if (FHasExtract) ini.ReadValueItems(kSection, QStringLiteral("CategFol"), true, CategFol);
  // The counters' refresh after reading: a stored "Fără localitate" beside
  // other localities is dropped.
  LocalityClicked(-1);
}

int SearchRefusal(const QString& mdbFile, const TddaptDB* db) {
  if (db && db->Connected()) return 0;
  if (mdbFile.isEmpty()) return 296;
  if (!QFileInfo(mdbFile).isFile()) return 297;
  return db ? 294 : -1;
}

bool ExecuteSearch(TddaptDB* db, const TFilterDBT& filter, bool applyFilter, const QString& firstNameSep,
                   TDdaptFoundRows* rows) {
  if (!db || !rows) return false;
  TddaptDB::TFindFilter f;
  const TDbtFilterLists l = applyFilter ? filter.BuildLists(firstNameSep) : TDbtFilterLists{};
  if (applyFilter) {
    f.LstLocId = &l.LocId, f.LstDestTeren = &l.DestTeren, f.LstNrCadIE = &l.NrCadIE, f.LstNrTarla = &l.NrTarla;
    f.LstNrParc = &l.NrParc, f.LstCategFolId = &l.CategFolId, f.LstPersNume = &l.PersNume;
    f.LstPersPrenume = &l.PersPrenume, f.LstPersFatherIni = &l.PersIniTata, f.LstNrTitlu = &l.NrTitlu;
    f.LstTipTitlu = &l.TipTitlu, f.LstStareTitlu = &l.StareTitlu;
    f.InclDerivTarla = l.InclDerivTarla, f.InclDerivParc = l.InclDerivParc, f.IgnorePrenume = l.IgnorePrenume;
    f.InclDerivTitlu = l.InclDerivTitlu, f.FindDuplicatDa = l.FindDuplicatDa, f.FindDuplicatNu = l.FindDuplicatNu;
    f.SupMin = l.SupMin, f.SupMax = l.SupMax;
    f.SortTarla = l.SortTarla, f.SortParc = l.SortParc, f.SortSup = l.SortSup;
  }
  if (db->LoadFindedQueryTitlu(f, rows)) return true;
  rows->Clear();
  return false;
}

}  // namespace plovit::cadastre
