#include "LayDrawVUD.h"

#include "FisLay.h"
#include "MyIniFis.h"

namespace plovit::cadastre {

namespace {

struct TItemLayVudRow {
  const char* nume;
  int32_t cul;
  double gros;
  const char* cont;
};

// clang-format off
const TItemLayVudRow kDefLayCPRows[] = {
    {"IMOBIL", 6, -1, "Limitele imobilelor"},
    {"CLADIRI", 3, -1, "Limitele construcţiilor"},
    {"TEXT", 7, -1, "Texte desen"},
    {"STATII_SI_ELEMENTE_NOI", 1, -1, "Staţii, puncte, simboluri, etc."},
    {"CAROIAJ_PAD", 7, -1, "Caroiaj PAD"},
};
const TItemLayVudRow kDefLayCMRows[] = {
    {"Parcele_teren_poly", 3, 0.4, "Limitele imobilelor"},
    {"Parcele_teren_text", 7, -1, "Texte identificare imobile"},
    {"Subparcele_poly", 8, 0.4, "Limitele subparcelelor dezmembrate"},
    {"Subparcele_text", 8, -1, "Texte identificare subparcele dezmembrate"},
    {"Constructii_poly", 4, 0.2, "Limitele construcţiilor"},
    {"Constructii_text", 4, -1, "Codurile construcţiilor"},
    {"Nr_postal_text", 7, -1, "Numerele poştale ale imobilelor din intravilan"},
};
const TItemLayVudRow kDefLaySCRows[] = {
    {"[COD_SIRSUP]_SECTOR_poly", 3, 1, "Limitele sectoarelor cadastrale"},
    {"[COD_SIRSUP]_SECTOR_txt", 7, -1, "Numerele sectoarelor cadastrale"},
    {"[COD_SIRSUP]_IMOBILE_poly", 7, 0.4, "Limitele imobilelor"},
    {"[COD_SIRSUP]_IMOBILE_txt", 7, -1, "ID-urile imobilelor"},
    {"[COD_SIRSUP]_CONSTRUCTII_poly", 7, 0.2, "Limitele construcţiilor definitive"},
    {"[COD_SIRSUP]_CONSTRUCTII_txt", 7, -1, "Codurile construcţiilor"},
    {"[COD_SIRSUP]_NR_POSTAL_txt", 7, -1, "Numerele poştale ale imobilelor din intravilan"},
    {"[COD_SIRSUP]_TOPONIMIE_txt", 7, -1, "Toponimie (denumiri: hidrografie, principale forme de relief, păduri, drumuri şi străzi, denumiri ale obiectivelor industriale, socioculturale, etc.)"},
    {"[COD_SIRSUP]_Cadrul_plansei", 7, -1, "Titlu, subtitluri, scara, sistemul de proiecţie, legenda, direcţia nord, număr planşă, schiţa cu dispunerea sectoarelor, caroiaj, executant şi data întocmirii"},
};
// No name or description ends in a blank: the settings file would lose it,
// and a list read back would differ from the one written.
const TItemLayVudRow kDefLayUATRows[] = {
    {"[COD_SIRSUP]_LIMITA_poly", 1, 1, "Limita UAT şi teritorii vecine"},
    {"[COD_SIRSUP]_LIMITA_txt", 7, -1, "Numele unităţilor administrativ-teritoriale"},
    {"[COD_SIRSUP]_INTRAV_poly", 5, 1, "Limitele intravilanului/intravilanelor"},
    {"[COD_SIRSUP]_INTRAV_txt", 7, -1, "Numărul/denumirea intravilanului/intravilanelor"},
    {"[COD_SIRSUP]_CORIDOR_poly", 6, 1, "Limitele coridoarelor de expropriere"},
    {"[COD_SIRSUP]_CORIDOR_txt", 6, -1, "Descrierea coridoarelor de expropriere"},
    {"[COD_SIRSUP]_ALTE_LIMITE_poly", 2, 1, "Alte limite"},
    {"[COD_SIRSUP]_ALTE_LIMITE_txt", 2, -1, "Descriere alte limite"},
    {"[COD_SIRSUP]_TARLA_poly", 30, 0.4, "Limita tarlalelor/cvartalelor"},
    {"[COD_SIRSUP]_TARLA_txt", 30, -1, "Numărul/denumirea tarlalelor/cvartalelor"},
    {"[COD_SIRSUP]_Cadrul_plansei", 7, -1, "Titlu, subtitluri, scara, sistemul de proiecţie, legenda, direcţia nord, număr planşă, schiţa cu dispunerea sectoarelor, caroiaj, executant şi data întocmirii"},
};
// clang-format on

template <size_t N>
TLstItemsLay LayDrawVudList(const TItemLayVudRow (&rows)[N]) {
  TLstItemsLay l;
  for (const TItemLayVudRow& r : rows)
    l.append({QString::fromUtf8(r.nume), r.cul, r.gros, QString::fromUtf8(r.cont)});
  return l;
}

QString LayDrawVudKey(const char* base, int i) { return QLatin1String(base) + QString::number(i); }

}  // namespace

const TLstItemsLay& DefLayCP() {
  static const TLstItemsLay l = LayDrawVudList(kDefLayCPRows);
  return l;
}
const TLstItemsLay& DefLayCM() {
  static const TLstItemsLay l = LayDrawVudList(kDefLayCMRows);
  return l;
}
const TLstItemsLay& DefLaySC() {
  static const TLstItemsLay l = LayDrawVudList(kDefLaySCRows);
  return l;
}
const TLstItemsLay& DefLayUAT() {
  static const TLstItemsLay l = LayDrawVudList(kDefLayUATRows);
  return l;
}

void TItemLay::ReadFromIniFile(const TIniFis* ini, const QString& s, int i, const TItemLay& def) {
  if (!ini) return;
  Nume = ini->ReadString(s, LayDrawVudKey("LayNume", i), def.Nume);
  Cul = ini->ReadInteger(s, LayDrawVudKey("LayCul", i), def.Cul);
  Gros = ini->ReadFloat(s, LayDrawVudKey("LayGros", i), def.Gros);
}

TItemLay TLstLayDraw::GetItemLay(int index) const {
  return index >= 0 && index < LstItems.size() ? LstItems[index] : TItemLay();
}

void TLstLayDraw::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  for (int i = 0; i < LstItems.size(); ++i) {
    const TItemLay def = LstItems[i];
    LstItems[i].ReadFromIniFile(ini, s, i, def);
  }
}

void TLstLayDraw::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  for (int i = 0; i < LstItems.size(); ++i) {
    ini->WriteString(s, LayDrawVudKey("LayNume", i), LstItems[i].Nume);
    ini->WriteInteger(s, LayDrawVudKey("LayCul", i), LstItems[i].Cul);
    ini->WriteFloat(s, LayDrawVudKey("LayGros", i), LstItems[i].Gros);
  }
}

void TLstLayDraw::DeleteKeyFromIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  for (int i = 0; i < LstItems.size(); ++i)
    for (const char* k : {"LayNume", "LayCul", "LayGros"}) ini->DeleteKey(s, LayDrawVudKey(k, i));
}

QString LayNameFromList(const TLstLayDraw& list, int index, int32_t sirSup, int32_t siruta,
                        const QString& numeUAT, bool withSect, const QString& nrSect) {
  if (index < 0 || index >= list.GetCountLay()) return QString();
  QString s = list.LstItems[index].Nume;
  if (s.isEmpty()) return QString();
  s.replace(QLatin1String("COD_SIRSUP"), QString::number(sirSup));
  s.replace(QLatin1String("COD_SIRUTA"), QString::number(siruta));
  s.replace(QLatin1String("UAT_IMOB"), numeUAT);
  s.replace(QLatin1String("NUME_UAT"), numeUAT);
  if (withSect) s.replace(QLatin1String("NR_SECT"), nrSect);
  return CleanLayerName(s);
}

QString TItemTabParc::GetColText(int i) const {
  const QString* cols[13] = {&NrTarla,    &NrCrt,      &NrCadIni,   &NrCFIni,       &NrParcTopo,
                             &NrCadCFFin, &SupParcAct, &CatFol,     &SupTotImobAct, &SupTotImobMas,
                             &NumePrenProp, &ActProp,  &Obs};
  return i >= 0 && i < 13 ? *cols[i] : QString();
}

QString TItemTabIdent::GetColText(int i) const {
  const QString* cols[5] = {&NrCrt, &NrParcTopo, &ActProp, &NumePrenProp, &Adresa};
  return i >= 0 && i < 5 ? *cols[i] : QString();
}

}  // namespace plovit::cadastre
