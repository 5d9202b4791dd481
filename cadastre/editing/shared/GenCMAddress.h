// The place of the works of a multiple-cadastre table without its widgets:
// the county, unit, land destination and locality boxes chosen from the
// SIRUTA register, the code and destination they give, the land-book office
// text, the SIRUTA search and the clearing of the address; and the rules of
// the path edits of the work panel (accepted characters, folder texts kept
// relative to the work file's folder).
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace plovit::cadastre::editing {

// Destination box items: 0 "Extravilan", 1 "Intravilan", 2 "Mixt".
inline constexpr int kDestExtravilan = 0, kDestIntravilan = 1, kDestMixt = 2;

class TCMAddress {
 public:
  // The counties of the register (ObjSiruta()).
  TCMAddress();

  const QStringList& JudItems() const { return FJudItems; }
  const QStringList& UatItems() const { return FUatItems; }
  const QStringList& LocItems() const { return FLocItems; }
  int Jud() const { return FJud; }
  int Uat() const { return FUat; }
  int Dest() const { return FDest; }
  int Loc() const { return FLoc; }

  // The change handlers of the four boxes (-1: no choice). ChooseDest
  // returns true when the selected destination changed (the table is then
  // marked modified).
  void ChooseJud(int index);
  void ChooseUat(int index);
  bool ChooseDest(int index);
  void ChooseLoc(int index);

  // Which boxes may be used: a box needs the choice of the box above; the
  // locality box needs "Intravilan".
  bool UatEnabled() const { return FJud >= 0; }
  bool DestEnabled() const { return FUat >= 0; }
  bool LocEnabled() const { return FDest == kDestIntravilan; }
  // The unit box is bold while the locality box is disabled, the locality box while enabled.
  bool UatBold() const { return !LocEnabled(); }

  int32_t SelSiruta() const { return FSelSiruta; }
  int32_t SelSirsup() const { return FSelSirsup; }
  uint8_t SelDestTeren() const { return FSelDestTeren; }
  bool IsDestTerenMixt() const { return FIsDestTerenMixt; }
  const QString& Bcpi() const { return FBcpi; }
  const QString& HintJud() const { return FHintJud; }
  const QString& HintUat() const { return FHintUat; }
  const QString& HintLoc() const { return FHintLoc; }

  // County, unit, destination and locality of a code; false (the county
  // box emptied) when the register does not know it.
  bool SetAddrFromSiruta(int32_t siruta);
  bool SetAddrFromSirutaDest(int32_t siruta, int dest);
  // The boxes emptied; false when nothing was chosen (nothing to clear).
  bool HasChoice() const;
  void Clear();

  // The search text: a code from 1 to 2147483647 (0 with error 168 in *msg),
  // or a code the register does not know (0 with error 22).
  int32_t FindSiruta(const QString& text, int* msg);
  // The register knows the code (a place of some county).
  static bool Knows(int32_t siruta);
  int32_t LastFindSiruta() const { return FLastFindSiruta; }
  // What the search box proposes.
  int32_t ProposedSiruta() const { return FSelSiruta > 0 ? FSelSiruta : FLastFindSiruta; }

 private:
  void UpdateSelSiruta();
  bool Apply(int32_t siruta, int forcedDest);

  QStringList FJudItems, FUatItems, FLocItems;
  int FJud = -1, FUat = -1, FDest = -1, FLoc = -1;
  int32_t FSelSiruta = 0, FSelSirsup = 0, FLastFindSiruta = 0;
  uint8_t FSelDestTeren = 255;
  bool FIsDestTerenMixt = false;
  QString FBcpi, FHintJud, FHintUat, FHintLoc;
};

// "SIRUTA: " and the code; empty for codes up to 0.
QString SirutaHintText(int32_t siruta);
// The land-book office as shown: "BCPI " before a text that does not begin with "BRP".
QString BcpiText(const QString& office);

// A character typed into a path edit: all but the double quote, "*", "<",
// ">", "?" and "|" ("/" separates the folders of the path).
bool CMPathCharAccepted(QChar c);
// A folder edit left: trimmed; a non-empty text ends with "/" and loses the
// work file's folder from its front.
QString CMFolderText(const QString& text, const QString& workDir);

}  // namespace plovit::cadastre::editing
