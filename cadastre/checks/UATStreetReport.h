// The listing of the street and postal-number report of a UAT, written
// through the UAT report frame: per locality the properties with a postal
// number that border no road of their own street or no road at all, every
// street with the postal numbers used on it (a repeated number marked "*" and
// warned once per street, 574), the spelling checks of the locality's street
// names (571, 572, 577, 573), then the persons' addresses against the
// streets found (578, 579) and, for persons of other UATs, against the
// postal-code register (595).
//
// Street names written with the comma-below letters (ș ț) and with the
// cedilla letters (ş ţ) are one street: they are compared in the cedilla form.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include "OptWorkVUD.h"
#include "UATReport.h"

namespace plovit::cadastre::sc {

// One property of a locality's street list: "name•type•number" (the name
// "ZZ" for none, the type as the street-type table names it) and where its
// lines lead.
struct TStreetEntryUAT {
  QString Text;
  TReportBind Bind;
};

struct TLocalityStreetsUAT {
  int32_t Siruta = 0;
  QString Name;  // the locality's entry text
  std::vector<TReportLine> NotOwnStreet, NoStreet;
  std::vector<TStreetEntryUAT> Streets;
};

struct TPersonAddrUAT {
  QString Name;
  int32_t Siruta = 0, Sirsup = 0;
  int StrType = 255;  // street-type index, 255 none
  QString StrName, NrPost;
  TReportBind Bind;  // column 2 of the table row, the sector file at column 11
};

// The register and texts the listing asks for.
struct TStreetReportEnv {
  QString NoText;  // the postal-number option's text for a yard without a number
  // The locality's name with its kind (warnings 578, 595).
  std::function<QString(int32_t siruta)> LocalityName;
  // The postal-code register: whether it knows the street, whether the
  // locality has streets at all (StreetExist), and its proposal (FindStreet).
  std::function<bool(int32_t siruta, int type, const QString& name, bool& hasStreets)> StreetExist;
  std::function<QString(int32_t siruta, int type, const QString& name, int& typeOut)> FindStreet;
};

// A locality's street entry made ready for its lines (PrepareStreetsUAT
// gives them in the order of their folded texts, and needs neither the report
// nor a listing): the entry, its folded street name (empty for none) and that
// name's plain upper-case form, the street's line, its type and number.
struct TStreetLineUAT {
  size_t Entry = 0;
  QString Name, Ascii, Display, Nr;
  int Type = 255;
  bool NoStreet = false;
};
std::vector<TStreetLineUAT> PrepareStreetsUAT(const TLocalityStreetsUAT& loc);

struct TStreetReportCounts {
  int Streets = 0, NotOwnStreet = 0, NoStreet = 0, Warnings = 0;
};

// The street-type index of a type text (its name in the table), 255 when
// unknown; the abbreviation of an index ("Str."), empty for 255.
int StreetTypeOfTextUAT(const QString& text);
QString StreetTypeAbbrevUAT(int type);

class TStreetListingUAT {
 public:
  TStreetListingUAT(TUATReportRun& run, const TStreetReportEnv& env) : R(run), E(env) {}

  // A locality's lines; false when the run was stopped.
  bool WriteLocality(const TLocalityStreetsUAT& loc);
  // The same with its entries already made ready (PrepareStreetsUAT(loc)).
  bool WriteLocality(const TLocalityStreetsUAT& loc, const std::vector<TStreetLineUAT>& ready);
  // "Adrese persoane" with the person warnings (only when there are persons
  // and listed streets); false when stopped.
  bool WritePersons(std::vector<TPersonAddrUAT> persons, int32_t uatSiruta);

  const TStreetReportCounts& Counts() const { return C; }

 private:
  struct TListed {
    int32_t Siruta;
    int Type;
    QString Name, AsciiName, NrPost;
  };
  void Warn(TMsgNodeSC under, int number, const QString& a1, const QString& a2 = {}, const QString& a3 = {});
  bool HasStreet(int32_t siruta, int type, const QString& name) const;
  bool HasNrPost(int32_t siruta, int type, const QString& name, const QString& nr) const;

  TUATReportRun& R;
  const TStreetReportEnv& E;
  TStreetReportCounts C;
  std::vector<TListed> FListed;
};

}  // namespace plovit::cadastre::sc

namespace plovit::cadastre {
class TFileUAT;
}

namespace plovit::cadastre::sc {

struct TStreetRunOptions {
  cadastre::TOptNrPost OptNrPost;  // its NoText names a yard without a number
  bool ExpandAll = false;          // "ExtAllNodeRapStr"
};

enum class TStreetRunEnd { Done, Stopped, NoLocality };

// The whole report over the UAT's sector files (after the table checks):
// the localities of the UAT from the register, every readable sector file
// gathered into them (a file that is missing or does not read is named in a
// section of its own), the listing, the persons, the indicators. A UAT the
// register has no locality for writes nothing.
TStreetRunEnd RunStreetReportUAT(TUATReportRun& run, TFileUAT& uat, const TStreetReportEnv& env,
                                 const TStreetRunOptions& opt, TProcessButtonSC* button = nullptr);

}  // namespace plovit::cadastre::sc
