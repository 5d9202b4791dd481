#include "AttribTable.h"

#include <QFileInfo>

#include "FctStr.h"
#include "FisRtf.h"
#include "MyIniFis.h"
#include "TextNormVUD.h"

namespace plovit::cadastre {

namespace {

struct AttribTableGrup {
  const char* name;
  int first;
  uint8_t r, g, b;
};

// Group name, first attribute, colour; a group runs to the next one's start.
constexpr AttribTableGrup kAttribTableGrups[kAtribGrupCount] = {
    {"Autorizat", 0, 255, 255, 224},
    {"Lucrare - General", 19, 128, 128, 0},
    {"Lucrare - Obiectul înscrierii", 26, 221, 160, 221},
    {"Lucrare - Observaţii despre imobil", 31, 0, 128, 128},
    {"Lucrare - Vecinătăţi", 34, 192, 220, 192},
    {"Lucrare - Documentaţie", 38, 240, 128, 128},
    {"Lucrare - Cerere de informaţii", 45, 100, 149, 237},
    {"Lucrare - Declaraţia titularilor", 49, 255, 140, 0},
    {"Lucrare - Descriere operaţiuni", 50, 154, 205, 50},
    {"Lucrare - Proces verbal de vecinătate", 55, 222, 184, 135},
    {"Lucrare - Actualizare imobil", 61, 175, 238, 238},
    {"Lucrare - Operaţiuni cu UI", 64, 143, 188, 143},
    {"Lucrare - Recepţie tehnică", 85, 255, 218, 185},
    {"Lucrare - Repoziţionare", 97, 72, 209, 204},
    {"Lucrare - Certificat de urbanism", 98, 255, 215, 0},
    {"Titulari persoane", 103, 124, 252, 0},
    {"Acte", 120, 210, 180, 140},
    {"Elemente despre imobile", 126, 147, 112, 219},
    {"Descrierea imobilelor şi a construcţiilor", 201, 240, 230, 140},
    {"Adresele imobilelor şi ale construcţiilor", 211, 176, 196, 222},
    {"Compunerea parcelelor TEREN", 217, 188, 143, 143},
    {"Compunerea parcelelor construcţii", 232, 0, 191, 255},
    {"Suprafeţe", 238, 107, 142, 35},
    {"Tabele cu coordonate", 267, 255, 140, 0},
    {"General", 276, 255, 255, 0},
};

struct AttribTableRow {
  const char* name;
  const char* desc;
};

constexpr AttribTableRow kAttribTableRows[] = {
#define PLOVIT_ATRIB(name, desc) {#name, desc},
#include "AttribTable.def"
#undef PLOVIT_ATRIB
};
static_assert(sizeof(kAttribTableRows) / sizeof(kAttribTableRows[0]) == kAtribCount);

const char kAttribTableSecTitle[] = "OperAnxTitle";

}  // namespace

int AtribGrup(int at) {
  int g = 0;
  for (int i = 0; i < kAtribGrupCount; ++i)
    if (at >= kAttribTableGrups[i].first) g = i;
  return g;
}

uint32_t AtribGrupColor(int grup) {
  if (grup < 0 || grup >= kAtribGrupCount) return 0;
  const auto& g = kAttribTableGrups[grup];
  return uint32_t(g.r) | uint32_t(g.g) << 8 | uint32_t(g.b) << 16;
}

bool IsIndexedAtrib(int at) {
  return at >= 0 && at < kAtribCount && QLatin1String(kAttribTableRows[at].name).endsWith(QLatin1String("_XX"));
}

const TLstTipAtrib& DefaultLstTipAtrib() {
  static const TLstTipAtrib table = [] {
    TLstTipAtrib t;
    for (int i = 0; i < kAtribCount; ++i) {
      t[i].Name = QString::fromUtf8(kAttribTableRows[i].desc);
      t[i].id = QString::fromLatin1(kAttribTableRows[i].name);
      t[i].idxGrp = AtribGrup(i);
      t[i].Color = AtribGrupColor(t[i].idxGrp);
    }
    return t;
  }();
  return table;
}

const std::array<QString, kAtribGrupCount>& AtribGrupNames() {
  static const std::array<QString, kAtribGrupCount> names = [] {
    std::array<QString, kAtribGrupCount> n;
    for (int i = 0; i < kAtribGrupCount; ++i) n[i] = QString::fromUtf8(kAttribTableGrups[i].name);
    return n;
  }();
  return names;
}

const TTextePAD& DefaultTextePAD() {
  static const TTextePAD texts = [] {
    TTextePAD t;
    const QString title = QString::fromUtf8("Plan de amplasament şi delimitare a imobilului");
    for (int type : {0, 6, 12, 13}) t[type + 1] = {QStringLiteral("16"), title, QString(), QString()};
    t[2 + 1] = {QStringLiteral("17"), title, QString::fromUtf8("cu propunerea de alipire"),
                QString::fromUtf8("cu propunerea de alipire pentru eliberare certificat de urbanism")};
    t[5 + 1] = {QStringLiteral("17"), title, QString::fromUtf8("cu propunerea de dezlipire"),
                QString::fromUtf8("cu propunerea de dezlipire pentru eliberare certificat de urbanism")};
    return t;
  }();
  return texts;
}

TItemTextePAD DefaultItemTextePAD(int operType) {
  if (operType < -1 || operType > 14) return {};
  return DefaultTextePAD()[operType + 1];
}

TItemTextePAD ReadItemTextePAD(const QString& iniFileName, int operType) {
  TItemTextePAD item = DefaultItemTextePAD(operType);
  if (iniFileName.isEmpty() || !QFileInfo::exists(iniFileName)) return item;
  const TIniFis ini(iniFileName, true);
  const QString sec = QString::fromLatin1(kAttribTableSecTitle);
  const QString n = QString::number(operType);
  item.NrAnexa = ini.ReadString(sec, QStringLiteral("NrAnexa") + n, item.NrAnexa);
  item.TitluLin1 = ini.ReadString(sec, QStringLiteral("TitluLin1") + n, item.TitluLin1);
  item.TitluLin2 = ini.ReadString(sec, QStringLiteral("TitluLin2") + n, item.TitluLin2);
  item.TitluLin2CU = ini.ReadString(sec, QStringLiteral("TitluLin2CU") + n, item.TitluLin2CU);
  return item;
}

const TContestAtribs& ContestAtribs() {
  static const TContestAtribs list = [] {
    TContestAtribs l;
    const char* names[11] = {"NR_CER_RECTIF",  "DATA_CER_RECTIF",       "UAT_IMOB",          "PRIMARIE_UAT",
                             "NR_SECT_CAD",    "ID_TEREN",              "OBIECTE_CONTESTATIE", "ACTE_DEPUSE",
                             "NDA_CER_CONTESTATAR", "NUME_PREN_CONTESTATAR", "REPREZ_LEG_CONTESTATAR"};
    for (int i = 0; i < 11; ++i) l[i].Name = QString::fromLatin1(names[i]);
    return l;
  }();
  return list;
}

QString GetIndexedAtribName(const QString& name, int index) {
  const int p = name.indexOf(QLatin1String("XX"));
  if (p < 0) return name;
  QString r = name;
  return r.replace(p, 2, QString::number(index));
}

QString GetAtribPlainText(const QString& text) { return RestoreCtrlChars(text); }

QString GetAtribRtfText(const QString& text) { return documents::TextToRtfParagraphsEx(GetAtribPlainText(text), true); }

bool IsCharInArray(QChar ch, const QString& chars) { return chars.contains(ch); }

QString AtribRtfStored(const QString& text) {
  QString r;
  r.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'\\' || c == u'{' || c == u'}') r += u'\\';
    r += c;
  }
  return r;
}

QString AtribEscapesToRtf(const QString& text) {
  QString r;
  r.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'{' || c == u'}') {
      r += u'\\';
      r += c;
    } else if (c != u'\\') {
      r += c;
    } else if (text.mid(i, 4) == QLatin1String("\\r\\n")) {
      r += QLatin1String("\\par ");
      i += 3;
    } else if (text.mid(i, 2) == QLatin1String("\\n")) {
      r += QLatin1String("\\par ");
      ++i;
    } else if (text.mid(i, 2) == QLatin1String("\\t")) {
      r += QLatin1String("\\tab ");
      ++i;
    } else {
      r += u'/';
    }
  }
  return r;
}

QString AtribPlainToRtf(const QString& text) { return documents::TextToRtfParagraphsEx(GetAtribPlainText(text), false); }

QString AtribDots(int n) { return n <= 0 ? QString() : TrimBlanks(RepeatStr(QStringLiteral(". "), n)); }

QString AtribWords(int n) {
  if (n < 0 || n > 999) return QString::number(n);
  return QString::number(n) + QStringLiteral(" (") + cadastre::IntToWordsRo(n, false, false) + u')';
}

}  // namespace plovit::cadastre
