// TddaptDB: the program's only access to a land-title extract (an Access
// database). Connect has the helper plovit-mdbread (beside the program) read
// the seven tables in a child process into a SQLite file of the private run
// folder, copies that into an in-memory database and removes the file; the
// extract is only read, never locked, and a damaged or foreign file, a child
// that crashes or does not finish in time, gives false with the reason. Every
// query runs on the copy with its values bound (DdaptSql.h), through SQLite's
// own interface, each statement prepared once.
//
// The indexes of the copy (DdaptIndexStatements) are built when the plan of a
// statement first uses them: each new statement is planned against an empty
// database of the same tables holding every index (SQLite plans without the
// rows' statistics, so that plan is the one the full copy would get), the
// indexes it names are built, and the copy must then give the same plan, else
// all of them are built, in their usual order. A statement thus runs as it
// would with all of them, only the unused ones cost nothing. The owners of
// all titles are read at once (by a thread over a copy of its own, while the
// first search that fills owners runs) and the searches' lists of parcels
// take theirs from there.
//
// No operation throws: each returns false, -1 or nothing on a failure and
// leaves the reason in LastError() (also after Connect). Titles are named by
// their key nr_titlu (a real).
#pragma once

#include "DdaptConst.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plovit::cadastre {

class TDdaptFoundRows;
struct TSqlCond;

class TddaptDB {
 public:
  explicit TddaptDB(const QString& mdbFilePath);
  ~TddaptDB();
  TddaptDB(const TddaptDB&) = delete;
  TddaptDB& operator=(const TddaptDB&) = delete;

  // Reads the extract anew (any earlier copy is dropped first); a refusal is
  // also shown through the message sink.
  bool Connect();
  bool Connected() const { return FConnected; }
  const QString& mdbFilePath() const { return FmdbFilePath; }
  const QString& LastError() const { return FLastError; }
  // The time the helper may take (milliseconds; 120 s unless set).
  void SetReadTimeout(int ms) { FReadTimeoutMs = ms; }
  // Connect reads the extract in this process instead of the helper's (the
  // same reader, MdbExtractToSqlite): for the fuzz driver, which must see the
  // reading; a damaged file may then take the process down.
  void SetReadInProcess(bool inProcess) { FReadInProcess = inProcess; }
  // Connect builds every index at once, as before the statements' plans
  // chose them: for the tests that compare the two.
  void SetAllIndexesAtOnce(bool atOnce) { FAllIndexesAtOnce = atOnce; }
  // The helper program run by Connect: PLOVIT_MDBREAD, else plovit-mdbread
  // beside the running program, else beside PLOVIT_BIN.
  static QString HelperPath();

  // ---- whole tables
  bool LoadAllPersons();
  const TPersTabList& PersTabList() const { return FPersTabList; }
  bool GetAllCategFolosinta(TCategFolList* categFolList);
  bool GetAllLocalitati(TLocalitatiList* localitatiList);
  bool GetAllTitleOwners(double idNrTitlu, const QString& chsDespPren, bool sortOwners, QStringList* lstOwners);
  QString GetAllTitleOwners(double idNrTitlu, const QString& chsDespPren, const QString& chsDespPers,
                            bool sortOwners);
  bool GetAllTitleOwners(double idNrTitlu, const QString& chsDespPren, TStringsArray& lstPersNume,
                         TStringsArray& lstIniTata, TStringsArray& lstPersPrenume, TStringsArray& lstPersCnpCui);
  bool GetIsTitluAnulat(double idNrTitlu);
  bool GetAllInfoTitles(TInfoTitleList* infoTitleList, bool onlyAnulate, bool evitaAnulate);
  bool GetAllTitles(bool evitaAnulate, TInfoTitleList* infoTitleList);
  int GetCountTitles();
  int GetCountTitlesAnulate();
  bool GetAllLocalities(QStringList* strListLocId, QStringList* strListLoc);
  bool GetAllNumberTitles(QStringList* strListTPId, QStringList* strListNrTP);
  bool GetAllParcelsTexts(QStringList* strListParcId, QStringList* strListNrCad, QStringList* strListNrTarla,
                          QStringList* strListNrParc);
  bool GetAllOwnersTexts(QStringList* strListOwnerId, QStringList* strListFirstName, QStringList* strListLastName);

  // ---- filtered searches
  bool FindParc(QString& strNrCadIE, QString& strNrTarla, QString& strNrParc, QString& strNrTitlu, double supMin,
                double supMax, bool findWithSupZero, bool sortTarlaParcSup, bool loadPers, const QString& chsDespPren,
                TInfoParcList* infoParcList);
  struct TFindFilter {
    const QStringList *LstLocId = nullptr, *LstDestTeren = nullptr, *LstNrCadIE = nullptr, *LstNrTarla = nullptr,
                      *LstNrParc = nullptr, *LstCategFolId = nullptr, *LstPersNume = nullptr,
                      *LstPersPrenume = nullptr, *LstPersFatherIni = nullptr, *LstNrTitlu = nullptr,
                      *LstTipTitlu = nullptr, *LstStareTitlu = nullptr;
    bool InclDerivTarla = false, InclDerivParc = false, IgnorePrenume = false, InclDerivTitlu = false,
         FindDuplicatDa = false, FindDuplicatNu = false;
    double SupMin = 0, SupMax = 0;
    bool SortTarla = false, SortParc = false, SortSup = false;
  };
  bool LoadFindedQueryTitlu(const TFindFilter& filter, TDdaptFoundRows* rows);
  bool FindTitles(const QStringList* lstNrTitlu, TInfoTitleList* infoTitleList, bool evitaAnulate);
  bool GetTitleParcList(bool evitaAnulate, bool loadPers, bool sortParc, const QString& chsDespPren, double idTitlu,
                        TInfoParcList* infoParcList);
  QString GetTitleParcStr(bool evitaAnulate, bool sortParc, QChar chSep, double idTitlu, double& supTotParc,
                          bool* ok = nullptr);

  // The rows of a statement over the copy with its values bound; false with
  // LastError() on a failure or when not connected. Values come as Qt's SQLite
  // driver gives them: integers as qlonglong, reals as double, texts as
  // QString, blobs as QByteArray, NULL as a null QString variant; a value is
  // bound as that driver binds it.
  bool Select(const QString& sql, const QVariantList& params, std::vector<QVariantList>& rows);
  // The indexes built so far (their names), for the tests.
  QStringList BuiltIndexes() const;

 private:
  bool ConnectCopy();
  bool LoadCopy(const QString& copyPath);
  bool CopyPages(const QString& copyPath);
  bool CheckSchema();
  bool MakePlanner();
  bool Fail(const QString& reason);
  bool FailDb();
  void Drop();
  // The statement prepared (once) with the indexes its plan uses built, reset
  // and its values bound: ready to step; null with LastError() on a failure.
  sqlite3_stmt* Run(const QString& sql, const QVariantList& params);
  sqlite3_stmt* Prepare(const QString& sql);
  bool BuildIndexes(const QStringList& names);
  bool PlanOf(sqlite3* db, const QString& sql, QString& plan, QStringList* indexes);
  // The next row of a statement from Run: 1 a row, 0 the end, -1 a failure
  // (LastError()); the end and a failure leave it reset.
  int Next(sqlite3_stmt* st);
  bool ReadParcRows(const QString& sql, const QVariantList& params, std::vector<TInfoParc>& list);
  bool FillOwners(TInfoParcList* list, const QString& chsDespPren);
  bool FillOwners(std::vector<TInfoParc>& parcels, const QString& chsDespPren);
  struct TOwnerRow {
    QString nume, ini, prenume, ext, cnpCui;
  };
  bool OwnerRows(double idNrTitlu, std::vector<TOwnerRow>& rows);
  // The owners of one title as the lists of a parcel hold them, handed to
  // every parcel of the title as shared lists (no copy of each): the first
  // names with their extensions joined by the separator they were last made
  // for (sepMade).
  struct TTitleOwners {
    TStringsArray nume, ini, prenume, ext, cnpCui;
    TStringsArray prenumeExt;
    QString sepMade;
    bool made = false, anyExt = false;
  };
  using TOwnersOf = QHash<double, TTitleOwners>;
  static int CollectOwners(sqlite3_stmt* st, TOwnersOf& owners, bool& byTitle);
  bool ReadAllOwners();
  void StartOwners();
  void TakeOwners();

  QString FmdbFilePath, FLastError;
  // The copy, and the empty database of the same tables and every index the
  // statements are planned on.
  sqlite3* FDb = nullptr;
  sqlite3* FPlanner = nullptr;
  // The statements run so far, prepared once each (a search repeated row
  // after row parses its statement once).
  QHash<QString, sqlite3_stmt*> FStmts;
  QStringList FBuilt;
  // The owners of every title by its key, read the first time the owners of
  // a list of parcels are asked (FOwnersRead); FOwnersByTitle: asked of the
  // statement of each title instead.
  TOwnersOf FOwnersOf;
  bool FOwnersRead = false, FOwnersByTitle = false;
  // The reading of all owners under way in a thread, over a copy of its own
  // (StartOwners), and what it gives (taken once it is done).
  std::thread FOwnersThread;
  TOwnersOf FOwnersNext;
  bool FOwnersNextOk = false, FOwnersNextByTitle = false;
  bool FConnected = false;
  int FReadTimeoutMs = 120000;
  bool FReadInProcess = false;
  bool FAllIndexesAtOnce = false;
  TPersTabList FPersTabList;
};

}  // namespace plovit::cadastre
