// The postal numbers and streets of a work (module WorkOutputsRenns): the
// lines of the national street register (RENNS) and the points of the
// numbered immovables of a locality, placed at their label point or on
// their street front (the placement of WorkLspNr.h); the immovables that do
// not border a road of their own street, or no road at all; the list of
// streets and postal numbers of a locality. The UAT's register file and
// postal-number views (TFileUAT) gather the rows of all sector files into
// one work per locality first.
#pragma once

#include "OptWorkVUD.h"
#include "StrList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace plovit {
class TCoo;
}

namespace plovit::cadastre {

class TFileDocCad;

// One register line (the seven fields joined through the CSV field routine,
// so a name holding the separator stays one field) and/or one point per
// numbered immovable of the locality sirutaLoc (0: every intravilan one), in
// row order, appended to lstCsvRenns and cooNrPost (either may be null).
// Nothing for an extravilan work or a work without rows; a stop ends it,
// what was appended stays.
void SaveNrPostToRenns(TFileDocCad& doc, int32_t sirutaLoc, const cadastre::TOptNrPost& optNrPost,
                       QStringList* lstCsvRenns, TCoo* cooNrPost);

// The numbered immovables of the locality that border no road of their own
// street (lstNrPostNotStr) or no road at all (lstNrPostNotVecDr); each line's
// object is its row, its last "..." the sector the caller puts in. A sector
// work without rows of an editor only.
void CheckStrVecNrPost(TFileDocCad& doc, int32_t sirutaLoc, bool isIntegralLoc, const QString& nrPostNoText,
                       TStringList* lstNrPostNotStr, TStringList* lstNrPostNotVecDr);

// "street•type•number" of every relevant immovable of the locality ("ZZ"
// for no street), its row as the object, with the four counters added to.
void SaveStrNrPostToList(const TFileDocCad& doc, int32_t sirutaLoc, const cadastre::TOptNrPost& optNrPost,
                         TStringList* lstTotStrNrPost, int32_t& nIntra, int32_t& nNoStr, int32_t& nNrPost,
                         int32_t& nNoNrPost);
void SaveStrNrPostToList(const TFileDocCad& doc, int32_t sirutaLoc, const cadastre::TOptNrPost& optNrPost,
                         TStringList* lstTotStrNrPost);

// The localities of a UAT (natural order), each with an empty sector work
// to gather its rows into; kind words in the names with addTipLoc.
struct TLocalityWorks {
  std::vector<int32_t> Codes;
  QStringList Names;
  std::vector<std::unique_ptr<TFileDocCad>> Works;
  std::vector<TFileDocCad*> Targets() const;
  int CountImobile() const;
};
// False when the UAT of siruta has no locality in the register. The works
// are of the sector kind, or of the multiple-cadastre kind without sectKind.
bool LoadLocalityWorks(int32_t sirutaUat, bool addTipLoc, TLocalityWorks& out, bool sectKind = true);

}  // namespace plovit::cadastre
