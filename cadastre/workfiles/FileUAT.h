// The work of a UAT (module FileUAT): its sector table (one row per sector
// file) and limits table, its information and options; loading and saving
// the UAT work file (".UATxml" plain, ".UATxmz" zipped) with the same rules
// as the sector files (WorkFileFormat.h: a load changes nothing unless the
// whole file was read, a save writes beside the file and renames, the lock
// of the open work is handed to the new file); the property counts and the
// gathering of streets and tarlas over the sector files; the points,
// renumbering, outer contour and land check of the sector outlines
// (FileUATPoints.cpp).
#pragma once

#include "ReadResult.h"

#include "InfoLucr.h"
#include "OptDrawGE.h"
#include "OptWorkVUD.h"
#include "WorkCols.h"
#include "WorkFileFormat.h"
#include "WorkRowStore.h"

#include "Geometry.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace plovit {
struct TFileHandle;
}

namespace plovit::cadastre {

struct TParcPoint;
class TFileDocCad;
class TInfoTitleParcList;
class TInfoTitleList;
struct TGEModelArgs;

class TFileUAT {
 public:
  // Neither store is owned; limits and progress may be null. Without a sector
  // store the object keeps its own tables.
  TFileUAT(TWorkRowStore* sectors = nullptr, TWorkRowStore* limits = nullptr, TWorkProgress* progress = nullptr);
  ~TFileUAT();
  TFileUAT(const TFileUAT&) = delete;
  TFileUAT& operator=(const TFileUAT&) = delete;

  TWorkRowStore& Sectors() { return *FSectors; }
  const TWorkRowStore& Sectors() const { return *FSectors; }
  TWorkRowStore* Limits() { return FLimits; }
  const TWorkRowStore* Limits() const { return FLimits; }
  TInfoUAT& Info() { return FInfo; }
  const TInfoUAT& Info() const { return FInfo; }
  cadastre::TOptUAT& OptUAT() { return FOptUAT; }
  TWorkProgress* Progress() const { return FProgress; }
  void SetProgress(TWorkProgress* p) { FProgress = p; }
  cadastre::TPersAut GetPersAut() const { return FInfo.PersAut; }
  void SetPersAut(const cadastre::TPersAut& v) { FInfo.PersAut = v; }
  QString NumeJud, NumeUAT;
  const QStringList& LstLocStr() const { return FLstLocStr; }
  const QStringList& LstTarlale() const { return FLstTarlale; }

  // The readers show nothing: the caller shows their result
  // (ShowWorkReadResult, WorkReadShow.h).
  TReadResult LoadFromXmlFile(const QString& fileName, int32_t& fileVerXml);
  bool SaveToXmlFile(const QString& fileName, bool saveOnlyObjMark, bool keepFileOpen, TFileHandle& fileHandle,
                     QString* reason = nullptr);
  TReadResult GetPropFromXmlFile(const QString& fileName, int32_t& rowCount);

  // The full name of a row's sector file (ExpandSectorFileName), empty when
  // the file does not exist.
  QString SectorFile(int row) const;
  // The properties of all sectors counted in their files (plain and zipped).
  int ImobCount() const;
  // The same from column 8 of the rows whose sector file exists.
  int ImobCountFromGrid() const;
  void LoadAllLocStr(bool loadStrFromPers, int32_t sirUAT);
  void LoadAllTarlale();

  // ---- outputs gathered from the sector files (WorkOutputsUAT.cpp); each
  // stops, writes nothing and gives false when ProcessRunning is cleared.
  struct TFileRowIdx {
    QString File;  // a sector file
    int Row = 0;   // a property's row in it (from 1)
  };
  // A sector file of the chosen properties, written safely; true when at
  // least one was written and the write succeeded (reason: why not).
  bool SaveSelectedToSCxmlFile(const QString& fileName, const std::vector<TFileRowIdx>& lstFilesRowIdxSC,
                               QString* reason = nullptr);
  // Every property of every sector file into fileSC (a sector work without a
  // bound store); true when it holds at least one.
  bool SaveAllToFileSC(TFileDocCad* fileSC);
  bool SaveAllToSCxmlFile(const QString& fileName, QString* reason = nullptr);
  // The contestations of all sectors as CSV in the ANSI code page, written
  // safely; texts the code page cannot hold are named in reason.
  bool SaveContestToCsv(const QString& fileName, QChar chCsv, const cadastre::TOptContest& optContest,
                        QString* reason = nullptr);
  // The register lines of all contestations appended to lstStr (natural
  // order) and the sector numbers concerned ("1-3, 5 şi 9").
  bool SaveContestToLst(QChar chCsv, const cadastre::TOptContest& optContest, QStringList* lstStr,
                        QString& allNrSect);
  // The street register's CSV of the whole UAT (UTF-8 with its mark, natural
  // order, the column names first with AddDenCol), written safely; false
  // when no immovable has a postal number (reason: why not).
  bool SaveNrPostToRenns(const QString& fileName, const cadastre::TOptNrPost& optNrPost, QString* reason = nullptr);
  // The links of the titles to the parcels of every sector file (emptied
  // first); stops when continueExec turns false (the caller's flag, only read).
  // A row whose sector file is missing or does not read is told to unread
  // (table row, the file as written in the row, the reason) when given.
  using TUnreadFile = std::function<void(int row, const QString& file, const QString& reason)>;
  void GetInfoTitleParcList(TInfoTitleParcList* infoTitleParcList, const TInfoTitleList* infoTitleList,
                            const bool& continueExec, const TUnreadFile& unread = {});

  // ---- Google Earth (WorkOutputsUATGE.cpp): opened in the viewer or saved
  // (UTF-16); true when something was; reason says why not. Each stops,
  // writes nothing and gives false when ProcessRunning is cleared.
  // The sectors' outlines, and with the option PtsDrawPts (unless the UAT
  // avoids it) all their points as one group.
  bool SaveToKmlFile(bool openWithGE, const QString& fileName, const cadastre::TOptDrawGE& optDrawGE,
                     const TGEModelArgs& model, int nrZecDist, const QString& umDist, QString* reason = nullptr);
  // The postal numbers of all sectors, a folder per locality, a group per street.
  bool SaveNrPostToKmlFile(bool openWithGE, const QString& fileName, const cadastre::TOptDrawGE& optDrawGE,
                           const cadastre::TOptNrPost& optNrPost, const TGEModelArgs& model,
                           QString* reason = nullptr);
  // The immovables of all sectors of one land destination (0 extravilan,
  // 1 intravilan, 2 mixed; -1 all); hint gets "Număr imobile identificate:
  // n din m".
  bool SaveImobToKmlFile(bool openWithGE, const QString& fileName, const cadastre::TOptDrawGE& optDrawGE,
                         const TGEModelArgs& model, int nrZecDist, const QString& umDist, int8_t destIndex,
                         QString* hint = nullptr, QString* reason = nullptr);

  // ---- points (FileUATPoints.cpp)
  void GetAllPoints(bool workWithPts, std::vector<TParcPoint>& lstPoint);
  bool HasPoints() const;
  bool RenumPoints(const QString& startNr);
  void GetBigConturUAT(TPoly2D& polyContur, int& nrErr, int& rowErr);
  void GetBigConturUAT(TPoly2D& polyContur);
  bool CheckTeren(int& errRow, int& countPoints, bool& hasTeren) const;

 private:
  void ReadInfo(const TXmlDoc& doc, const QString& fileName, TInfoUAT& info) const;
  void WriteInfo(TXmlNode root, const QString& fileName) const;
  // The non-empty entries of every sector file's list that read gives, once
  // each, in natural order.
  void GatherFromSectors(QStringList& out,
                         const std::function<const QStringList*(TFileDocCad&, const QString&)>& read) const;

  TMemRowStore FOwnSectors;
  TWorkRowStore* FSectors;
  TWorkRowStore* FLimits;
  TWorkProgress* FProgress;
  TInfoUAT FInfo;
  cadastre::TOptUAT FOptUAT;
  QStringList FLstLocStr, FLstTarlale;
};

}  // namespace plovit::cadastre
