#include "GenCMEditor.h"

#include "WorkInfoPanel.h"
#include "LangLine.h"

#include "EditorPanesLayout.h"
#include "WorkUndo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Imobil.h"
#include "Imobile.h"
#include "GenCMCells.h"
#include "GenCMCommands.h"
#include "GenCMSync.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "ProcessFlag.h"
#include "RecentFiles.h"
#include "MyIniFis.h"
#include "StrList.h"
#include "TextNormVUD.h"
#include "UtilLstStr.h"
#include "WorkReadShow.h"
#include "WorkFileFormat.h"
#include "WorkRecord.h"

namespace plovit::cadastre::editing {

namespace {

constexpr QChar kChCsv = u',';
constexpr int kMrYes = 6, kMrNo = 7, kMrCancel = 2;

// The running flag set for the life of one file operation.
class TRunningScope {
 public:
  TRunningScope() : FWas(ProcessRunning.exchange(true)) {}
  ~TRunningScope() { ProcessRunning = FWas; }
  TRunningScope(const TRunningScope&) = delete;
  TRunningScope& operator=(const TRunningScope&) = delete;

 private:
  bool FWas;
};

// The items of a cell separated by "," or ";", double quotes respected.
QStringList CellItems(const QString& text) {
  QStringList out;
  QString cur;
  bool quoted = false;
  for (QChar c : text) {
    if (c == u'"') {
      quoted = !quoted;
      continue;
    }
    if (!quoted && (c == u',' || c == u';')) {
      out << cur.trimmed();
      cur.clear();
      continue;
    }
    cur += c;
  }
  out << cur.trimmed();
  out.removeAll(QString());
  return out;
}

// The row's column 10 read fresh as its property list (null when the cell is
// empty or its text refused), for a caller that changes it.
std::unique_ptr<TImobile> LoadImobile(const TWorkRowStore& rows, int row) {
  auto im = std::make_unique<TImobile>();
  if (!rows.ReadPropertyList(row, *im)) return nullptr;
  return im;
}

// Every row's description rebuilt from its cells and its persons written in
// the name form of the options, as an open does it. A cell whose rebuilt
// record holds the values the cell was read with keeps the file's text (only
// this program's form of the same numbers and names would differ); true when
// a row's record changed.
bool RebuildRowsAtOpen(TWorkRowStore& rows) {
  const int first = rows.FixedRows(), count = rows.RowCount();
  const int cols[2] = {wcImobil, wcPersoane};
  struct TKept {
    QString text[2], asRead[2];
  };
  std::vector<TKept> kept(size_t(std::max(0, count - first)));
  for (int r = first; r < count; ++r) {
    TKept& k = kept[size_t(r - first)];
    for (int i = 0; i < 2; ++i) k.text[i] = k.asRead[i] = rows.Cell(cols[i], r);
    if (TImobile im; !k.text[0].isEmpty() && rows.ReadPropertyList(r, im)) k.asRead[0] = TWorkRecord::Text(im);
    if (!k.text[1].isEmpty()) {
      TWorkRecord rec;
      rows.ReadRecordParts(r, {TWorkRecord::rpPersons}, rec);
      if (!rec.Unread[TWorkRecord::rpPersons]) k.asRead[1] = TWorkRecord::Text(*rec.Persons);
    }
  }
  // A cell whose text does not read stays as the file has it, unannounced.
  UpdateDescAllRowsCM(rows, {}, false);
  NormalizePersColCM(rows, true);
  bool changed = false;
  for (int r = first; r < count && r < rows.RowCount(); ++r) {
    const TKept& k = kept[size_t(r - first)];
    for (int i = 0; i < 2; ++i) {
      const QString now = rows.Cell(cols[i], r);
      if (now == k.text[i]) continue;
      if (now == k.asRead[i])
        rows.SetCell(cols[i], r, k.text[i]);
      else
        changed = true;
    }
  }
  return changed;
}

}  // namespace

TCMRowChoice CMRowChoiceValues(const TWorkRowStore& rows, bool streets) {
  TCMRowChoice c;
  const auto add = [](QStringList& l, const QString& v) {
    if (!v.isEmpty() && !l.contains(v)) l << v;
  };
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (streets) add(c.streets, rows.Cell(wcStrada, r).trimmed());
    for (const QString& t : CellItems(rows.Cell(wcTarla, r))) add(c.tarlas, t);
    for (const QString& p : CellItems(rows.Cell(wcParcela, r))) {
      const int slash = p.lastIndexOf(u'/');
      add(c.parcels, slash >= 0 ? p.left(slash).trimmed() : p);
    }
  }
  const auto natural = [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; };
  for (QStringList* l : {&c.streets, &c.tarlas, &c.parcels}) std::sort(l->begin(), l->end(), natural);
  return c;
}

TCMEditor::TCMEditor(const TCMEditorFiles& files, TWorkDocument& doc) : FFiles(files), FDoc(doc), FRows(doc.Rows()) {
  FCaption = BaseCaption();
  FDoc.SetCompareWithFile([this] { return FileSiruta != SelSiruta; });
}

TCMEditor::~TCMEditor() { FDoc.SetCompareWithFile({}); }

void TCMEditor::Fail(const QString& reason) {
  FLastError = reason;
  if (!reason.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(reason));
}

// ---- modified state and caption --------------------------------------------------------

bool TCMEditor::Modified() const { return FDoc.Modified(); }

QString TCMEditor::WorkFileOfDrawingCM() const {
  return DataIsFromCAD ? WorkFileFromRecord(FDoc.WorkFile().Info().XmlFile) : QString();
}

void TCMEditor::MarkModified() {
  if (!StopModificat) FDoc.MarkModified();
  HistoryMoved();
}

void TCMEditor::MarkChangedWithoutStep() {
  if (!StopModificat) FDoc.MarkChangedWithoutStep();
  HistoryMoved();
}

void TCMEditor::SetClean() {
  if (DataIsFromCAD) IsModifDataCAD = false;
  FileSiruta = SelSiruta;
  FDoc.SetClean();
  HistoryMoved();
}

void TCMEditor::StartHistory(TWorkHistoryStart state) {
  if (DataIsFromCAD) IsModifDataCAD = false;
  FileSiruta = SelSiruta;
  FDoc.StartHistory(state);
  HistoryMoved();
}

QString TCMEditor::BaseCaption() const {
  return FFiles.appName + QStringLiteral(" - ") + QString::fromUtf16(kCMCaptionName);
}

void TCMEditor::SetCaptionFile(const QString& fileName, const QString& name, const QString& serNr) {
  QString c = BaseCaption();
  if (!fileName.isEmpty()) c += QStringLiteral(" [") + QFileInfo(fileName).fileName() + QStringLiteral("]");
  if (!name.isEmpty() && !serNr.isEmpty())
    c += QStringLiteral(" - [") + LangLine(6818, "Autorizat:") + u' ' + name + QStringLiteral(", ") + serNr + QStringLiteral("]");
  if (FDoc.ReadOnly() && !fileName.isEmpty()) c += WorkReadOnlyCaptionMark();
  if (Modified()) c += QLatin1Char('*');
  FCaption = c;
  EmitCaption();
}

void TCMEditor::EmitCaption() {
  if (CaptionChanged) CaptionChanged(FCaption);
}

// ---- rows -------------------------------------------------------------------------------

int TCMEditor::CountWorks() const {
  int n = 0;
  for (int r = FRows.FixedRows(); r < FRows.RowCount(); ++r)
    if (!FRows.RowIsEmpty(r)) ++n;
  return n;
}

void TCMEditor::NormalizeCols(bool withUndo) {
  if (StopUpdate || FRows.IsEmpty()) return;
  bool infoChanged = false;
  const bool changed = NormalizeTypedColsCM(FRows, ColsAdrEnabled(), withUndo, [&](int r, const TCMCellSet&) {
    // An older layout of the supplementary information written again,
    // through the row's record (inside the same undo step).
    const QString is = FRows.Cell(wcImobil + 3, r);
    if (is.startsWith(QStringLiteral("IS,"))) {
      // Read by the record's own reader of the column, on its own.
      TWorkRecord rec;
      rec.Read(TWorkRecord::rdInfoSupl, is);
      if (rec.InfoSuplRead && (withUndo ? FRows.SetPartRecorded(r, *rec.InfoSupl) : FRows.SetPart(r, *rec.InfoSupl)))
        infoChanged = true;
    }
  });
  // Recorded, the step is the mark; written directly, no step keeps it.
  if ((changed || infoChanged) && !withUndo) MarkChangedWithoutStep();
}

bool TCMEditor::IsMsgAccepted(int row, int number) const {
  if (number <= 0 || !IsDataRow(row)) return false;
  return AcceptedMsgListHas(FRows.Cell(16, row), kChCsv, number);
}

bool TCMEditor::RowHasPolyObject(int row) const { return IsDataRow(row) && FRows.Outline(row) != nullptr; }

TLstParcPoint TCMEditor::GetRowPolyPoints(int row) const {
  if (!IsDataRow(row)) return {};
  const TParcela* p = FRows.Outline(row);
  return p ? p->LstPoint() : TLstParcPoint{};
}

bool TCMEditor::GetRowCadHandles(int row, QStringList& handles) const {
  if (!IsDataRow(row)) return !handles.isEmpty();
  if (auto im = LoadImobile(FRows, row)) {
    TStringList l;
    for (int i = 0; i < im->Count(); ++i)
      if (TImobil* one = im->GetImobil(i)) one->GetLstCadHnd(&l);
    for (int i = 0; i < l.Count(); ++i) handles << l.Strings(i);
  }
  return !handles.isEmpty();
}

std::unique_ptr<TImobile> TCMEditor::RowPropertyAsList(int row) const {
  const QString text = IsDataRow(row) ? FRows.Cell(wcImobil, row) : QString();
  if (text.isEmpty() || !text.startsWith(QStringLiteral("CG,"))) return nullptr;
  auto one = std::make_unique<TImobil>();
  if (!FRows.ReadProperty(row, *one)) return nullptr;
  one->FImobilType = 255;
  auto list = std::make_unique<TImobile>();
  list->Add(one.release());
  return list;
}

void TCMEditor::GetRowsIeCad(QStringList& ie, QStringList& cad) const {
  ie = {QString()};
  cad = {QString()};
  for (int r = FRows.FixedRows(); r < FRows.RowCount(); ++r) {
    auto im = LoadImobile(FRows, r);
    const TImobil* first = im && im->Count() > 0 ? im->GetImobil(0) : nullptr;
    ie << (first ? first->FNrIE.toUpper() : QString());
    cad << (first ? first->FNrCad.toUpper() : QString());
  }
}

int TCMEditor::FindRowOfImob(const QString& nrLucr, QString nrIE, QString nrCad, QString street, QString nrPost,
                             QString tarla, QString parcel, const QStringList& ie,
                             const QStringList& cad) const {
  nrIE = nrIE.toUpper();
  nrCad = nrCad.toUpper();
  street = street.toUpper();
  nrPost = nrPost.toUpper();
  tarla = CleanNrTarla(tarla).toUpper();
  parcel = CleanNrParcela(parcel).toUpper();
  const int first = FRows.FixedRows(), last = FRows.RowCount();
  if (!nrLucr.isEmpty() && nrLucr != QStringLiteral("0"))
    for (int r = first; r < last; ++r)
      if (FRows.Cell(wcIdTeren, r) == nrLucr) return r;
  const auto entry = [](const QStringList& l, int r) { return r < l.size() ? l[r] : QString(); };
  if (!nrIE.isEmpty())
    for (int r = first; r < last; ++r)
      if (entry(ie, r) == nrIE) return r;
  if (!nrCad.isEmpty())
    for (int r = first; r < last; ++r)
      if (entry(cad, r) == nrCad) return r;
  const bool byAddr = !street.isEmpty() && !nrPost.isEmpty();
  const bool byTarla = !tarla.isEmpty() && !parcel.isEmpty();
  if (byAddr || byTarla)
    for (int r = first; r < last; ++r) {
      if (!entry(ie, r).isEmpty() || !entry(cad, r).isEmpty()) continue;
      if (byAddr && FRows.Cell(wcStrada, r).toUpper() == street && FRows.Cell(wcNrPostal, r).toUpper() == nrPost)
        return r;
      if (byTarla && FRows.Cell(wcTarla, r).toUpper() == tarla && FRows.Cell(wcParcela, r).toUpper() == parcel)
        return r;
    }
  return -1;
}

// ---- files ------------------------------------------------------------------------------

void TCMEditor::TakeOptionsSurveyor(TPersAut& aut) const {
  if (FFiles.optFile.isEmpty() || !QFileInfo::exists(FFiles.optFile)) return;
  TPersAut configured;
  configured.ReadFromIniFile(FFiles.optFile, QStringLiteral("VUD options"));
  if (!configured.IsEmpty() && aut.IsSamePers(configured)) aut = configured;
}

bool TCMEditor::OpenFileCM(const QString& fileName) {
  FLastError.clear();
  // The document locks the file before it reads it and keeps the open file
  // locked while another file is read; a file that cannot be written is
  // opened for reading, without a lock.
  TRunningScope running;
  bool inUse = false;
  const bool stop = StopModificat;
  StopModificat = true;
  const TReadResult r = FDoc.Open(fileName, nullptr, &inUse);
  StopModificat = stop;
  if (inUse) {
    Fail(r.reason);
    return false;
  }
  if (!r) {
    // A refusal the reader keeps silent is told too: the user asked for the file.
    ShowWorkReadResult(fileName, r.msgNo > 0 ? r : TReadResult::Failed(kErrWorkUnreadable, r.reason));
    Fail(r.reason.isEmpty() ? GetMsgVUD(r.msgNo, QFileInfo(fileName).fileName()) : r.reason);
    return false;
  }
  TFileDocCad& work = FDoc.WorkFile();
  TakeOptionsSurveyor(work.Info().PersAut);
  CMInitialDir = QFileInfo(fileName).absolutePath();
  SelSiruta = work.Info().Siruta;
  DataIsFromCAD = false;
  if (SetInfoLucr) {
    const bool su = StopUpdate;
    StopUpdate = true;
    SetInfoLucr(work.Info());
    StopUpdate = su;
  }
  SetClean();
  // The work as this program keeps it: the cells in their normal form, every
  // row's description rebuilt from its cells and its persons written in the
  // name form of the options.
  NormalizeCols(false);
  const bool normalized = FDoc.Modified();
  const bool rebuilt = RebuildRowsAtOpen(FRows);
  if (!FFiles.optFile.isEmpty()) AddRecentFile(FFiles.optFile, QString::fromUtf16(kRecentCMSection), fileName);
  // A work measured with more decimals than the program now keeps: saved
  // again, its coordinates keep fewer decimals.
  bool fewerDecimals = false;
  const int fix = work.Info().FixNrZecCoo, cur = RoundCoo ? NrZecCoo : -1;
  if (fix >= 0 && cur >= 0 && cur < fix) {
    ShowWarningVUD(590, QString::number(fix), QString::number(cur));
    fewerDecimals = true;
  }
  // The history starts from the work as opened: one the open changed is not
  // the file's any more (closing asks, and no undo leads back to the file's
  // rows); one it left as read is clean.
  StartHistory(normalized || rebuilt || fewerDecimals ? TWorkHistoryStart::Modified : TWorkHistoryStart::Clean);
  SetCaptionFile(fileName, work.Info().PersAut.GetNumePrenume(false), work.Info().PersAut.GetSerNr());
  return true;
}

bool TCMEditor::SaveFileCM(const QString& fileName, bool onlyMarked, bool sameFile, bool keepOpen) {
  FLastError.clear();
  if (fileName.isEmpty()) return false;
  if (FDoc.RefusesSaveInto(fileName)) {
    Fail(QStringLiteral("The file \"%1\" was opened for reading only; nothing was written.").arg(fileName));
    MsgSink().ShowErrMsg(WorkReadOnlySaveRefusal(fileName), true, false, true);
    return false;
  }
  NormalizeCols(true);
  // The configuration as it is on disk now: the coordinates are written with
  // the decimals in force.
  if (ReadCfgAgain) ReadCfgAgain();
  TRunningScope running;
  // A file other than the open one is written with a handle of its own: the
  // open file keeps its lock unless the written file takes its place.
  const bool intoOpen = FDoc.IsLockedFile(fileName);
  const bool replacesOpen = keepOpen && !onlyMarked;
  // The open file is held by this editor alone: it is written under its
  // lock, which the document hands on to the new file.
  if (!intoOpen && !CheckFileWritable(fileName, 1, false)) {
    Fail(QStringLiteral("The file \"%1\" is in use.").arg(fileName));
    return false;
  }
  TFileDocCad& work = FDoc.WorkFile();
  if (GetInfoLucr) GetInfoLucr(work.Info());
  QString why;
  bool ok;
  if (!onlyMarked && (intoOpen || replacesOpen)) {
    // The work's own save: the document writes it and takes the file.
    ok = FDoc.Save(fileName, &why);
  } else if (intoOpen) {
    // The marked rows over the open file, under its lock.
    ok = work.SaveToXmlFile(fileName, onlyMarked, true, FDoc.FileState().Lock, &why);
  } else {
    TFileHandle other;
    ok = work.SaveToXmlFile(fileName, onlyMarked, false, other, &why);
    ReleaseFileLock(other);
  }
  if (!ok) {
    // The writer told the user; the work's state stays as it was (the
    // document and the writer change it only when the whole work is written).
    Fail(why.isEmpty() ? QStringLiteral("The file \"%1\" was not written.").arg(fileName) : why);
    return false;
  }
  if (ShowHint) ShowHint(QStringLiteral("Datele au fost savate în fişierul „%1”").arg(fileName));
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (!sameFile && (ext == QStringLiteral("CMXML") || ext == QStringLiteral("CMXMZ")) && !FFiles.optFile.isEmpty())
    AddRecentFile(FFiles.optFile, QString::fromUtf16(kRecentCMSection), fileName);
  if (!onlyMarked) {
    const bool keepCad = IsModifDataCAD;
    SetClean();
    IsModifDataCAD = keepCad;
    SetCaptionFile(FDoc.FileName(), work.Info().PersAut.GetNumePrenume(false), work.Info().PersAut.GetSerNr());
  }
  return true;
}

bool TCMEditor::SaveCM(bool saveAs) {
  if (!saveAs && IsReadOnly()) {
    SaveFileCM(FDoc.FileName(), false, true, true);  // refused, with its reason
    saveAs = true;                            // the work can go into another file
  }
  QString target = FDoc.FileName();
  if (saveAs || target.isEmpty()) {
    if (!ChooseSaveFile) return false;
    // Rows taken from the drawing propose the work file its data name.
    const TCMOpenProposal p =
        CMSaveProposal(CMInitialDir, FDoc.FileName(), WorkFileOfDrawingCM(), StartDrawingFile, StartCadWindow);
    target = ChooseSaveFile(p.dir, p.file);
    if (target.isEmpty()) return false;
  }
  const bool same = !FDoc.FileName().isEmpty() && QFileInfo(target) == QFileInfo(FDoc.FileName());
  return SaveFileCM(target, false, same, true);
}

int TCMEditor::AskSaveChanges(bool saveDirect) {
  int result = 0;
  if (DataIsFromCAD && IsModifDataCAD && CadWindowThere && CadWindowThere()) {
    const int d = MsgSink().ShowConfirmMsg(GetQuestionVUD(3012), true, false, true, false);
    if (d == mrCancel) return kMrCancel;
    if (d == mrYes) {
      if (SaveToDrawing) SaveToDrawing();
      return kMrYes;
    }
    result = kMrNo;
  }
  if (!Modified()) return result;
  const int a = MsgSink().ShowConfirmMsg(GetQuestionVUD(301), true, false, true, false);
  if (a == mrCancel) return kMrCancel;
  if (a != mrYes) return kMrNo;
  if (saveDirect || FDoc.FileName().isEmpty() || IsReadOnly())
    SaveCM(false);
  else
    SaveFileCM(FDoc.FileName(), false, true, true);
  return kMrYes;
}

bool TCMEditor::RowHasGeometry(int row) const {
  if (FRows.Outline(row)) return true;
  auto im = LoadImobile(FRows, row);
  if (!im) {
    // A cell of one property record (older tables).
    const TWorkRecord& rec = FRows.Record(row);
    if (rec.Unread[TWorkRecord::rpImobil]) return false;
    const TParcela* t = rec.Imobil.Parcele.GetParcelaTeren();
    return t && !t->LstPoint().isEmpty();
  }
  for (int i = 0; i < im->Count(); ++i)
    if (const TImobil* one = im->GetImobil(i))
      if (const TParcela* t = one->Parcele.GetParcelaTeren(); t && !t->LstPoint().isEmpty()) return true;
  return false;
}

int TCMEditor::MarkRows(const TCMRowChoice& choice) {
  const bool geo = choice.withGeometry || choice.withoutGeometry;
  const bool addr = !choice.streets.isEmpty() || !choice.tarlas.isEmpty() || !choice.parcels.isEmpty();
  int n = 0;
  for (int r = FRows.FixedRows(); r < FRows.RowCount(); ++r) {
    FRows.SetCellTag(0, r, 0);
    if (FRows.RowIsEmpty(r)) continue;
    if (geo && RowHasGeometry(r) != choice.withGeometry) continue;
    if (addr) {
      bool hit = choice.streets.contains(FRows.Cell(wcStrada, r));
      const QStringList tarlas = CellItems(FRows.Cell(wcTarla, r));
      for (const QString& t : choice.tarlas) hit = hit || tarlas.contains(t);
      const QStringList parcels = CellItems(FRows.Cell(wcParcela, r));
      for (const QString& p : choice.parcels)
        for (const QString& item : parcels)
          hit = hit || item == p || item.startsWith(p + QLatin1Char('/'));
      if (!hit) continue;
    }
    FRows.SetCellTag(0, r, 1);
    ++n;
  }
  return n;
}

bool TCMEditor::SaveSelected(const TCMRowChoice& choice, const QString& target) {
  if (FRows.IsEmpty()) {
    ShowMsgVUD(30);
    Fail(GetMsgVUD(30));
    return false;
  }
  if (MarkRows(choice) == 0) {
    ShowMsgVUD(292);
    Fail(GetMsgVUD(292));
    return false;
  }
  const bool same = !FDoc.FileName().isEmpty() && QFileInfo(target) == QFileInfo(FDoc.FileName());
  return SaveFileCM(target, true, same, false);
}

bool TCMEditor::CloseOpenFile() {
  const int a = AskSaveChanges(false);
  if (a == kMrCancel || (a == kMrYes && !DataIsFromCAD && Modified())) return false;
  DataIsFromCAD = false;
  TMemRowStore empty(FRows.ColCount(), 2);
  FRows.TakeRows(empty);
  FDoc.WorkFile().Info() = TInfo();
  FileSiruta = SelSiruta = 0;
  if (SetInfoLucr) SetInfoLucr(FDoc.WorkFile().Info());
  FDoc.Close();
  SetClean();
  SetCaptionFile(QString(), QString(), QString());
  return true;
}

bool TCMEditor::OpenSelImobInNewWindow(const TCMStartInfo& start) {
  FLastError.clear();
  NormalizeCols(true);
  if (FFiles.exchFile.isEmpty() || FFiles.exePath.isEmpty() || !StartDetached) {
    Fail(QStringLiteral("No exchange file or program to hand the rows over to."));
    MsgSink().ShowErrMsg(FLastError, true, false, true);
    return false;
  }
  TRunningScope running;
  if (!CheckFileWritable(FFiles.exchFile, 1, false)) {
    Fail(QStringLiteral("The exchange file \"%1\" is in use; no new window was opened.").arg(FFiles.exchFile));
    MsgSink().ShowErrMsg(FLastError, true, false, true);
    return false;
  }
  if (GetInfoLucr) GetInfoLucr(FDoc.WorkFile().Info());
  TFileHandle none;
  QString why;
  // The exchange file is named ".$$$": the document is written plain.
  if (!FDoc.WorkFile().SaveToXmlFile(FFiles.exchFile, true, false, none, &why)) {
    ReleaseFileLock(none);
    Fail(QStringLiteral("The rows were not written into \"%1\"; no new window was opened. %2")
             .arg(FFiles.exchFile, why));
    return false;
  }
  ReleaseFileLock(none);
  if (!StartDetached(FFiles.exePath, CMHandOverArgs(start))) {
    Fail(QStringLiteral("\"%1\" could not be started.").arg(FFiles.exePath));
    MsgSink().ShowErrMsg(FLastError, true, false, true);
    return false;
  }
  return true;
}

QStringList TCMEditor::RecentFiles() const {
  if (FFiles.optFile.isEmpty()) return {};
  TIniFis ini(FFiles.optFile, true);
  QStringList l = ReadRecentFilesSection(ini, QString::fromUtf16(kRecentCMSection));
  l.removeAll(FDoc.FileName());
  return l;
}

// ---- start roads --------------------------------------------------------------------------

QStringList TCMEditor::TakeExchangeLines() {
  const QString f = FFiles.exchFile;
  if (f.isEmpty() || !QFileInfo(f).isFile() || IsFileInUse(f, faReadWriteExcl, false)) return {};
  QStringList lines;
  if (!LoadListFromFile(f, &lines)) return {};
  {
    QFile in(f);
    FExchBytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  // Emptied in place: the CAD side keeps the name.
  QFile out(f);
  if (out.open(QIODevice::ReadWrite)) out.resize(0);
  return lines;
}

bool TCMEditor::OpenDocumentAsUntitled(const QByteArray& document) {
  if (document.isEmpty()) return false;
  // A private temporary file of this run, never a fixed name in a shared folder.
  const QString tmp = MakeTempFileName(QStringLiteral("PLV_temp.CMxml"), true);
  {
    QFile t(tmp);
    if (!t.open(QIODevice::WriteOnly | QIODevice::Truncate) || t.write(document) != document.size()) {
      Fail(QStringLiteral("The work document could not be written to \"%1\".").arg(tmp));
      return false;
    }
  }
  const bool opened = OpenFileCM(tmp);
  if (opened) {
    // The rows belong to no file yet: the lock goes, the name is forgotten.
    FDoc.Close();
    SetCaptionFile(QString(), QString(), QString());
    // Rows that no file holds.
    MarkChangedWithoutStep();
  }
  QFile::remove(tmp);
  return opened;
}

bool TCMEditor::StartFromFile(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (!fileName.isEmpty() && !QFileInfo::exists(fileName)) {
    FLastError = GetMsgVUD(100, QDir::toNativeSeparators(fileName));
    ShowMissingFileVUD(fileName);
    return false;
  }
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile() ||
      (ext != QStringLiteral("CMXML") && ext != QStringLiteral("CMXMZ"))) {
    Fail(QStringLiteral("\"%1\" is not a multiple-cadastre work file that exists; nothing was opened.").arg(fileName));
    return false;
  }
  return OpenFileCM(fileName);
}

// ---- settings -----------------------------------------------------------------------------

TCMLayout TCMEditor::ReadLayout(int formDpi) const {
  TCMLayout l;
  l.dpi = formDpi > 0 ? formDpi : 96;
  if (FFiles.iniFile.isEmpty() || !QFileInfo::exists(FFiles.iniFile)) {
    for (int c = 0; c < kCadMultiColCount; ++c) l.gridParc << MulDiv(CMColWidth(c), l.dpi, 96);
    return l;
  }
  const TIniFis ini(FFiles.iniFile, true);
  const QString s = QString::fromUtf16(kFormGenCMSection);
  const int saved = ini.ReadInteger(s, QStringLiteral("DPI"), l.dpi);
  const int savedDpi = saved > 0 ? saved : l.dpi;
  const auto size = [&](const char* key, int def) {
    const int v = ini.ReadInteger(s, QLatin1String(key), -1);
    return v > 0 ? MulDiv(v, l.dpi, savedDpi) : def;
  };
  ReadPanesLayout(ini, s, l, size);
  for (int c = 0; c < kCadMultiColCount; ++c) l.gridParc << MulDiv(CMColWidth(c), l.dpi, 96);
  ini.ReadIntItems(s, QStringLiteral("GridParc"), l.dpi, savedDpi, l.gridParc);
  l.autoSortParc = ini.ReadBool(s, QStringLiteral("AutoSortParc"), true);
  l.useZoomSelParc = ini.ReadBool(s, QStringLiteral("UseZoomSelParc"), true);
  l.viewTP = ini.ReadBool(s, QStringLiteral("ViewTP"), false);
  l.lastFindSiruta = ini.ReadInteger(s, QStringLiteral("LastFindSiruta"), 0);
  l.lastOpenFile = ini.ReadString(s, QStringLiteral("LastOpenFile"), QString());
  l.cmInitialDir = ini.ReadString(s, QStringLiteral("CMInitialDir"), QString());
  l.cmCompareDir = ini.ReadString(s, QStringLiteral("CMCompareDir"), QString());
  l.cpInitialDir = ini.ReadString(s, QStringLiteral("CPInitialDir"), QString());
  l.lastDirCPxml = ini.ReadString(s, QStringLiteral("LastDirCPxml"), QString());
  l.dbCsvLastFile = ini.ReadString(s, QStringLiteral("DBCsvLastFile"), QString());
  l.cmLastOpenFilterIdx = ini.ReadInteger(s, QStringLiteral("CMLastOpenFilterIdx"), 1);
  l.cmLastSaveFilterIdx = ini.ReadInteger(s, QStringLiteral("CMLastSaveFilterIdx"), 1);
  l.dbInitialDir = ini.ReadString(QStringLiteral("FormOptVUD setting"), QStringLiteral("DBInitialDir"), QString());
  l.fontCaleCad = ini.ReadString(QStringLiteral("FormCfgPlov setting"), QStringLiteral("FontCaleCad"), QString());
  return l;
}

QString TCMEditor::ReadFileRegLucrSetting() const {
  if (FFiles.optFile.isEmpty() || !QFileInfo(FFiles.optFile).isFile()) return QString();
  const TIniFis ini(FFiles.optFile, true);
  return ini.ReadString(QStringLiteral("VUD RE options"), QStringLiteral("FileRegLucr"), QString());
}

void TCMEditor::SaveFileRegLucrSetting(const QString& fileRegLucr) const {
  if (FFiles.optFile.isEmpty() || !QFileInfo(FFiles.optFile).isFile()) return;
  TIniFis ini(FFiles.optFile, true);
  ini.WriteString(QStringLiteral("VUD RE options"), QStringLiteral("FileRegLucr"), fileRegLucr);
  SaveIniWithRetries(ini, kCMSettingsTries);
}

bool TCMEditor::WriteLayout(const TCMLayout& l, int tries) {
  if (FFiles.iniFile.isEmpty()) return false;
  TIniFis ini(FFiles.iniFile, true);  // the model only: written below through the safe save
  const QString s = QString::fromUtf16(kFormGenCMSection);
  WritePanesLayout(ini, s, l);
  ini.WriteIntItems(s, QStringLiteral("GridParc"), l.gridParc);
  ini.WriteBool(s, QStringLiteral("AutoSortParc"), l.autoSortParc);
  ini.WriteBool(s, QStringLiteral("UseZoomSelParc"), l.useZoomSelParc);
  ini.WriteBool(s, QStringLiteral("ViewTP"), l.viewTP);
  ini.WriteInteger(s, QStringLiteral("LastFindSiruta"), l.lastFindSiruta);
  ini.WriteString(s, QStringLiteral("LastOpenFile"), l.lastOpenFile);
  ini.WriteString(s, QStringLiteral("CMInitialDir"), l.cmInitialDir);
  ini.WriteString(s, QStringLiteral("CMCompareDir"), l.cmCompareDir);
  ini.WriteString(s, QStringLiteral("CPInitialDir"), l.cpInitialDir);
  ini.WriteString(s, QStringLiteral("LastDirCPxml"), l.lastDirCPxml);
  ini.WriteString(s, QStringLiteral("DBCsvLastFile"), l.dbCsvLastFile);
  ini.WriteInteger(s, QStringLiteral("CMLastOpenFilterIdx"), l.cmLastOpenFilterIdx);
  ini.WriteInteger(s, QStringLiteral("CMLastSaveFilterIdx"), l.cmLastSaveFilterIdx);
  ini.WriteString(QStringLiteral("FormOptVUD setting"), QStringLiteral("DBInitialDir"), l.dbInitialDir);
  if (!l.fontCaleCad.isEmpty() && QFileInfo(l.fontCaleCad).isDir())
    ini.WriteString(QStringLiteral("FormCfgPlov setting"), QStringLiteral("FontCaleCad"), l.fontCaleCad);
  if (SaveIniWithRetries(ini, tries)) return true;
  Fail(QStringLiteral("The settings file \"%1\" could not be written after %2 tries.").arg(FFiles.iniFile).arg(tries));
  return false;
}

void TCMEditor::TakeCadRecords(TMemRowStore& fresh, TCMRecordsRead& res,
                               const std::function<std::vector<int>(const TWorkRowStore&)>& order) {
  if (fresh.RowCount() <= fresh.FixedRows()) fresh.InsertRow(fresh.RowCount());
  if (order) {
    const std::vector<int> o = order(fresh);
    const int first = fresh.FixedRows(), n = int(o.size());
    std::vector<int> place(o.size());
    for (int k = 0; k < n; ++k) place[size_t(o[size_t(k)])] = k;
    ApplyRowOrder(fresh, o);
    // The rows the reading named are where their rows went.
    const auto moved = [&](int row) { return row >= first && row - first < n ? first + place[size_t(row - first)] : row; };
    for (TCMDescRebuild& r : res.descRebuilt) r.row = moved(r.row);
    for (QPoint& c : res.inflateFailed) c.setY(moved(c.y()));
  }
  StopModificat = true;
  FRows.TakeRows(fresh);
  if (res.hasHeader) {
    TakeOptionsSurveyor(res.info.PersAut);
    FDoc.WorkFile().Info() = res.info;
    if (SetInfoLucr) SetInfoLucr(res.info);
  }
  if (res.hasInfoSupl) FDoc.WorkFile().InfoSuplLucrPP().LoadFromCsvString(res.infoSuplCsv, u',', true);
  // A row whose description does not read is asked about later, once.
  QList<int> unread;
  for (const TCMDescRebuild& r : res.descRebuilt)
    if (!r.kept.isEmpty()) unread << r.row;
  UpdateDescAllRowsCM(FRows, unread);
  NormalizeCols(false);
  StopModificat = false;
  DataIsFromCAD = res.works > 0;
  IsModifDataCAD = false;
}

void TCMEditor::EndCadRecords(const TCMRecordsRead& res) {
  if (OfferRebuiltDescsCM(res, FRows) > 0)
    for (const TCMDescRebuild& r : res.descRebuilt) UpdateDescFromRowCM(FRows, r.row);
  // The drawing's data as they stand.
  StartHistory(TWorkHistoryStart::Clean);
}

TCMDrawAnswerTaken TCMEditor::TakeDrawAnswer(const QString& sourceDwg, bool clearLabels) {
  const QString f = FFiles.exchFile;
  const TCMDrawAnswerTaken t = TakeDrawAnswerCM(FRows, f, sourceDwg, clearLabels, Modified(), DataIsFromCAD);
  if (t.Refused) {
    ShowMsgVUD(4, f, t.Why);
    std::fprintf(stderr, "the drawing's answer was refused: %s\n", qPrintable(t.Why));
  } else if (t.Read) {
    if (t.Applied.dwgChanged) FDoc.WorkFile().Info().DwgFile = t.DwgFile;
    // A change is the answer's step (the drawing's name the work
    // information's).
    if (!t.Modified && DataIsFromCAD)
      SetClean();
  }
  return t;
}

bool TCMEditor::TakePolySaved(const TCMPolyRequest& request) {
  QString why;
  if (ApplyPolySavedCM(FRows, request, FFiles.exchFile, &why) < 0) {
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
    MsgSink().ShowErrMsg(why, true, false, true);
    return false;
  }
  return true;
}

void TCMEditor::TakeDeletedAnswer(int top, int bottom) { TakeDeletedAnswerCM(FRows, FFiles.exchFile, top, bottom); }

}  // namespace plovit::cadastre::editing
