// The work of one cadastral sector (SC) or multiple cadastre (CM) (module
// FileDocCad): its general information, the options of its kind, the derived
// lists of streets and tarlas, and the operations that load its table from a
// work file and save it back. The rows live in a TWorkRowStore: the editor's
// grid through its adapter, or the object's own table when it is made
// without one (the short-lived objects of the UAT work, the checks and the
// dialogs). Loading reads the whole file into a new table and information
// and puts them in place only when everything was read; saving builds the
// document in memory and writes it safely (WorkFileFormat.h). Every failure
// of a reader comes back as its read result (the message to show and its
// reason), which the caller shows (WorkReadShow.h); a failed save is shown
// through the message sink.
//
// Here: the object, its load and save (FileDocCad.cpp); the partial readers
// and in-place edits of sector files (FileDocCadPartial.cpp); the points,
// renumbering and land checks (FileDocCadPoints.cpp).
#pragma once

#include "ConstGen.h"
#include "InfoLucr.h"
#include "InfoSuplLucr.h"
#include "OptWorkVUD.h"
#include "PropertyBrief.h"
#include "ReadResult.h"
#include "WorkFileFormat.h"
#include "WorkCols.h"
#include "WorkRowStore.h"

#include "Geometry.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plovit {
struct TFileHandle;
struct TMinMaxRec;
class TProgressProc;
}  // namespace plovit

namespace plovit::documents {
class TPdfBatch;
class TPdfDataList;
class TPdfMergeLists;
class TPdfSign;
struct TPersSignInfo;
struct TDocsSignInfo;
}  // namespace plovit::documents

namespace plovit::cadastre {

class TImobil;
class TParcela;
struct TParcPoint;

class TFileDocCad {
 public:
  // rows and progress are not owned and may be null; without rows the object
  // works on a table of its own (18 or 17 columns).
  TFileDocCad(bool isSectCad, TWorkRowStore* rows = nullptr, TWorkProgress* progress = nullptr);
  ~TFileDocCad();
  TFileDocCad(const TFileDocCad&) = delete;
  TFileDocCad& operator=(const TFileDocCad&) = delete;

  bool IsSectCad() const { return FIsSectCad; }
  TWorkRowStore& Rows() { return *FRows; }
  const TWorkRowStore& Rows() const { return *FRows; }
  // The object's own table (when it has no bound store, Rows() is this one).
  TMemRowStore& OwnRows() { return FOwnRows; }
  TWorkProgress* Progress() const { return FProgress; }
  void SetProgress(TWorkProgress* p) { FProgress = p; }

  TInfo& Info() { return FInfo; }
  const TInfo& Info() const { return FInfo; }
  TInfoSuplLucr& InfoSuplLucrPP() { return FInfoSuplLucrPP; }
  const TInfoSuplLucr& InfoSuplLucrPP() const { return FInfoSuplLucrPP; }
  cadastre::TOptSectCad& OptSectCad() { return FOptSectCad; }
  const cadastre::TOptSectCad& OptSectCad() const { return FOptSectCad; }
  cadastre::TOptCadMulti& OptCadMulti() { return FOptCadMulti; }
  const cadastre::TOptCadMulti& OptCadMulti() const { return FOptCadMulti; }
  cadastre::TPersAut GetPersAut() const { return FInfo.PersAut; }
  void SetPersAut(const cadastre::TPersAut& v) { FInfo.PersAut = v; }
  QString NumeJud, NumeUAT;

  const QStringList& LstLocStr() const { return FLstLocStr; }
  const QStringList& LstTarlale() const { return FLstTarlale; }
  int CountImobile() const { return FCountImobile; }
  int64_t StartIdTeren() const { return FStartIdTeren; }
  int64_t FinalIdTeren() const { return FFinalIdTeren; }
  double SupTotal() const { return FSupTotal; }
  // The outlines of the own table held as polygons (LoadFromSCxmlFileToStrArray
  // without ReadToParc); entry 0 stays empty.
  const std::vector<std::unique_ptr<TPoly2D>>& LstPoly() const { return FLstPoly; }
  // Rebuilds the outline list from the rows (as long as the table, the
  // header rows empty): the outline of column 1 when it has points, else
  // the land of the property of column 10, else none (WorkLspNrDraw.cpp).
  void SetLstPolyFromGrid();

  // ---- the PDF builders of one batch of the work's documents: the documents
  // to convert (FPdfDataList), one merge list a final PDF (FPdfMergeLists)
  // and, when the documents are signed, the signer (FPdfSign). They live from
  // CreatePdfLists to FreePdfLists (or the object's end); a new batch frees
  // the last one's first. allComplete is the builders' completion event.
  // The signer takes persSign when given, else the work's authorised
  // person's signing data.
  void CreatePdfLists(TProgressProc* progressBarProc, std::function<void(documents::TPdfBatch*)> allComplete,
                      bool useSignPdf, const documents::TDocsSignInfo& docsSign,
                      const documents::TPersSignInfo* persSign = nullptr);
  void FreePdfLists();
  documents::TPdfDataList* PdfDataList() const { return FPdfDataList.get(); }
  documents::TPdfMergeLists* PdfMergeLists() const { return FPdfMergeLists.get(); }
  documents::TPdfSign* PdfSign() const { return FPdfSign.get(); }

  QString GetRootName() const;
  QString GetInfoNodeName() const;
  int GetCountPers() const;
  static QString PrefixJudet(const QString& name);
  static QString PrefixUAT(const QString& name);
  static QString JoinWithTabs(const QString& first, const QString& second);
  QString GetNotaSubCodDocText() const;
  QString GetNotaSubInregText(const QString& uat, const QString& sector) const;
  QString GetNotaSubInregOpisUATText(const QString& uat, const QString& sector) const;

  // ---- cells, the same with a bound store and with the own table
  int GetFirstRow() const { return FRows->FixedRows(); }
  int GetLastRow() const { return FRows->RowCount() - 1; }
  QString GetCell(int col, int row) const { return FRows->Cell(col, row); }
  // The property of a row read from its column-10 text (the first of a
  // multiple cadastre's list); null when the cell is empty or its text is
  // refused. It is the property of the row's record (TWorkRowStore::
  // RecordProperty), kept by the store for as long as the cell holds the
  // same text under the same CSV values; a row appended to a work of the
  // same kind (AddImobileTo) shares it, so that the passes over a gathered
  // work read each property once. Keeping the reading changes the store:
  // one thread at a time, as for its other calls.
  std::shared_ptr<const TImobil> RowProperty(int row) const;
  // What the street and postal-number passes read of a row's property: the
  // brief read with the row when the work was read with briefs
  // (ReadBriefsOnly), else the brief of RowProperty made into tmp; null when
  // the cell is empty or its text is refused.
  const TPropertyBrief* RowBrief(int row, TPropertyBrief& tmp) const;
  // The next read of a plain sector file (LoadFromSCxmlFileToStrArray
  // without ReadToParc) reads of every row's property only its brief and its
  // land's outline and extent (ReadPropertyBrief): no record is kept, a
  // refused text refused as the record's reader refuses it. The rows this
  // work appends to a gathered work (AddImobileTo) take their briefs along.
  // For a work that is read and not changed: the briefs follow no edit.
  void ReadBriefsOnly(bool on) { FReadBriefs = on; }
  void SetStringsGridColsSize(int colCount) { FOwnRows.SetColCount(colCount); }
  void SetStringsGridRowsSize(int rowCount);
  void ClearStringsGrid();
  // Streets and postal numbers editable unless the land is extravilan (0).
  void SetDestTerenTypeToGrid();

  // ---- files. The readers show nothing: their result holds the numbered
  // message for the caller to show (kErrWork… of WorkFileFormat.h;
  // kMsgWorkRefused for a refusal the user is told nothing about) and the
  // reason.
  TReadResult LoadFromXmlFile(const QString& fileName, int32_t& fileVerXml);
  bool SaveToXmlFile(const QString& fileName, bool saveOnlyObjMark, bool keepFileOpen,
                     TFileHandle& fileHandle, QString* reason = nullptr);
  TReadResult GetPropFromXmlFile(const QString& fileName, int32_t& rowCount);

  // ---- derived lists from the rows 1 .. rowCount - 1
  void LoadLocStrFromGrid(int rowCount);
  void LoadLocStrTarlaFromGrid(int rowCount);
  void LoadFindDataFromGrid(int rowCount, QStringList& lstAllData7) const;

  // ---- partial readers of work files (FileDocCadPartial.cpp)
  // A sector file held by an open editor gives kErrWorkSectorHeld; any
  // other failure the reader's own number and reason.
  TReadResult CheckLoadSCxmlFile(const QString& fileName, int32_t& rowCount);
  TReadResult LoadColFromSCxmlFile(const QString& fileName, QStringList& lstIdTer, QStringList& lstNrIE,
                                   QStringList& lstNrCF, QStringList& lstNrCad,
                                   std::vector<TMinMaxRec>& lstLimImob, int32_t& imobCount);
  // The columns of a plain sector file asked for, each into its list.
  struct TSectorColumns {
    QStringList* IdTeren = nullptr;    // column 2
    QStringList* SupMas = nullptr;     // 3
    QStringList* Tarla = nullptr;      // 7
    QStringList* Parcela = nullptr;    // 8
    QStringList* NrTitlu = nullptr;    // 9
    QStringList* DescImob = nullptr;   // 10
    QStringList* TitlPers = nullptr;   // 11
    QStringList* Acte = nullptr;       // 12
    QStringList* Inscrieri = nullptr;  // 13
    QStringList* Contest = nullptr;    // 14
    QStringList* Plansa = nullptr;     // 15
    QStringList* ObsLucru = nullptr;   // 16
  };
  TReadResult LoadColsFromSCxmlFile(const QString& fileName, const TSectorColumns& cols, int32_t& rowCount);
  // The positional forms of the two sets the editors read.
  TReadResult LoadColsFromSCxmlFile(const QString& fileName, QStringList& idTeren, QStringList& descImob,
                                    QStringList& titlPers, QStringList& acte, QStringList& inscrieri,
                                    QStringList& contest, QStringList& plansa, QStringList& obsLucru,
                                    int32_t& rowCount) {
    return LoadColsFromSCxmlFile(fileName,
                                 {.IdTeren = &idTeren, .DescImob = &descImob, .TitlPers = &titlPers, .Acte = &acte,
                                  .Inscrieri = &inscrieri, .Contest = &contest, .Plansa = &plansa,
                                  .ObsLucru = &obsLucru},
                                 rowCount);
  }
  TReadResult LoadColsFromSCxmlFile(const QString& fileName, QStringList& idTeren, QStringList& supMas,
                                    QStringList& tarla, QStringList& parcela, QStringList& nrTitlu,
                                    QStringList& descImob, int32_t& rowCount) {
    return LoadColsFromSCxmlFile(fileName,
                                 {.IdTeren = &idTeren, .SupMas = &supMas, .Tarla = &tarla, .Parcela = &parcela,
                                  .NrTitlu = &nrTitlu, .DescImob = &descImob},
                                 rowCount);
  }
  TReadResult LoadColsFromCMxmlFile(const QString& fileName, QStringList& nrLucr, QStringList& descImob,
                                    QStringList& titlPers, QStringList& acte, QStringList& infoSupl,
                                    QStringList& infoDosar, QStringList& obsLucru, int32_t& rowCount);
  TReadResult LoadLocStrFromSCxmlFile(const QString& fileName, bool loadStrFromPers, int32_t sirUAT,
                                      int32_t& fileVerXml);
  TReadResult LoadTarlaleFromSCxmlFile(const QString& fileName, int32_t& fileVerXml);
  TReadResult LoadFindDataFromSCxmlFile(const QString& fileName, QStringList& lstIdTer, QStringList& lstTP,
                                        QStringList& lstTarla, QStringList& lstParc, QStringList& lstPers,
                                        std::vector<double>& lstSupMas, std::vector<TMinMaxRec>& lstLimImob,
                                        int32_t& imobCount, int32_t& fileVerXml);
  TReadResult LoadFromSCxmlFileToStrArray(const QString& fileName, bool readToParc, int32_t& fileVerXml);
  // What a UAT table's row takes of a plain sector file, read as
  // LoadFromSCxmlFileToStrArray with ReadToParc and GetBigConturSC give it:
  // the work's header, the properties' count, first and last land
  // identifiers, and the sector's outer outline made of the rows' outlines.
  // The table keeps no row: the outlines are read straight as polygons and
  // no other cell is read, unless a row's outline is its property's land,
  // when the file is read whole (and its rows let go after).
  TReadResult LoadBigConturFromSCxmlFile(const QString& fileName, TPoly2D& polyContur, int& nrErr, int& rowErr,
                                         int32_t& fileVerXml);
  // A table read as polygons (no ReadToParc) and then written back keeps
  // the outlines the file holds when this is on: each stays the row's
  // outline besides its polygon, so the writer writes it again (outlines
  // made from a property's land stay polygons only, as the file had none).
  void KeepFileOutlines(bool on) { FKeepFileOutlines = on; }
  bool SaveToSCxmlFileFromStrArray(const QString& fileName, bool saveFileBak, QString* reason = nullptr);
  // The document a save under fileName would write (folders relative to its
  // folder), as bytes; nothing is written and the work stays as it is.
  QByteArray SaveToXmlBytes(const QString& fileName);
  bool ChangeSectNrInSCxmlFile(const QString& fileName, const QString& newSectCad,
                               QString* reason = nullptr);
  bool ChangeSectDataLucrSCxmlFile(const QString& fileName, const QString& newDataLucr,
                                   QString* reason = nullptr);

  // ---- rows copied into a gathered work, contestation lines (WorkOutputs.cpp)
  // Copies row aRow of this sector work read with parcels (own table) into
  // fileSC; a non-empty sectNrToObs is put before the row's work notes.
  void AddImobileTo(int aRow, const QString& sectNrToObs, TFileDocCad& fileSC) const;
  // Copies grid row aRow of this sector work (bound to a grid) into fileSC,
  // its outline (or its land's) as a polygon.
  void AddImobileTo(int aRow, TFileDocCad& fileSC) const;
  // One register line per contestation of every row (nine fields joined by
  // the bullet); true when one was appended. chCsv is not used by the line.
  bool AddContestToRegList(QChar chCsv, QStringList* lstCsvFile) const;
  // Appends every row to the targets of its locality (the property's SIRUTA
  // code equals locSiruta[k]), or, with categFol other than 255, to every
  // target when its land has a sub-parcel of that use; targets[k] matches
  // locSiruta[k]. The targets' row-origin arrays get fileIdx, the row and
  // the property's extent; sectNote puts this work's sector number before
  // the row's work notes.
  void AddImobileTo(const std::vector<int32_t>& locSiruta, int32_t fileIdx, uint8_t categFol, bool sectNote,
                    const std::vector<TFileDocCad*>& targets);
  // Where each row of a gathered work came from (index = row; entry 0 unused).
  const std::vector<int32_t>& LstIdxFile() const { return FLstIdxFile; }
  const std::vector<int32_t>& LstRowFile() const { return FLstRowFile; }
  const std::vector<TMinMaxRec>& LstLimImob() const { return FLstLimImob; }
  // One CSV line per contestation (ten fields), numbered from startIndex,
  // which is left one past the last number given.
  bool AddContestToCsvList(QChar chCsv, bool elimDiaStari, QStringList& lstCsvFile, int& startIndex) const;

  // ---- points, renumbering and land checks (FileDocCadPoints.cpp)
  void GetBigConturSC(TPoly2D& polyContur, int& nrErr, int& rowErr);
  // GetBigConturSC over the rows' outlines given as polygons (item i: row
  // i + 1, null: none).
  void GetBigConturOf(const TLstPoly2D& polys, TPoly2D& polyContur, int& nrErr, int& rowErr) const;
  void GetAllPoints(bool workWithPts, std::vector<TParcPoint>& lstPoint);
  bool HasPoints() const;
  bool RenumPoints(const QString& startNr);
  bool CheckTerenImobSC(int row, int& countPoints, bool& hasTeren) const;
  bool CheckTerenImobCM(int row, int& countPoints, bool& hasTeren) const;
  bool CheckTerenSC(int& errRow, int& countPoints, bool& hasTeren);
  bool CheckTerenCM(int& errRow, int& countPoints, bool& hasTeren);

  // ---- shared by the readers
  // The general information of a work document into info (with the folders
  // repaired against fileName).
  void ReadInfoFromXml(const TXmlDoc& doc, const QString& fileName, TInfo& info) const;
  void WriteInfoToXml(TXmlNode root, const QString& fileName) const;
  // The supplementary information of a work document ("InfoSuplLucrPP").
  static void ReadInfoSuplFromXml(const TXmlDoc& doc, TInfoSuplLucr& info);
  void WriteInfoSuplToXml(TXmlNode root) const;

 private:
  // Opens and checks a work document: kinds, root, versions (the bounds
  // asked for). embedText as WorkReadDocument takes it.
  enum TVerGate { vgNone, vgUpper, vgBoth };
  TReadResult OpenWorkDoc(const QString& fileName, bool allowZipped, TVerGate gate, TXmlDoc& doc,
                          int32_t& fileVerXml, bool embedText = false);
  // The whole document of the current rows (all or the marked ones).
  void BuildDocument(TXmlDoc& doc, const QString& fileName, bool saveOnlyObjMark);
  // The document without its rows; the element that holds them comes back.
  TXmlNode BuildFrame(TXmlDoc& doc, const QString& fileName);
  // Row r's element, appended to parent.
  void BuildRow(TXmlNode parent, int r);
  // The same document written to fileName as a stream (WorkWriteDocumentRows).
  TWorkSaveResult WriteDocument(const QString& fileName, bool saveOnlyObjMark, const QString& backup, bool keepOpen,
                                TFileHandle& handle);
  bool ChangeInfoChildInSCxmlFile(const QString& fileName, const char* parent, const char* child,
                                  const QString& value, QString* reason);
  struct TColumnList {
    QStringList* List;
    int Col;
  };
  // The texts of the given columns of every "Imobil" of a plain file.
  TReadResult LoadColumns(const QString& fileName, TVerGate gate, const std::vector<TColumnList>& cols,
                          int32_t& rowCount);
  bool CheckTerenImob(int row, bool isSectCad, int& countPoints, bool& hasTeren) const;
  // Appends row `row` of src (columns 0 .. cols - 1) to the own table of to;
  // the new row's index (WorkOutputs.cpp).
  static int AppendRowTo(const TWorkRowStore& src, int row, int cols, TFileDocCad& to);
  bool CheckTerenAll(bool isSectCad, int& errRow, int& countPoints, bool& hasTeren);
  void ProgressStart(int count) const;
  void ProgressStep() const;
  void ProgressFinish() const;

  bool FIsSectCad;
  std::unique_ptr<documents::TPdfDataList> FPdfDataList;
  std::unique_ptr<documents::TPdfMergeLists> FPdfMergeLists;
  std::unique_ptr<documents::TPdfSign> FPdfSign;
  TWorkRowStore* FRows;
  TWorkProgress* FProgress;
  TMemRowStore FOwnRows;
  std::vector<std::unique_ptr<TPoly2D>> FLstPoly;
  int FCountImobile = 0;
  int64_t FStartIdTeren = 0, FFinalIdTeren = 0;
  double FSupTotal = 0;
  bool FKeepFileOutlines = false;
  bool FReadBriefs = false;
  // The rows read with briefs, by row (State 0 for a row read without one).
  struct TKeptBrief {
    uint8_t State = 0;  // 0 none, 1 the cell empty or refused, 2 read
    TPropertyBrief Brief;
    TMinMaxRec Lim;
  };
  std::vector<TKeptBrief> FLstBrief;
  const TKeptBrief* KeptBrief(int row) const {
    return row >= 0 && size_t(row) < FLstBrief.size() && FLstBrief[size_t(row)].State != 0 ? &FLstBrief[size_t(row)]
                                                                                          : nullptr;
  }
  TInfo FInfo;
  TInfoSuplLucr FInfoSuplLucrPP;
  cadastre::TOptSectCad FOptSectCad;
  cadastre::TOptCadMulti FOptCadMulti;
  QStringList FLstLocStr, FLstTarlale;
  std::vector<int32_t> FLstIdxFile, FLstRowFile;
  std::vector<TMinMaxRec> FLstLimImob;
};

// Sorts a list in natural order (digits compared as numbers).
void WorkSortLogical(QStringList& list);

}  // namespace plovit::cadastre
