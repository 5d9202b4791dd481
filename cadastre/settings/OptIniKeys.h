// The one description of an option record's keys serves its reading, its
// writing, its key deletion and the list of its keys: a record describes its
// keys once, in file order, to a visitor (OptIniReader, OptIniWriter,
// OptIniDeleter, OptIniKeyLister). Text forms: plain, quoted (inside double
// quotes, leading and trailing blanks kept) and escaped (TAB, LF and CR as
// "\t", "\n", "\r").
//
// Used by the option records of this folder only.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include "FctStr.h"
#include "FontProp.h"
#include "MyIniFis.h"

class QDate;

namespace plovit::cadastre {

inline QString OptKey(const char* base, int i) { return QLatin1String(base) + QString::number(i); }

// A line break cannot stand in a quoted value (it would start a line, and so
// a key, of its own): it is kept as the escapes "\r" and "\n", the way the
// choice lists of the options keep their lines.
inline QString OptQuotedValue(const QString& v) {
  if (!v.contains(QLatin1Char('\r')) && !v.contains(QLatin1Char('\n'))) return v;
  QString s = v;
  s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
  s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  return s;
}

// A plain value has its line breaks turned into blanks for the same reason.
inline QString OptPlainValue(const QString& v) {
  QString s = v;
  for (QChar& c : s)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  return s;
}

struct OptIniReader {
  const TIniFis& ini;
  QString s;
  void b(const QString& k, bool& v) { v = ini.ReadBool(s, k, v); }
  void i(const QString& k, int32_t& v) { v = ini.ReadInteger(s, k, v); }
  template <class E>
  void e(const QString& k, E& v) {  // an enumeration stored as its integer, kept as read
    v = E(ini.ReadInteger(s, k, int32_t(v)));
  }
  void r(const QString& k, double& v) { v = ini.ReadExtended(s, k, v); }
  void t(const QString& k, QString& v) { v = ini.ReadString(s, k, v); }
  void q(const QString& k, QString& v) { v = ini.ReadStringGhili(s, k, v); }
  void x(const QString& k, QString& v) { v = ini.ReadStringRestoreCtrlChar(s, k, ReplaceCtrlChars(v)); }
};

struct OptIniWriter {
  TIniFis& ini;
  QString s;
  void b(const QString& k, const bool& v) { ini.WriteBool(s, k, v); }
  void i(const QString& k, const int32_t& v) { ini.WriteInteger(s, k, v); }
  template <class E>
  void e(const QString& k, const E& v) { ini.WriteInteger(s, k, int32_t(v)); }
  void r(const QString& k, const double& v) { ini.WriteExtended(s, k, v); }
  void t(const QString& k, const QString& v) { ini.WriteString(s, k, OptPlainValue(v)); }
  void q(const QString& k, const QString& v) { ini.WriteStringGhili(s, k, OptQuotedValue(v)); }
  void x(const QString& k, const QString& v) { ini.WriteStringReplaceCtrlChar(s, k, v); }
};

struct OptIniDeleter {
  TIniFis& ini;
  QString s;
  template <class T>
  void b(const QString& k, const T&) { ini.DeleteKey(s, k); }
  template <class T>
  void i(const QString& k, const T&) { ini.DeleteKey(s, k); }
  template <class T>
  void e(const QString& k, const T&) { ini.DeleteKey(s, k); }
  template <class T>
  void r(const QString& k, const T&) { ini.DeleteKey(s, k); }
  template <class T>
  void t(const QString& k, const T&) { ini.DeleteKey(s, k); }
  template <class T>
  void q(const QString& k, const T&) { ini.DeleteKey(s, k); }
  template <class T>
  void x(const QString& k, const T&) { ini.DeleteKey(s, k); }
};

struct OptIniKeyLister {
  QStringList keys;
  template <class T>
  void b(const QString& k, const T&) { keys << k; }
  template <class T>
  void i(const QString& k, const T&) { keys << k; }
  template <class T>
  void e(const QString& k, const T&) { keys << k; }
  template <class T>
  void r(const QString& k, const T&) { keys << k; }
  template <class T>
  void t(const QString& k, const T&) { keys << k; }
  template <class T>
  void q(const QString& k, const T&) { keys << k; }
  template <class T>
  void x(const QString& k, const T&) { keys << k; }
};

// The keys of TOptWorkShared (OptWorkVUD.h) in its two runs: the first two
// keys of its records' sections, and the message and priority keys.
template <class V, class S>
void OptWorkHeadKeys(V& v, S& o) {
  v.b(QStringLiteral("WorkWithPts"), o.WorkWithPts);
  v.b(QStringLiteral("SaveFileBak"), o.SaveFileBak);
}
template <class V, class S>
void OptWorkCheckKeys(V& v, S& o) {
  v.b(QStringLiteral("ExtAllNode"), o.ExtAllNode);
  v.b(QStringLiteral("SelFirstErr"), o.SelFirstErr);
  v.b(QStringLiteral("OrdMsgErrTip"), o.OrdMsgErrTip);
  v.b(QStringLiteral("EvitSelImobErr"), o.EvitSelImobErr);
  v.b(QStringLiteral("UseAcroPdf"), o.UseAcroPdf);
  v.b(QStringLiteral("ShowAcroTB"), o.ShowAcroTB);
  v.i(QStringLiteral("PriorityChk"), o.PriorityChk);
  v.i(QStringLiteral("PriorityPdf"), o.PriorityPdf);
  for (int i = 0; i < int(o.LstOmitErr.size()); ++i) v.b(OptKey("OmitErr", i), o.LstOmitErr[size_t(i)]);
}

// The "LayNume", "LayCul", "LayGros" keys of a layer list's items.
template <class V, class L>
void OptLayKeys(V& v, L& list) {
  for (int i = 0; i < list.LstItems.size(); ++i) {
    auto& it = list.LstItems[i];
    v.t(OptKey("LayNume", i), it.Nume);
    v.i(OptKey("LayCul", i), it.Cul);
    v.r(OptKey("LayGros", i), it.Gros);
  }
}

// Appends format (its first "..." filled with value) and the enumeration
// separator when the item is drawn, the format has "..." and the value is set.
// The "FontAnxName", "FontAnxSize", "FontAnxIsBold", "FontAnxIsItalic" keys
// of count fonts (colour not stored).
template <class V, class F>
void OptFontKeys(V& v, F* fonts, int count) {
  for (int i = 0; i < count; ++i) {
    v.t(OptKey("FontAnxName", i), fonts[i].Name);
    v.i(OptKey("FontAnxSize", i), fonts[i].Size);
    v.b(OptKey("FontAnxIsBold", i), fonts[i].IsBold);
    v.b(OptKey("FontAnxIsItalic", i), fonts[i].IsItalic);
  }
}

// ReadFromIniFile (Init, then every key), WriteToIniFile and KeyNames of a
// record whose keys all live in its own section and are described by its
// Keys(visitor, record).
#define PLOVIT_OPT_KEYS_RECORD(Rec)                                  \
  void Rec::ReadFromIniFile(const TIniFis* ini, const QString& s) {  \
    if (!ini) return;                                                 \
    Init();                                                           \
    OptIniReader r{*ini, s};                                          \
    Keys(r, *this);                                                   \
  }                                                                   \
  void Rec::WriteToIniFile(TIniFis* ini, const QString& s) const {   \
    if (!ini) return;                                                 \
    OptIniWriter w{*ini, s};                                          \
    Keys(w, *this);                                                   \
  }                                                                   \
  QStringList Rec::KeyNames() {                                       \
    OptIniKeyLister l;                                                \
    const Rec o;                                                      \
    Keys(l, o);                                                       \
    return l.keys;                                                    \
  }

// The label and folder-name templates (OptWorkVUD.cpp).
void OptAddInfoItem(QString& text, bool draw, const QString& format, const QString& value);
void OptAddAreaItem(QString& text, bool draw, const QString& format, double area);
QString OptEndInfoText(QString text);
QString OptFillUatPlaceholders(QString s, int32_t sirSup, int32_t siruta, const QString& numeUAT);
QString OptYearText(const QDate& d);

}  // namespace plovit::cadastre
