// IntPersCtl: the state of the person dialog without widgets.
//
// The controller holds what the dialog's controls hold — the kind, names,
// CNP/CUI with its check box, citizenship, identity document, contact,
// observations, address, scanned file and the legal representative — and
// runs the kind switches with the remembered typed values, the public-owner
// fiscal-code lookup, the field clean-ups, the checks with the field to focus
// and the reading of the accepted person. The identity fields the dialog does
// not edit (identifiers, computed areas) come back as the caller gave them.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "FavLists.h"
#include "Person.h"
#include "ScanFiles.h"

namespace plovit::cadastre {

enum class TPersField : uint8_t {
  None, Kind, Name, FirstName, FatherIni, PrevName, CnpCui, Country, IdType, IdSeries, IdNumber, IdIssued, Phone,
  Email, Obs, Address, ScanFile, LegalName, LegalFirstName, LegalCnp, LegalQuality, LegalIdType, LegalIdSeries,
  LegalIdNumber, LegalIdIssued
};

inline constexpr char16_t kCnpNone[] = u"9999999999999";
inline constexpr char16_t kCnpNeident[] = u"0000000000000";

struct TIdDocFields {
  int Type = -1;  // 0 "Buletin de identitate", 1 "Carte de identitate", 2 "Paşaport"
  QString Series, Number, Issued;
  double Date = 0;
};

class TIntPersCtl {
 public:
  // useScanFile: the caller works with scanned documents; idxJud the work's
  // county (-1 none); siruta a code of the work (its UAT and seat locality).
  void SetAllCfgValue(bool useScanFile, const QString& iniSect, int idxJud, int32_t siruta, const TPerson& person);

  // ---- the controls
  int Kind = 0;  // -1 none
  QString Name, FirstName, FatherIni, PrevName, CnpCui, Phone, Email, Obs, ScanFile;
  bool CnpChecked = true, Defunct = false;
  int Country = 0;  // row of the country table
  TIdDocFields Id;
  QString LegalName, LegalFirstName, LegalCnp, LegalQuality;
  TIdDocFields LegalId;
  TAddress Address;
  // The two folders of attached files the scanned file is kept relative to.
  QString AttachDir1, AttachDir2;

  // ---- change handling
  void SetKind(int kind);
  void SetCnpChecked(bool on);
  void SetAddress(const TAddress& a);
  // Leaving a field: the clean-ups (the e-mail keeps its characters), the
  // public-owner lookup on the name of kinds 1 and 2, the remembered values.
  void FieldLeft(TPersField f);

  // ---- what the controls show
  bool LegalLayout() const { return Kind == pkJuridica || Kind == pkInstitutie || Kind == pkUatNeident; }
  bool NamesReadOnly() const { return Kind == pkNeident || Kind == pkUatNeident; }
  bool Enabled(TPersField f) const;
  bool Visible(TPersField f) const;
  bool HasPersonData() const;

  // ---- operations
  void ClearPerson();
  void ShowPerson(const TPerson& p);
  TPerson ReadPerson() const;
  bool CheckPerson();
  bool Accept();
  const TPerson& Person() const { return FPerson; }
  // The scanned file resolved against the two folders; empty when none.
  QString ScanFileName() const;
  // The resolved file when it may be opened: an existing local file of a scan
  // kind (pdf, bmp, tif, tiff, jpg, jpeg, png); empty otherwise.
  QString OpenableScanFile() const;
  // The name kept relative to the first folder, else the second, when inside.
  void MakeScanFileRelative();
  // The fiscal code of a public owner named like a UAT or a county council.
  QString PublicOwnerCui(const QString& name) const;

  // The last saved work's person (question 322), clearing (question 321 when
  // there is data), the favourite persons, and the clipboard (copy without
  // checks; a pasted or picked person replaces every field).
  bool LoadFromLastWork();
  bool ClearAsked();
  bool AddToFavorites(QString& notice) const;
  bool LoadFromFavorites(const TFavChooser& chooser, int& count);
  void CopyToClipboard(bool cut);
  bool PasteFromClipboard();
  // "Preluaţi datele persoanei din fişier": the persons of a ".CPXML" or
  // ".CGXML" file (duplicates removed) offered through pick; the chosen one
  // with its address and legal representative from the file replaces every
  // field. Other files are ignored; one that does not load, or holds no
  // person, shows its message and changes nothing.
  using TPickText = std::function<int(const QString& itemWord, const QStringList& items)>;
  bool ImportFromFile(const QString& fileName, const TPickText& pick);

  TPersField FocusField() const { return FFocus; }
  bool PointerMoved() const { return FPointerMoved; }

 private:
  bool Fail(TPersField f, int number, const QString& a1 = QString());
  bool FailText(TPersField f, const QString& text);
  bool CheckIdDoc(const TIdDocFields& d, TPersField type, TPersField series, TPersField number);
  bool RomanianCitizen() const;
  void RememberTyped();

  TPerson FPerson;
  bool FUseScanFile = false;
  QString FIniSect;
  int FIdxJud = -1;
  int32_t FSirSup = 0, FSirLoc = 0;
  QString FLastName, FLastFirstName, FLastCnpCui, FLastObs, FHiddenCnp;
  bool FLastChk = true;
  TPersField FFocus = TPersField::None;
  bool FPointerMoved = false;
};

}  // namespace plovit::cadastre
