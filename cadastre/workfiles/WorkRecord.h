// The typed row of a sector or multiple-cadastre work (module WorkRecord):
// what the editors see of a row instead of the CSV texts of its cells — the
// property with its land and buildings (column 10), its holders (11), its
// deeds (12) and, in a sector work, its registrations (13). The store reads a
// row into its record once (TWorkRowStore::Record) and writes a changed one
// back as one command (SetRecordRecorded), each part through its own CSV
// reader and writer; the cells stay the stored form.
#pragma once

#include "DeedList.h"
#include "Imobil.h"
#include "InfoDosar.h"
#include "InfoSuplLucr.h"
#include "Imobile.h"
#include "PersonList.h"
#include "RegistrationList.h"

#include <QString>

#include <array>
#include <memory>

namespace plovit::cadastre {

class TContestedList;

// A part of a record that most readers never ask for: its storage is made
// when the part is first read from a text or changed, and until then it
// reads as an empty part (a freshly made one). A row read for its property
// alone, or whose holders or deeds cell is empty, so costs no more than what
// it holds.
template <class T>
class TRecordPart {
 public:
  TRecordPart() = default;
  TRecordPart(const TRecordPart&) = delete;
  TRecordPart& operator=(const TRecordPart&) = delete;
  // The part set to a value (its storage made).
  TRecordPart& operator=(T value) {
    **this = std::move(value);
    return *this;
  }

  const T& operator*() const { return FPart ? *FPart : Empty(); }
  const T* operator->() const { return &**this; }
  operator const T&() const { return **this; }
  T& operator*() {
    if (!FPart) FPart = std::make_unique<T>();
    return *FPart;
  }
  T* operator->() { return &**this; }
  // Whether the part has its storage (it was read or changed).
  bool Made() const { return FPart != nullptr; }

 private:
  static const T& Empty() {
    static const T empty;
    return empty;
  }
  std::unique_ptr<T> FPart;
};

struct TWorkRecord {
  // The parts in their column order.
  enum TPart : int { rpImobil, rpPersons, rpDeeds, rpRegistrations, rpCount };
  static int Column(TPart part);

  TImobil Imobil;
  TRecordPart<TPersonList> Persons;
  TRecordPart<TDeedList> Deeds;
  TRecordPart<TRegistrationList> Registrations;
  // A sector row (the registrations are part of the record).
  bool HasRegistrations = false;
  // A multiple-cadastre row (no registrations): column 10 read as the work's
  // property list, by the list's own reader: ImobileRead is what the reader
  // answered (false for an empty cell too), ImobileWhy why it refused. Read
  // only: a changed list goes back through the cell.
  TRecordPart<TImobile> Imobile;
  bool ImobileRead = false;
  QString ImobileWhy;
  // A multiple-cadastre row: its work's extra information (column 13, kept
  // without the work's number and date, which are the row's column 2 and
  // the work's date) and its case file (column 14), each as its reader left
  // it (cleared for an empty cell); InfoSuplRead is what the extra
  // information's reader answered (false for an empty cell too). Read only,
  // as the list.
  TRecordPart<TInfoSuplLucr> InfoSupl;
  bool InfoSuplRead = false;
  TRecordPart<TInfoDosar> Dosar;
  // What the case file's reader answered (false for an empty cell too).
  bool DosarRead = false;
  // A part whose cell held a text its reader refused (the part is empty).
  std::array<bool, rpCount> Unread{};

  TWorkRecord() = default;
  TWorkRecord(const TWorkRecord&) = delete;
  TWorkRecord& operator=(const TWorkRecord&) = delete;

  // The part's cell text as its writer makes it.
  QString PartText(TPart part) const;
  // A part as its cell read; null when its reader refused the cell.
  const TImobil* PropertyIfRead() const { return Unread[rpImobil] ? nullptr : &Imobil; }
  const TPersonList* PersonsIfRead() const { return Unread[rpPersons] ? nullptr : &*Persons; }
  const TDeedList* DeedsIfRead() const { return Unread[rpDeeds] ? nullptr : &*Deeds; }
  // The holders' names joined by sep: empty when the holders' cell was
  // refused or holds no one.
  QString HolderNames(const QString& sep) const;
  // The cell text of a part of a row as the record writes it: the parts of
  // the record, and the cells a record only reads (column 10 as the property
  // list, column 14 as the contestations of a sector row or the case file of
  // a multiple-cadastre row, column 13 as the extra work information).
  static QString Text(const TImobil& v);
  static QString Text(const TPersonList& v);
  static QString Text(const TDeedList& v);
  static QString Text(const TRegistrationList& v);
  static QString Text(const TImobile& v);
  static QString Text(const TContestedList& v);
  static QString Text(const TInfoSuplLucr& v);
  static QString Text(const TInfoDosar& v);
  // Reads the part of a fresh record from a cell text (an empty text: the
  // part empty; a refused text: Unread set, the part as far as it was read).
  // The property part of a row without registrations is read both ways.
  void ReadPart(TPart part, const QString& text);
  // The property part's two readings on their own: the one property
  // (Imobil, Unread) and the property list (Imobile, ImobileRead, ImobileWhy).
  void ReadProperty(const QString& text);
  void ReadPropertyList(const QString& text);

  // The readings a store keeps of a row, each of one cell: the four parts,
  // then column 10 read as the property list, the extra work information
  // and the case file.
  enum TReading : int { rdImobil, rdPersons, rdDeeds, rdRegistrations, rdImobile, rdInfoSupl, rdDosar, rdCount };
  static int ReadingColumn(int reading);
  // Whether a row with (a sector's) or without registrations has the
  // reading (the list: every row; a record of a row with registrations
  // holds it only when it was asked for).
  static bool HasReading(int reading, bool registrations);
  // The reading taken from its cell's text.
  void Read(int reading, const QString& text);
};

}  // namespace plovit::cadastre
