// Drawing layers of the documentation (TItemLay, TLstLayDraw) with the four
// default layer lists, the name templates of layers, and the rows of the
// parcel and identification tables (TItemTabParc, TItemTabIdent).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

// One drawing layer: name or name template, CAD colour, line weight in mm
// (negative: the CAD's default) and what the layer holds (never stored).
struct TItemLay {
  QString Nume;
  int32_t Cul = 0;
  double Gros = 0;
  QString Cont;
  // "LayNume", "LayCul", "LayGros" followed by the index; a missing key takes
  // the field of def. Cont is not read. Nothing without a settings object.
  void ReadFromIniFile(const TIniFis* ini, const QString& section, int index, const TItemLay& def);
  bool operator==(const TItemLay&) const = default;
};
using TLstItemsLay = QList<TItemLay>;

// The default layer lists of the CP (5), multiple-cadastre (7), sector (9)
// and UAT (11) drawings.
const TLstItemsLay& DefLayCP();
const TLstItemsLay& DefLayCM();
const TLstItemsLay& DefLaySC();
const TLstItemsLay& DefLayUAT();

struct TLstLayDraw {
  TLstItemsLay LstItems;  // the count is fixed by Init; the file never stores it

  void Init(const TLstItemsLay& items) { LstItems = items; }
  int GetCountLay() const { return int(LstItems.size()); }
  // A copy of the item, or an item with empty texts and zero numbers.
  TItemLay GetItemLay(int index) const;
  // The keys of each existing item, the item's value as default.
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void DeleteKeyFromIniFile(TIniFis* ini, const QString& section) const;
  bool operator==(const TLstLayDraw&) const = default;
};

// The layer name of item index of a list: COD_SIRSUP, COD_SIRUTA, UAT_IMOB,
// NUME_UAT and (with withSect) NR_SECT replaced, then cleaned as a CAD layer
// name; empty for an index out of range or an empty name.
QString LayNameFromList(const TLstLayDraw& list, int index, int32_t sirSup, int32_t siruta,
                        const QString& numeUAT, bool withSect, const QString& nrSect);

// One row of the parcel table; the thirteen texts are its columns.
struct TItemTabParc {
  QString NrTarla, NrCrt, NrCadIni, NrCFIni, NrParcTopo, NrCadCFFin, SupParcAct, CatFol,
      SupTotImobAct, SupTotImobMas, NumePrenProp, ActProp, Obs;
  int32_t MergedTarlaFromRow = -1, MergedParcFromRow = -1, MergedParcRows = 0;
  void Clear() { *this = TItemTabParc(); }
  // Column 0 to 12; empty for any other index.
  QString GetColText(int index) const;
  bool operator==(const TItemTabParc&) const = default;
};
using TLstItemsTabParc = QList<TItemTabParc>;

// One row of the identification table of holders.
struct TItemTabIdent {
  QString NrCrt, NrParcTopo, ActProp, NumePrenProp, Adresa;
  int32_t MergedPersRows = 0;
  void Clear() { *this = TItemTabIdent(); }
  // Column 0 to 4; empty for any other index.
  QString GetColText(int index) const;
  bool operator==(const TItemTabIdent&) const = default;
};
using TLstItemsTabIdent = QList<TItemTabIdent>;

}  // namespace plovit::cadastre
