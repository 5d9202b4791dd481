#include "FileDocCad.h"

#include "CodesVUD.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "SafeSave.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RegistrationRefs.h"
#include "SavePdf.h"
#include "SignPdfObj.h"
#include "TextNormVUD.h"
#include "UtilLstStr.h"
#include "VudGlobals.h"
#include "WorkMigrate.h"

#include <QFileInfo>
#include <QSet>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace plovit::cadastre {

namespace {

const QString kFdcNoLocality = QStringLiteral("_Fără localitate");

QString FdcFolderOf(const QString& fileName) { return DirWithSlash(QFileInfo(fileName).absolutePath()); }

void FdcText(TXmlNode node, const char* name, const QString& text) { XmlAddChildText(node, name, text); }

// "Y"/"y" true; anything else false.
bool FdcYes(const QString& text) { return !text.isEmpty() && (text[0] == u'Y' || text[0] == u'y'); }

bool FdcInt(const TXmlNode& node, const char* name, int32_t& value) {
  const TXmlNode c = node.child(name);
  if (!c) return false;
  bool ok = false;
  const int32_t v = QString::fromUtf8(c.text().get()).trimmed().toInt(&ok);
  if (ok) value = v;
  return ok;
}

// The "Col" + j number of an element name, -1 for any other name.
int FdcColIndex(const char* name) {
  if (name[0] != 'C' || name[1] != 'o' || name[2] != 'l') return -1;
  const char* p = name + 3;
  if (*p < '0' || *p > '9' || (*p == '0' && p[1] != '\0')) return -1;
  int n = 0;
  for (; *p; ++p) {
    if (*p < '0' || *p > '9' || n > 1000) return -1;
    n = n * 10 + (*p - '0');
  }
  return n;
}

}  // namespace

void WorkSortLogical(QStringList& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
}

namespace {

// Gives back to the system the whole pages of [from, to) of a document's
// text that nothing reads any more (their contents read as zeros after).
void FdcReleaseText(const char* from, const char* to) {
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t lo = (uintptr_t(from) + page - 1) & ~(page - 1), hi = uintptr_t(to) & ~(page - 1);
  if (hi > lo) madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_DONTNEED);
}

// Where an element's markup begins in the text it was parsed from in place
// ("<" before its name); null when the node keeps no place there.
const char* FdcMarkupStart(const TXmlNode& n) {
  if (n.type() != pugi::node_element || n.offset_debug() <= 0) return nullptr;
  return n.name() - 1;
}

// The texts of one column met lately, so that the cells of a column that
// repeat a text (a street, a parcel's use, a holder's blanks) share one
// string instead of each keeping a copy.
class TFdcColTexts {
 public:
  QString Text(const char* utf8, size_t size) {
    // A slot keeps its text's whole hash: a text of another hash (a
    // column's every cell different) is not compared.
    const size_t h = qHashBits(utf8, size);
    TSlot& slot = FSlots[h & (kSlots - 1)];
    if (slot.Hash == h && !slot.Text.isNull() &&
        QAnyStringView::equal(QUtf8StringView(utf8, qsizetype(size)), slot.Text))
      return slot.Text;
    slot.Hash = h;
    slot.Text = XmlUtf8Text(utf8, qsizetype(size));
    return slot.Text;
  }

 private:
  static constexpr size_t kSlots = 512;
  struct TSlot {
    size_t Hash = 0;
    QString Text;
  };
  std::array<TSlot, kSlots> FSlots;
};

}  // namespace

// Reads the rows of "Imobile" (or "Sectoare", "Limite") into rows 1.. of
// the store: an element named rowName gives its outline and its "Col" + j
// cells; any other element leaves its row empty.
void WorkReadRows(const TXmlNode& list, const char* rowName, TMemRowStore& rows, int roundDecimals,
                  const std::function<void(const TXmlNode&, int)>& perRow, TWorkProgress* progress,
                  bool consume, bool keepOutlinesRead) {
  int row = 0;
  const int colCount = rows.ColCount(), fixed = rows.FixedCols();
  std::vector<char> seen(size_t(std::max(colCount, 1)));
  std::vector<std::unique_ptr<TFdcColTexts>> texts(size_t(std::max(colCount, 1)));
  // With consume: the text from the first child read up to released is
  // given back in steps of some megabytes.
  constexpr ptrdiff_t kReleaseStep = ptrdiff_t(8) << 20;
  TXmlNode list_ = list;
  const char* released = consume ? FdcMarkupStart(list.first_child()) : nullptr;
  for (TXmlNode c = list.first_child(), next; c; c = next) {
    next = c.next_sibling();
    if (c.type() == pugi::node_element) {
      ++row;
      if (consume && row >= rows.RowCount()) rows.InsertRow(rows.RowCount());
      if (std::strcmp(c.name(), rowName) == 0) {
        if (progress) progress->Step();
        // Texts as the writer gives them are kept, the outline made of them
        // when it is first asked for; any other outline is read now.
        if (std::shared_ptr<const TOutlineRead> texts =
                keepOutlinesRead ? WorkReadOutlineTexts(c, roundDecimals) : nullptr)
          rows.SetOutlineRead(row, std::move(texts));
        else
          rows.SetOutline(row, WorkReadOutline(c, roundDecimals));
        std::fill(seen.begin(), seen.end(), 0);
        for (TXmlNode cell = c.first_child(); cell; cell = cell.next_sibling()) {
          if (cell.type() != pugi::node_element) continue;
          const int j = FdcColIndex(cell.name());
          if (j < fixed || j >= colCount || seen[size_t(j)]) continue;
          seen[size_t(j)] = 1;
          const char* t = cell.text().get();
          if (!*t) continue;
          std::unique_ptr<TFdcColTexts>& known = texts[size_t(j)];
          if (!known) known = std::make_unique<TFdcColTexts>();
          rows.SetCell(j, row, known->Text(t, std::strlen(t)));
        }
        if (perRow) perRow(c, row);
      }
    }
    if (!consume) continue;
    list_.remove_child(c);
    // Everything before the next element's markup belonged to the children
    // taken out.
    if (const char* upTo = released ? FdcMarkupStart(next) : nullptr; upTo && upTo - released >= kReleaseStep) {
      FdcReleaseText(released, upTo);
      released = upTo;
    }
  }
}

TFileDocCad::TFileDocCad(bool isSectCad, TWorkRowStore* rows, TWorkProgress* progress)
    : FIsSectCad(isSectCad), FRows(rows ? rows : &FOwnRows), FProgress(progress) {
  FOwnRows.SetColCount(isSectCad ? kSectorColCount : kCadMultiColCount);
  FOwnRows.SetRowCount(1);
  // The header, the supplementary data and both option sets start as their
  // own constructors leave them: cleared, the options at their defaults (a
  // UAT opens a work for each sector file it reads).
}

TFileDocCad::~TFileDocCad() { FreePdfLists(); }

void TFileDocCad::CreatePdfLists(TProgressProc* progressBarProc,
                                 std::function<void(documents::TPdfBatch*)> allComplete, bool useSignPdf,
                                 const documents::TDocsSignInfo& docsSign, const documents::TPersSignInfo* persSign) {
  FreePdfLists();
  FPdfDataList = std::make_unique<documents::TPdfDataList>(progressBarProc, allComplete);
  FPdfMergeLists = std::make_unique<documents::TPdfMergeLists>(progressBarProc, allComplete);
  if (useSignPdf)
    FPdfSign = std::make_unique<documents::TPdfSign>(persSign ? *persSign : FInfo.PersAut.PersSign, docsSign,
                                                     progressBarProc);
}

void TFileDocCad::FreePdfLists() {
  // A builder's workers end before it goes (its destructor waits for them).
  FPdfSign.reset();
  FPdfMergeLists.reset();
  FPdfDataList.reset();
}

QString TFileDocCad::GetRootName() const {
  return FIsSectCad ? QStringLiteral("SectorCadastral") : QStringLiteral("CadastreMultiple");
}

QString TFileDocCad::GetInfoNodeName() const {
  return FIsSectCad ? QStringLiteral("InfoSector") : QStringLiteral("InfoImobile");
}

int TFileDocCad::GetCountPers() const {
  int n = 0;
  for (int r = GetFirstRow(); r <= GetLastRow(); ++r) {
    const QString csv = GetCell(wcPersoane, r);
    if (csv.isEmpty()) continue;
    TPersonList l;
    if (l.LoadFromCsvString(csv, ChCsvGrid)) n += l.Count();
  }
  return n;
}

QString TFileDocCad::PrefixJudet(const QString& name) {
  return name.isEmpty() ? QString() : QStringLiteral("Judeţul ") + name;
}

QString TFileDocCad::PrefixUAT(const QString& name) {
  return name.isEmpty() ? QString() : QStringLiteral("UAT ") + name;
}

QString TFileDocCad::JoinWithTabs(const QString& first, const QString& second) {
  if (second.isEmpty()) return first;
  if (first.isEmpty()) return second;
  return first + QStringLiteral("\t\t\t") + second;
}

namespace {
QString FdcReplaceFirst(QString text, const QString& what, const QString& by) {
  const qsizetype i = text.indexOf(what);
  if (i >= 0) text.replace(i, what.size(), by);
  return text;
}
}  // namespace

QString TFileDocCad::GetNotaSubCodDocText() const {
  QString t = FOptSectCad.NotaSubCodDoc;
  if (t.isEmpty()) return t;
  t = FdcReplaceFirst(t, QStringLiteral("NR_LUCR"), FInfo.LucrNr);
  t = FdcReplaceFirst(t, QStringLiteral("AN_LUCR"), FInfo.GetAnLucr());
  return FdcReplaceFirst(t, QStringLiteral("NR_SECT"), FInfo.SectNr);
}

namespace {
// The note under a register: its first UAT_IMOB, NR_SECT, AN_LUCR and PAG_NR
// replaced (the page number is written by hand).
QString FdcNotaSubInreg(QString t, const QString& uat, const QString& sector, const QString& year) {
  if (t.isEmpty()) return t;
  t = FdcReplaceFirst(t, QStringLiteral("UAT_IMOB"), uat);
  t = FdcReplaceFirst(t, QStringLiteral("NR_SECT"), sector);
  t = FdcReplaceFirst(t, QStringLiteral("AN_LUCR"), year);
  return FdcReplaceFirst(t, QStringLiteral("PAG_NR"), QStringLiteral("..."));
}
}  // namespace

QString TFileDocCad::GetNotaSubInregText(const QString& uat, const QString& sector) const {
  return FdcNotaSubInreg(FOptSectCad.NotaSubInreg, uat, sector, FInfo.GetAnLucr());
}

QString TFileDocCad::GetNotaSubInregOpisUATText(const QString& uat, const QString& sector) const {
  return FdcNotaSubInreg(FOptSectCad.NotaSubInregOpisUAT, uat, sector, FInfo.GetAnLucr());
}

void TFileDocCad::SetStringsGridRowsSize(int rowCount) {
  FOwnRows.SetRowCount(std::max(rowCount, 0));
  FLstPoly.clear();
  FLstPoly.resize(size_t(std::max(rowCount, 0)));
  FLstBrief.clear();
  FOwnRows.ForgetRecords();
}

void TFileDocCad::ClearStringsGrid() {
  FOwnRows.SetRowCount(1);
  for (int c = 0; c < FOwnRows.ColCount(); ++c) FOwnRows.SetCell(c, 0, QString());
  FLstPoly.clear();
  FLstBrief.clear();
  FOwnRows.ForgetRecords();
}

void TFileDocCad::SetDestTerenTypeToGrid() {
  const bool editable = FInfo.DestTerenType != 0;
  FRows->SetColEditable(wcStrada, editable);
  FRows->SetColEditable(wcNrPostal, editable);
}

void TFileDocCad::ProgressStart(int count) const {
  if (FProgress) FProgress->Start(count);
}
void TFileDocCad::ProgressStep() const {
  if (FProgress) FProgress->Step();
}
void TFileDocCad::ProgressFinish() const {
  if (FProgress) FProgress->Finish();
}

// ---- work information ---------------------------------------------------------------

void TFileDocCad::ReadInfoFromXml(const TXmlDoc& doc, const QString& fileName, TInfo& info) const {
  info.Clear();
  const TXmlNode root = doc.document_element();
  WorkReadInfoHeader(root, info.PersAut, info.LucrNr, info.LucrData);
  const TXmlNode n = root.child(GetInfoNodeName().toLatin1().constData());
  if (!n) return;
  if (FIsSectCad) info.SectNr = WorkChildText(n, "Sector");
  info.Siruta = 0;
  FdcInt(n, "Siruta", info.Siruta);
  int32_t dest = 0;
  FdcInt(n, "DestTeren", dest);
  info.DestTerenType = dest >= 0 && dest <= 2 ? uint8_t(dest) : uint8_t(255);
  if (FIsSectCad) {
    info.ImobImprej = WorkChildText(n, "ImobImprej");
    info.ZonaCoop = WorkChildText(n, "ZonaCoop");
  } else {
    // The exchange code tells the operation types apart; the two-letter code
    // (shared by some types) is read when it is missing.
    const QString xmlCode = WorkChildText(n, "TipOperCadCod");
    const QString code = WorkChildText(n, "TipOperCad");
    info.OperType = !xmlCode.isEmpty()  ? GetOperTypeFromXmlCode(xmlCode)
                    : !code.isEmpty()   ? GetOperTypeFromCode(code)
                                        : uint8_t(255);
  }
  info.CategFol = WorkChildText(n, "CategFol");
  info.MentTeren = WorkChildText(n, "MentTeren");
  info.OmitDblNrIE = WorkChildText(n, "OmitDblNrIE");
  info.OmitDblNrCad = WorkChildText(n, "OmitDblNrCad");
  info.OmitDblNrCF = WorkChildText(n, "OmitDblNrCF");
  QString acc = WorkChildText(n, "AcceptGoluri");
  if (acc.isEmpty()) acc = WorkChildText(n, "AccZoneNeacop");
  info.AcceptGoluri = FdcYes(acc);
  if (!FdcInt(n, "FixNrZecCoo", info.FixNrZecCoo)) info.FixNrZecCoo = cadastre::RoundCoo ? NrZecCoo : -1;
  info.CaleActe = WorkChildText(n, "CaleActe");
  info.CaleDocs = WorkChildText(n, "CaleDocs");
  info.MdbFile = WorkChildText(n, "NumeMdb");
  info.CsvFile = WorkChildText(n, "NumeCsv");
  info.DwgFile = WorkChildText(n, "NumeDwg");
  if (!FIsSectCad) info.BazaDwgPIT = WorkChildText(n, "BazaDwgPIT");
  info.SetCaleActe(fileName, WorkChildText(n, "CaleActeRel"));
  info.SetCaleDocs(fileName, WorkChildText(n, "CaleDocsRel"));
}

void TFileDocCad::WriteInfoToXml(TXmlNode root, const QString& fileName) const {
  FInfo.PersAut.SaveToXmlNode(root.append_child("InfoAutorizat"));
  TXmlNode lucr = root.append_child("InfoLucrare");
  if (FIsSectCad) FdcText(lucr, "Numar", FInfo.LucrNr);
  FdcText(lucr, "Data", FInfo.LucrData);
  TXmlNode n = root.append_child(GetInfoNodeName().toLatin1().constData());
  if (FIsSectCad) FdcText(n, "Sector", FInfo.SectNr);
  FdcText(n, "Siruta", QString::number(FInfo.Siruta));
  FdcText(n, "DestTeren", QString::number(FInfo.DestTerenType == 255 ? -1 : int(FInfo.DestTerenType)));
  if (FIsSectCad) {
    FdcText(n, "ImobImprej", FInfo.ImobImprej);
    FdcText(n, "ZonaCoop", FInfo.ZonaCoop);
  } else if (FInfo.OperType != 255) {
    FdcText(n, "TipOperCad", CodeText(ctOperType, FInfo.OperType, 2));
    FdcText(n, "TipOperCadCod", CodeText(ctOperType, FInfo.OperType, 1));
  }
  FdcText(n, "CategFol", FInfo.CategFol);
  FdcText(n, "MentTeren", FInfo.MentTeren);
  FdcText(n, "OmitDblNrIE", FInfo.OmitDblNrIE);
  FdcText(n, "OmitDblNrCad", FInfo.OmitDblNrCad);
  FdcText(n, "OmitDblNrCF", FInfo.OmitDblNrCF);
  if (FInfo.AcceptGoluri) FdcText(n, "AcceptGoluri", QStringLiteral("yes"));
  FdcText(n, "FixNrZecCoo", QString::number(FInfo.FixNrZecCoo));
  const QString base = FdcFolderOf(fileName);
  WorkWriteFolder(n, "CaleActe", "CaleActeRel", FInfo.CaleActe, base);
  WorkWriteFolder(n, "CaleDocs", "CaleDocsRel", FInfo.CaleDocs, base);
  FdcText(n, "NumeMdb", FInfo.MdbFile);
  FdcText(n, "NumeCsv", FInfo.CsvFile);
  FdcText(n, "NumeDwg", FInfo.DwgFile);
  if (!FIsSectCad) FdcText(n, "BazaDwgPIT", FInfo.BazaDwgPIT);
}

void TFileDocCad::ReadInfoSuplFromXml(const TXmlDoc& doc, TInfoSuplLucr& info) {
  info.Clear(false);
  const TXmlNode n = doc.document_element().child(QString::fromUtf16(kInfoSuplLucrElement).toLatin1().constData());
  if (n) info.LoadFromXmlNode(n, false);
}

void TFileDocCad::WriteInfoSuplToXml(TXmlNode root) const {
  if (FInfoSuplLucrPP.IsEmpty(true)) return;
  FInfoSuplLucrPP.SaveToXmlNode(root.append_child(QString::fromUtf16(kInfoSuplLucrElement).toLatin1().constData()));
}

// ---- opening a document -------------------------------------------------------------

TReadResult TFileDocCad::OpenWorkDoc(const QString& fileName, bool allowZipped, TVerGate gate, TXmlDoc& doc,
                                     int32_t& fileVerXml, bool embedText) {
  fileVerXml = 0;
  auto fail = [](int msgNo, const QString& why) { return TReadResult::Failed(msgNo, why); };
  const uint8_t kind = GetWorkFileKind(fileName);
  const bool sectorKind = kind == wfkSCxml || kind == wfkSCxmz;
  const bool cmKind = kind == wfkCMxml || kind == wfkCMxmz;
  if ((FIsSectCad && !sectorKind) || (!FIsSectCad && !cmKind) ||
      (!allowZipped && IsZippedWorkKind(kind)))
    return fail(kMsgWorkRefused, QStringLiteral("\"%1\" is not a %2 work file this reader takes.")
                       .arg(fileName, FIsSectCad ? QStringLiteral("sector") : QStringLiteral("multiple-cadastre")));
  const TWorkReadResult rr = WorkReadDocument(fileName, IsZippedWorkKind(kind), doc, embedText);
  if (!rr.Ok()) return WorkReadFailure(rr);
  if (!WorkCheckRoot(doc, GetRootName(), fileVerXml))
    return fail(kMsgWorkRefused, QStringLiteral("\"%1\" is not a %2 work file (root \"%3\" with a version and content "
                                  "expected).")
                       .arg(fileName,
                            FIsSectCad ? QStringLiteral("sector") : QStringLiteral("multiple-cadastre"),
                            GetRootName()));
  if (gate != vgNone && fileVerXml > kWorkVersionCurrent)
    return fail(kErrWorkTooNew, GetMsgVUD(kErrWorkTooNew));
  if (gate == vgBoth && fileVerXml < kWorkVersionOldest)
    return fail(kErrWorkTooOld, GetMsgVUD(kErrWorkTooOld));
  return {};
}

// ---- loading ----------------------------------------------------------------------------

TReadResult TFileDocCad::LoadFromXmlFile(const QString& fileName, int32_t& fileVerXml) {
  TWorkProgressRun run(FProgress, 0);
  auto doc = std::make_unique<TXmlDoc>();
  // The lower bound holds for sector works only. Everything below reads the
  // document's texts through text(): the texts are kept in their elements,
  // which halves the document of a large work.
  if (TReadResult r = OpenWorkDoc(fileName, true, FIsSectCad ? vgBoth : vgUpper, *doc, fileVerXml, true); !r)
    return r;
  try {
    TInfo info;
    ReadInfoFromXml(*doc, fileName, info);
    TInfoSuplLucr supl;
    ReadInfoSuplFromXml(*doc, supl);
    TMemRowStore rows(FRows->ColCount(), 1);
    const TXmlNode list = doc->document_element().child("Imobile");
    const int n = WorkCountChildren(list);
    if (n > 0) {
      // The rows are made as they are read, while the document goes.
      rows.ReserveRows(n + 1);
      ProgressStart(n);
      // The document goes as the rows are read: a large work is never held
      // twice over.
      WorkReadRows(list, "Imobil", rows, cadastre::RoundCoo ? NrZecCoo : -1, {}, FProgress, true,
                   FRows->KeepsOutlinesRead());
    }
    doc.reset();
    if (fileVerXml <= kWorkVersionMigrate) UpgradeWorkGridCsv(rows, FIsSectCad);
    // Everything was read: the work takes the new state.
    FRows->BeginUpdate();
    FRows->TakeRows(rows);
    FRows->EndUpdate();
    FInfo = info;
    FInfoSuplLucrPP = supl;
  } catch (const std::bad_alloc&) {
    return TReadResult::Failed(
        kErrWorkUnreadable,
        QStringLiteral("Not enough memory to load \"%1\"; the work was left as it was.").arg(fileName));
  }
  return {};
}

TReadResult TFileDocCad::GetPropFromXmlFile(const QString& fileName, int32_t& rowCount) {
  rowCount = 0;
  TXmlDoc doc;
  int32_t ver = 0;
  if (TReadResult r = OpenWorkDoc(fileName, false, vgBoth, doc, ver); !r) return r;
  TInfo info;
  ReadInfoFromXml(doc, fileName, info);
  FInfo = info;
  TInfoSuplLucr supl;
  ReadInfoSuplFromXml(doc, supl);
  FInfoSuplLucrPP = supl;
  rowCount = WorkCountChildren(doc.document_element().child("Imobile"));
  return {};
}

// ---- saving -------------------------------------------------------------------------------

TXmlNode TFileDocCad::BuildFrame(TXmlDoc& doc, const QString& fileName) {
  doc.reset();
  TXmlNode decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  TXmlNode root = doc.append_child(GetRootName().toUtf8().constData());
  root.append_attribute("version") = kWorkVersionText.toLatin1().constData();
  root.append_attribute("Format") = kWorkFormatText.toLatin1().constData();
  WriteInfoToXml(root, fileName);
  WriteInfoSuplToXml(root);
  LoadLocStrTarlaFromGrid(FRows->RowCount());
  TXmlNode str = root.append_child("Străzi");
  for (const QString& s : FLstLocStr) FdcText(str, "Strada", s);
  TXmlNode tar = root.append_child("Tarlale");
  for (const QString& s : FLstTarlale) FdcText(tar, "Tarla", s);
  return root.append_child("Imobile");
}

void TFileDocCad::BuildRow(TXmlNode parent, int r) {
  const int decimals = WorkCoordDecimals();
  const int fixedCols = FRows->FixedCols(), cols = FRows->ColCount();
  TXmlNode row = parent.append_child("Imobil");
  // An outline still to be made of the texts read is written from them
  // when they serve (and made otherwise).
  const TOutlineRead* read = FRows->OutlineRead(r);
  const bool pending = read && WorkOutlineReadServes(*read, decimals) && FRows->OutlinePending(r);
  WorkWriteOutline(row, pending ? nullptr : FRows->Outline(r), decimals, read);
  // The texts read where the store keeps them, when it does.
  const QString* texts = FRows->RowTexts(r);
  for (int c = fixedCols; c < cols; ++c) {
    QString own;
    const QString& t = texts ? texts[c] : (own = FRows->Cell(c, r));
    if (!t.isEmpty()) XmlAddChildText(row, WorkColName(c), t);
  }
}

void TFileDocCad::BuildDocument(TXmlDoc& doc, const QString& fileName, bool saveOnlyObjMark) {
  TXmlNode imob = BuildFrame(doc, fileName);
  ProgressStart(FRows->RowCount() - FRows->FixedRows());
  for (int r = FRows->FixedRows(); r < FRows->RowCount(); ++r) {
    ProgressStep();
    if (saveOnlyObjMark && FRows->RowMark(r) != 1) continue;
    BuildRow(imob, r);
  }
}

TWorkSaveResult TFileDocCad::WriteDocument(const QString& fileName, bool saveOnlyObjMark, const QString& backup,
                                           bool keepOpen, TFileHandle& handle) {
  TXmlDoc frame;
  TXmlNode imob = BuildFrame(frame, fileName);
  std::vector<int> rows;
  for (int r = FRows->FixedRows(); r < FRows->RowCount(); ++r)
    if (!saveOnlyObjMark || FRows->RowMark(r) == 1) rows.push_back(r);
  ProgressStart(int(rows.size()));
  return WorkWriteDocumentRows(
      frame, imob, int(rows.size()),
      [&](TXmlNode parent, int i) {
        ProgressStep();
        BuildRow(parent, rows[size_t(i)]);
      },
      fileName, IsZippedWorkKind(GetWorkFileKind(fileName)), backup, keepOpen, handle);
}

QByteArray TFileDocCad::SaveToXmlBytes(const QString& fileName) {
  TWorkProgressRun run(FProgress, 0);
  TXmlDoc doc;
  BuildDocument(doc, fileName, false);
  return XmlSaveBytes(doc);
}

bool TFileDocCad::SaveToXmlFile(const QString& fileName, bool saveOnlyObjMark, bool keepFileOpen,
                                TFileHandle& fileHandle, QString* reason) {
  TWorkProgressRun run(FProgress, 0);
  const uint8_t kind = GetWorkFileKind(fileName);
  QString backup;
  if ((kind == wfkSCxml || kind == wfkSCxmz) && FOptSectCad.SaveFileBak)
    backup = WorkBackupName(fileName, QStringLiteral(".SCbak"));
  else if ((kind == wfkCMxml || kind == wfkCMxmz) && FOptCadMulti.SaveFileBak)
    backup = WorkBackupName(fileName, QStringLiteral(".CMbak"));
  TWorkSaveResult r;
  // A cell the file could not hold is named by its row and column before
  // anything is built.
  if (const TWorkBadCell bad = WorkFindBadCell(*FRows, saveOnlyObjMark); bad.Found()) {
    r.Reason = WorkBadCellRefusal(bad, fileName);
    ShowErrSaveResult(fileName, TSaveResult::Failed(TSaveFault::Refused, r.Reason));
    if (reason) *reason = r.Reason;
    return false;
  }
  try {
    r = WriteDocument(fileName, saveOnlyObjMark, backup, keepFileOpen, fileHandle);
  } catch (const std::bad_alloc&) {
    r.Ok = false;
    r.Reason = QStringLiteral("Not enough memory to save \"%1\"; the file was left as it was.").arg(fileName);
    ShowErrSaveResult(fileName, TSaveResult::Failed(TSaveFault::Abandoned, r.Reason));
  }
  if (reason) *reason = r.Reason;
  // A work that was not saved stays modified.
  if (r.Ok && !saveOnlyObjMark) FRows->SetModified(false);
  return r.Ok;
}

// ---- derived lists ------------------------------------------------------------------------

namespace {

void FdcAddUnique(QStringList& list, QSet<QString>& seen, const QString& s) {
  if (s.isEmpty() || seen.contains(s)) return;
  seen.insert(s);
  list.append(s);
}

// The locality of a row's street: that of the property's address when the
// property loads and its address is valid and intravilan.
QString FdcRowLocality(const TImobil* imob) {
  if (imob && imob->FAddress.IsValid() && imob->FAddress.DestTerenType() == 1)
    return imob->FAddress.GetTextLoc();
  return kFdcNoLocality;
}

}  // namespace

void TFileDocCad::LoadLocStrFromGrid(int rowCount) {
  FLstLocStr.clear();
  QSet<QString> seen;
  const QString sep = QChar(cadastre::ChSepComma);
  for (int r = 1; r < rowCount; ++r) {
    const QString street = GetCell(wcStrada, r);
    if (street.isEmpty()) continue;
    TImobil imob;
    const bool loaded = WorkRowProperty(GetCell(wcImobil, r), ChCsvGrid, !FIsSectCad, imob);
    FdcAddUnique(FLstLocStr, seen, FdcRowLocality(loaded ? &imob : nullptr) + sep + street);
  }
  WorkSortLogical(FLstLocStr);
}

void TFileDocCad::LoadLocStrTarlaFromGrid(int rowCount) {
  FLstLocStr.clear();
  FLstTarlale.clear();
  QSet<QString> seenStr, seenTarla;
  const QString sep = QChar(cadastre::ChSepComma);
  QString ownStreet, ownTarla;
  for (int r = 1; r < rowCount; ++r) {
    // The texts read where the store keeps them, when it does.
    const QString* texts = FRows->ColCount() > wcImobil ? FRows->RowTexts(r) : nullptr;
    const QString& street = texts ? texts[wcStrada] : (ownStreet = GetCell(wcStrada, r));
    if (!street.isEmpty()) {
      TImobil imob;
      const bool loaded = WorkRowProperty(texts ? texts[wcImobil] : GetCell(wcImobil, r), ChCsvGrid, !FIsSectCad, imob);
      const QString loc = FdcRowLocality(loaded ? &imob : nullptr);
      FdcAddUnique(FLstLocStr, seenStr, loc + sep + street);
      if (loaded && loc != kFdcNoLocality) {
        const QString imobStreet = imob.FAddress.GetTextStrada();
        for (int i = 0; i < imob.Parcele.Count(); ++i) {
          const TParcela* p = imob.GetParcela(i);
          if (!p || p->IsTeren()) continue;
          const QString bLoc = p->Address().GetTextLoc(), bStreet = p->Address().GetTextStrada();
          // A building without a street of its own stands at its property's
          // address: it names no other street (an entry would be a bare
          // "locality," or a lone ",").
          if (bStreet.isEmpty()) continue;
          if (bLoc != loc || bStreet != imobStreet) FdcAddUnique(FLstLocStr, seenStr, bLoc + sep + bStreet);
        }
      }
    }
    const QString& tarla = texts ? texts[wcTarla] : (ownTarla = GetCell(wcTarla, r));
    if (!tarla.isEmpty()) {
      TStringList items;
      SplitListToStrings(tarla, &items, true);
      for (int i = 0; i < items.Count(); ++i) FdcAddUnique(FLstTarlale, seenTarla, items.Strings(i));
    }
  }
  WorkSortLogical(FLstLocStr);
  WorkSortLogical(FLstTarlale);
}

void TFileDocCad::LoadFindDataFromGrid(int rowCount, QStringList& lstAllData7) const {
  for (int r = 1; r < rowCount; ++r) {
    lstAllData7 << GetCell(wcIdTeren, r) << GetCell(wcSupMas, r) << GetCell(wcNrTitlu, r)
                << GetCell(wcTarla, r) << GetCell(wcParcela, r);
    const QString pers = GetCell(wcPersoane, r);
    lstAllData7 << (pers.isEmpty() ? QString() : GetTextNumeFromCsvPers(pers, cadastre::SepEnum));
    TImobil imob;
    const QString csv = GetCell(wcImobil, r);
    lstAllData7 << (!csv.isEmpty() && imob.LoadFromCsvString(csv, ChCsvGrid)
                        ? WorkLimImob(imob, FRows->Outline(r)).GetText(QChar(cadastre::ChSepBullet))
                        : QString());
  }
}

}  // namespace plovit::cadastre
