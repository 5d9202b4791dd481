// The authorised surveyor (module PersAutVUD): the natural person holding an
// authorisation of a category, or the firm holding one of a class and
// represented by a person with an authorisation of his own, who signs every
// cadastral documentation. The record prints the signature line, the
// applicant paragraph of a request (a dotted blank, ". " repeated, stands for
// each missing value so the paper can be completed by hand), the
// representative's line and the hint of the surveyor list; it travels as a
// binary stream, XML elements of a work file, keys of a settings section and
// one marker row of the exchange XML. Also the writers of the favourites
// lists (surveyors, localities, land and building mentions) in the settings
// file. User-interface thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "AddressVUD.h"
#include "SignInfoVUD.h"

class QIODevice;

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

enum TTipPersAut { tpaFizica = 0, tpaJuridica = 1 };

struct TPersAut {
  TTipPersAut TipPers = tpaFizica;
  QString Nume;     // surname, or the firm's name
  QString Prenume;  // first name; for a firm its legal representative
  uint8_t IdType = 255;  // identity document: 0 BI, 1 CI, 2 PASS, 255 none
  QString IdSeries, IdNumber, IdIssued;
  double IdDate = 0;  // days since 30 December 1899, 0 unknown
  QString CnpCui, NrORC, SerAut, NrAut;
  int32_t CatClsIdx = 0;
  QString CatCls, Emit;
  double DataEmit = 0;
  QString SerAutRL, NrAutRL, CatRL, EmitRL;  // the representative's authorisation
  double DataEmitRL = 0;
  QString Tel, Email;
  cadastre::TAddress Adresa;
  QString FisSemn;                // image of the hand-written signature and stamp
  int32_t ResFis = 300;           // its resolution, dpi
  uint32_t CulTransp = 0xFFFFFF;  // its colour drawn transparent
  documents::TPersSignInfo PersSign;

  TPersAut() { Clear(); }
  void Clear();
  bool IsEmpty() const;
  bool IsEqualWith(const TPersAut& o, bool withSign) const;
  bool IsSamePers(const TPersAut& o) const;
  bool IsAutorizRLSameAutoriz(const TPersAut& o) const;
  bool HasName() const;
  bool HasActId() const;
  bool HasCnpCui() const;
  bool IsValid() const;

  // From the texts of an exchange file's description.
  void SetNumePrenume(const QString& text);
  void SetSerAndNr(const QString& text);

  QString GetNumePrenume(bool upper) const;
  QString GetNumePrenumePers(bool upper) const;
  QString GetReprezentantPJA() const;
  QString GetAutorizatPJA() const;
  QString GetAutorizat() const;
  QString GetSerNr() const;
  QString GetText() const;
  QString GetTextCatCls() const;
  QString GetEmail() const;
  QString GetTel() const;
  QString GetTextEmitent() const;
  QString GetTextNrORC() const;
  QString GetTextDataEmit() const;
  QString GetTextNumeReprezLeg() const;
  QString GetTextReprezLeg() const;
  QString GetTextHint() const;
  QString GetTextWithFis() const;
  QString GetRtfRowTab() const;
  // The applicant paragraph of a request.
  QString GetTextCerere() const;

  void SaveToStream(QIODevice* stream) const;
  // False for no stream, an empty, cut or foreign stream: the record as it
  // was, why the reason.
  bool LoadFromStream(QIODevice* stream, bool& outOfMemory, QString* why = nullptr);
  void SaveToXmlNode(TXmlNode node) const;
  // Clears, then reads the children present; false (cleared) without a node.
  bool LoadFromXmlNode(const TXmlNode& node);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void ReadFromIniFile(const TIniFis& ini, const QString& section);
  void WriteToIniFile(const QString& fileName, const QString& section) const;
  void ReadFromIniFile(const QString& fileName, const QString& section);
  // The marker row of the exchange XML and the record read back from it:
  // false for an address that is no surveyor row or whose quoted fields are
  // not closed (the record as it was, why the reason).
  void SaveToAddrValues(int32_t addrId, int32_t entryNo, cadastre::TAddrValues& values) const;
  bool LoadFromAddress(const cadastre::TAddress& address, int32_t& addrId, QString* why = nullptr);

  bool operator==(const TPersAut& o) const { return IsEqualWith(o, true); }
};

using TPersAutArray = std::vector<TPersAut>;
int IndexOfPersAut(const TPersAutArray& array, const TPersAut& pers, bool withSign);

// ". " repeated n times, trimmed: a blank to be filled in by hand.
QString DottedBlank(int n);

// The favourites lists of the settings file: the old sections are erased and
// the list written anew (nothing more for an empty list).
void SaveAuthorizedFavorites(TIniFis* ini, const TPersAutArray& persons);
void SaveLocFavorites(TIniFis* ini, const cadastre::TLocalitateArray& localities);
void SaveMentTerenFavorites(TIniFis* ini, const QStringList& mentions);
void SaveMentConstrFavorites(TIniFis* ini, const QStringList& mentions);

}  // namespace plovit::cadastre
