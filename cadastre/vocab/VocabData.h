// The tables of the cadastral vocabulary as the build writes them from the
// source tables in data/ (make_vocab.py): the numbered messages, the small code
// tables, the deed types, the older deed codes and the registry services. Read through the lookups of
// MsgVUD.h, CodesVUD.h and DeedTypes.h, not directly.
#pragma once

namespace plovit::cadastre::vocabdata {

// family: 0 error, 1 question, 2 warning, 3 attention notice, 4 information.
struct TMsgRow {
  int family;
  int number;
  const char16_t* text;
  bool maroon;
};
extern const TMsgRow kMessages[];  // sorted by family, then number
extern const int kMessageCount;

// One row of a code table: up to five texts, empty where the table has fewer.
struct TCodeRow {
  const char16_t* f[5];
};
struct TCodeTableRef {
  const char* name;
  int first;
  int count;
};
extern const TCodeRow kCodeRows[];
extern const TCodeTableRef kCodeTables[];
extern const int kCodeTableCount;

struct TDeedRow {
  const char16_t* Name;
  const char16_t* idName;
  const char16_t* nmPresc;
  const char16_t* id;
  const char16_t* idSh;
  const char16_t* nmPrescSh;
  int idDT;
  int TC;  // 0 "emis de", 1 "emisă de", 2 "emise de"
};
extern const TDeedRow kDeedRows[];
extern const int kDeedCount;

struct TOldDeedRow {
  const char16_t* Name;
  int idDT;
  int idSDT;
};
extern const TOldDeedRow kOldDeedRows[];
extern const int kOldDeedCount;

// A registry service of the fee calculation; ServSec holds the short codes of
// its secondary services joined by ", " (empty: none).
struct TServRgiRow {
  const char16_t* Cod;
  const char16_t* CodSh;
  const char16_t* Nume;
  double Tarif;
  const char16_t* TipCant;
  double Procent;
  const char16_t* TipProc;
  const char16_t* ServSec;
};
extern const TServRgiRow kServRgiRows[];
extern const int kServRgiCount;

}  // namespace plovit::cadastre::vocabdata
