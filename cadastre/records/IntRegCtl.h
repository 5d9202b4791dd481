// IntRegCtl: the state of the registration dialog without widgets, and the
// registration favourites kept in "VUD.ini".
//
// The controller holds what the dialog's controls hold — request number and
// date, the selected deed, the checked property references, land-book part,
// position, registration type, right, acquisition, quota in its three
// notations, division (model mode), currency, value, the three memos and the
// persons list — with the enabled and bold state of every detail field, the
// checks in order with the field to focus, and reads the edited registration.
//
// References to the row's deed and persons are (index, checksum) pairs. A
// reference whose pair no longer matches is looked up again by its checksum
// alone (the deed or person moved in its list); one that still cannot be
// found is kept in the registration that comes back and reported
// (Unresolved), never dropped without a word.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "DeedList.h"
#include "FavLists.h"
#include "Registration.h"

namespace plovit::cadastre {

// The request-number warning (521) may be shown: on at start, read from key
// "ShowMsgComplNrCerSC" of section "ShowMsg" of "VUD.ini" by the sector editor.
extern bool GShowMsgComplNrCerSC;
void LoadShowMsgComplNrCerSC();

enum class TRegField : uint8_t {
  None, AppNo, Deed, RefParc, Part2, Position, RegType, Right, RightComment, Acq, QuotaType, Quota, Division,
  Currency, Value, Notes, Comments, Persons, AddPers
};

// One row of the property references list.
struct TRegRefRow {
  QString Name;   // "TEREN", "C1", "C1-U2"
  QString Descr;  // "Descriere imobil"
  QString Kind;   // "Teren" or "Construcţie"
  double Area = 0;
  bool Checked = false;
};

// One row of the persons list: name, CNP or CUI, kind.
struct TRegPersRow {
  QString Name, Code, Kind;
  QString Line() const { return Name + QStringLiteral("; ") + Code + QStringLiteral("; ") + Kind; }
  bool operator==(const TRegPersRow& o) const { return Name == o.Name && Code == o.Code && Kind == o.Kind; }
};

// Which detail fields are enabled, and which captions are bold.
struct TRegFieldStates {
  bool RegType = false, Right = false;
  bool RightComment = false, Acq = false, QuotaType = false, Quota = false, Division = false, Currency = false,
       Value = false, Notes = false, Comments = false;
  bool BoldNotes = false, BoldAcq = false, BoldQuota = false, BoldCurrency = false;
  bool AddNote = false;
};

// The pick lists of the dialog, by index.
QStringList RegTypeNames();
QStringList RegRightNames(uint8_t part);
QStringList RegAcqNames();
QStringList RegQuotaTypeNames();
QStringList RegDivisionNames();
QStringList RegCurrencyCodes();
// The ten items of the model mode's deed list.
QStringList RegModelDeedItems();

// The line of a person of the row ("name; code; kind") split into a row.
TRegPersRow SplitPersLine(const QString& line);

class TIntRegCtl {
 public:
  TIntRegCtl();
  // The row's reference lists (ShowFormIntReg): refs with their area texts
  // ("SM=..", "SU=..") and areas, the deeds with their scanned files, the
  // persons' lines with their identity checksums.
  void SetLists(int defPos2, int defPos3, const QString& idTeren, const QStringList& refs,
                const QStringList& areaTexts, const std::vector<double>& areas, const TDeedList& deeds,
                const QStringList& scanFiles, const QStringList& persLines, const std::vector<int32_t>& persChk);
  // Model mode (ShowFormIntRegModel): the ten deed positions, "Auto"
  // position, the division instead of the quota text, no persons.
  void SetModelMode(const QStringList& refs);
  // Every control emptied, then the registration shown with the lists rebuilt.
  void SetAllCfgValue(const TRegistration& r);
  // Paste and file import: emptied, then shown. Favourites: shown over what is there.
  void ShowRegistration(const TRegistration& r, bool clearFirst);
  void ClearRegControls();

  bool ModelMode() const { return FModel; }
  const QString& IdTeren() const { return FIdTeren; }

  // ---- the controls
  QString AppNoText;
  QDate AppDate;
  QStringList DeedItems;
  int DeedItem = -1;
  std::vector<TRegRefRow> Refs;
  int RefSel = -1;  // the row the last check pointed at
  int CheckAll = 0;  // 0 unchecked, 1 checked, 2 grayed
  uint8_t Part = kRegNone;
  int Position = 1;
  int RegType = -1;
  QStringList RightItems;
  int Right = -1;
  QString RightComment;
  int Acq = -1;
  int QuotaType = -1;
  QString QuotaText;
  std::array<QString, 3> QuotaValues;
  int Division = -1;
  int Currency = -1;
  double Value = 0;
  QString Notes, Comments;
  std::vector<TRegPersRow> Persons;
  int PersSel = -1;
  const QStringList& PersLines() const { return FPersLines; }
  const QStringList& ScanFiles() const { return FScanFiles; }
  int DefaultPos(uint8_t part) const { return part == 3 ? FDefPos3 : FDefPos2; }

  // ---- selection handlers
  void SelectPart(uint8_t part);
  void SelectRegType(int type);
  void SelectRight(int right);
  void SelectDeed(int item) { DeedItem = item; }
  // A row's check changed: the check-all box follows; the area quota too.
  void SetRefChecked(int row, bool checked);
  void SetCheckAll(bool checked);
  TRegFieldStates FieldStates() const;
  bool HasRegData() const;
  // The existing file of the selected deed, else empty.
  QString SelectedScanFile() const;

  // ---- quota
  void SelectQuotaType(int type);
  void QuotaTextChanged(const QString& text);
  // Leaving the edit: trimmed, "1" as fraction becomes "1/1", an area quota
  // rewritten in its normal form. An invalid text stays as typed and marked
  // (QuotaError); the number of the error comes back (-1 valid).
  int LeaveQuota();
  int QuotaError() const { return FQuotaErr; }
  // The stored fraction reduced to lowest terms, or empty.
  QString QuotaHint() const;
  void UpdateAreaQuota();
  // The hint of a division item (model mode).
  static QString DivisionHint(int item);

  // ---- request number
  // The text changed: true when warning 521 is to be shown now.
  bool AppNoChanged(const QString& text);
  // The warning's answer: OK (with the box) or Cancel.
  void AppNoWarningAnswered(bool ok, bool dontShowAgain);
  // Leaving the edit: an invalid number stays as typed and marked (200).
  bool LeaveAppNo();
  bool AppNoInvalid() const { return FAppNoBad; }
  bool AppDateEnabled() const { return !AppNoText.trimmed().isEmpty(); }

  // ---- persons
  // The lines chosen (indexes into PersLines) appended in order; a person
  // already listed is refused with message 190 (and selected).
  void AddPersons(const std::vector<int>& lines);
  void DeletePerson();
  void MovePerson(bool down);
  void SortPersons();
  bool CanDeletePers() const { return PersSel >= 0 && PersSel < int(Persons.size()); }
  bool CanMoveUp() const { return CanDeletePers() && PersSel > 0; }
  bool CanMoveDown() const { return CanDeletePers() && PersSel < int(Persons.size()) - 1; }
  bool CanSort() const { return Persons.size() > 1; }

  // ---- notes
  void AddNoteUnidentified();
  void AddNoteReserve();
  // "Posesie faptică": with no persons listed (outside model mode) the
  // chooser runs first (it returns the chosen lines).
  void AddNotePossession(const std::function<std::vector<int>()>& choosePersons);

  // ---- import of a registration from a CGXML file
  using TPickText = std::function<int(const QString& itemWord, const QStringList& items)>;
  bool ImportFromFile(const QString& fileName, const TPickText& pick);

  // ---- result
  TRegistration GetRegFromControls() const;
  // Messages 191-210, 1940, the marked invalid fields and 261 in this order.
  bool ValidateReg();
  bool Accept();
  const TRegistration& Registration() const { return FReg; }
  TRegField FocusField() const { return FFocus; }
  // The references of the registration given that name no deed or person of
  // the row (kept in the result); empty when all resolved.
  QString Unresolved() const;

 private:
  bool Fail(TRegField f, int number, const QString& a1 = QString(), const QString& a2 = QString());
  void SetRegToControls(bool rebuild, const TRegistration& r);
  void AddPersLine(const QString& line);
  void FollowCheckAll();
  int TextOfQuotaType() const;

  bool FModel = false;
  int FDefPos2 = 1, FDefPos3 = 1;
  QString FIdTeren;
  QStringList FRefNames, FAreaTexts;
  std::vector<double> FAreas;
  TDeedList FDeeds;
  QStringList FScanFiles;
  QStringList FPersLines;
  std::vector<int32_t> FPersChk;
  bool FInit = true;
  bool FShowNrCer = true;
  int FQuotaErr = -1;
  bool FAppNoBad = false;
  TRegistration FReg;
  // References of the shown registration that could not be resolved.
  int32_t FLostDeedIndex = -1, FLostDeedChk = 0;
  std::vector<std::pair<int32_t, int32_t>> FLostPers;
  TRegField FFocus = TRegField::None;
};

// "Registrations favorites" with "Count", one section "RegistrationFav<n>"
// per registration. A new favourite follows the highest section found; one
// equal to a stored one (deed and persons aside) is refused (msg says so).
bool AddRegToFavorites(const TRegistration& reg, QString& msg);
// Newest first through the chooser; an edited list is written back oldest
// first from 0. count: the list's size after.
bool SelectRegFromFavorites(const TFavChooser& chooser, TRegistration& out, int& count);
int FavRegCount();

}  // namespace plovit::cadastre
