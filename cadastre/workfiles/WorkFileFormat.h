// The work files of sectors, multiple cadastres and UATs on disk (module
// WorkFileFormat): their kinds by extension, the version gate, reading a
// whole document (plain, or the "doc.xml" entry of the zipped form, its size
// bounded before anything is allocated), the outline of a row as a point
// list, and the one way a work file is written: the document is built in
// memory, the backup (when asked) is written first, and the new file is
// written beside the target, locked, flushed and renamed over it only when
// complete. A failed save leaves the user's file byte for byte as it was and
// returns the reason; the editor's lock on its open work is handed from the
// old file to the new one, so the work is never unlocked between saves.
#pragma once

#include "ConstGen.h"
#include "FisUtil.h"
#include "ReadResult.h"
#include "UtilXml.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plovit {
struct TFileHandle;
class TPoly2D;
}
namespace plovit::cadastre { struct TPersAut; }

namespace plovit::cadastre {

class TParcela;
class TImobil;
class TMemRowStore;
class TWorkProgress;

// ---- kinds of work files
enum TWorkFileKind : uint8_t {
  wfkNone = 0,
  wfkCP = 1,
  wfkCPxml = 2,
  wfkCMxml = 3,
  wfkCMxmz = 4,
  wfkSCxml = 5,
  wfkSCxmz = 6,
  wfkUATxml = 7,
  wfkUATxmz = 8,
};
uint8_t GetWorkFileKind(const QString& fileName);
QString GetWorkFileKindName(const QString& fileName);
inline bool IsZippedWorkKind(uint8_t kind) {
  return kind == wfkCMxmz || kind == wfkSCxmz || kind == wfkUATxmz;
}

// ---- versions (thousandths of the root's "version")
inline constexpr int32_t kWorkVersionCurrent = 17300;
inline constexpr int32_t kWorkVersionOldest = 13000;
inline constexpr int32_t kWorkVersionMigrate = 14200;  // this one and older are migrated
inline const QString kWorkVersionText = QStringLiteral("17.3");
inline const QString kWorkFormatText = QStringLiteral("Plovit");

// ---- error numbers of the readers (the numbered messages)
inline constexpr int kErrWorkEmpty = 1;
inline constexpr int kErrWorkUnreadable = 4;
inline constexpr int kErrWorkTooOld = 290;
inline constexpr int kErrWorkTooNew = 2901;
inline constexpr int kErrWorkSectorHeld = 2902;
// A reader's refusal the user is told nothing about (a file of another kind,
// a missing file); the result's reason says why.
inline constexpr int kMsgWorkRefused = -1;

// The largest document a reader takes (plain file or zipped entry).
inline constexpr int64_t kWorkDocMaxBytes = int64_t(512) << 20;
// A plain document larger than this is looked at in pieces for damage
// (XmlScanFileForDamage) before it is read whole, so that refusing a
// damaged file costs at most some 200 MB whatever its size.
inline constexpr int64_t kWorkDocScanFirstBytes = int64_t(32) << 20;
// A zipped document larger than kWorkDocPackedFreeBytes is taken only when it
// unpacks to at most kWorkDocMaxRatio times its stored size: the works'
// XML packs some 10 to 40 times, an archive made to explode on opening
// (a few hundred kB holding hundreds of MB) nearly a thousand.
inline constexpr int64_t kWorkDocPackedFreeBytes = int64_t(64) << 20;
inline constexpr int64_t kWorkDocMaxRatio = 200;

// ---- reading a document
// The language lines of the reasons a refused document is given (9900 to
// 9912, 9918 and 9919, in the user's language through common's LangLine; "%1" the file).
enum : int {
  kLineWorkMissing = 9900, kLineWorkEmpty, kLineWorkNotZip, kLineWorkNoDocEntry, kLineWorkEntryTooLarge,
  kLineWorkEntryExplodes, kLineWorkEntryUnreadable, kLineWorkTooLargeBytes, kLineWorkDamaged,
  kLineWorkUnreadable, kLineWorkTooLarge, kLineWorkChanged, kLineWorkNotXml, kLineWorkIsFolder = 9918,
  kLineWorkNoRegister = 9919
};
enum class TWorkReadFault { None, Missing, Empty, Unreadable, NotXml, NoDocEntry, TooLarge };
struct TWorkReadResult {
  TWorkReadFault Fault = TWorkReadFault::None;
  QString Reason;  // in the user's language, with the file's name; empty on success
  bool Ok() const { return Fault == TWorkReadFault::None; }
};
// Reads the whole file into doc: the plain file, or for a zipped kind the last
// entry whose name without its folder is "DOC.XML" in any letter case.
// embedText: parsed with the texts as their elements' values
// (XmlLoadOwnedBuffer), for a reader that reads texts only through text().
TWorkReadResult WorkReadDocument(const QString& fileName, bool zipped, TXmlDoc& doc, bool embedText = false);
// The reader's result of a document that could not be read: message 1 (an
// empty file), message 4 (the reason), or a missing file refused silently.
TReadResult WorkReadFailure(const TWorkReadResult& r);

// The root named rootName with a "version" above 0 and child elements; the
// version in thousandths goes to version (0 when there is none).
bool WorkCheckRoot(const TXmlDoc& doc, const QString& rootName, int32_t& version);
// The n-th element child of parent (comments and text are not children).
int WorkCountChildren(const TXmlNode& parent);

// The authorised person ("InfoAutorizat") and the work's number and date
// ("InfoLucrare": "Numar", "Data") under the root, each when present.
void WorkReadInfoHeader(const TXmlNode& root, cadastre::TPersAut& persAut, QString& lucrNr, QString& lucrData);

// A folder as stored (name) and, when it lies under the work file's folder
// base, relative to it (relName).
void WorkWriteFolder(TXmlNode node, const char* name, const char* relName, const QString& folder,
                     const QString& base);

// ---- rows
// Decimals of written coordinates: NrZecCoo when RoundCoo is on, else -1
// (the general form).
int WorkCoordDecimals();
// An outline's point list as it was read, kept with the row so that the
// outline is made of these texts only when it is first asked for, and an
// outline left as read is written back from them instead of being
// formatted again: kept only when every point's text is "name,X,Y," as the
// writer gives a point with Decimals (0 to 7) places, its name of at most 50
// characters, no point at the place of the one before it (each text then
// gives one point of the outline), and the list's attributes are the
// writer's.
// Whether an outline still holds the points of the texts is told by reading
// the texts again (the texts alone are kept: a large work holds one per row).
struct TOutlineRead {
  std::string Lines;  // each point's text followed by '\0'
  int Decimals = -1;
  // Every point named by its place in the list (1, 2, ...), as the writer
  // names the points while points go without names of their own.
  bool NamesArePlaces = false;
};
// Whether the texts read serve for the outline written with these decimals:
// while points carry names, as they were read; while they go by their place,
// when the texts name them so.
bool WorkOutlineReadServes(const TOutlineRead& read, int decimals);
// "EntPoly" under row when the outline has points: from asRead's texts when
// they serve for these decimals and still describe the outline (a null
// outline with them: one still to be made of them), else formatted.
void WorkWriteOutline(TXmlNode row, const TParcela* outline, int decimals, const TOutlineRead* asRead = nullptr);
// The outline of "EntPoly" under row; null when absent, of another layout or
// without a readable point. roundDecimals >= 0 rounds half away from zero.
std::unique_ptr<TParcela> WorkReadOutline(const TXmlNode& row, int roundDecimals);
// The same outline straight as the closed polygon its TParcela::SaveToPoly2D
// gives (the same points and colour, no centre), for a reader that wants the
// polygon alone; null where WorkReadOutline gives none.
std::unique_ptr<TPoly2D> WorkReadOutlinePoly(const TXmlNode& row, int roundDecimals);
// The texts of "EntPoly" under row when they are as the writer gives an
// outline of at least one point with roundDecimals (>= 0) places (see
// TOutlineRead); null otherwise. The outline made of them
// (WorkOutlineOfRead) is the one WorkReadOutline reads from the list,
// whether points carry names or not.
std::shared_ptr<const TOutlineRead> WorkReadOutlineTexts(const TXmlNode& row, int roundDecimals);
// The outline the texts give, as WorkReadOutline reads the list they were
// kept from.
std::unique_ptr<TParcela> WorkOutlineOfRead(const TOutlineRead& read);
// The area of that outline (TParcela::Area, to the last bit), of the
// coordinates of the texts alone: no outline is made.
double WorkOutlineReadArea(const TOutlineRead& read);
// The extent and centre of a row's property: the property's own
// (TImobil::GetLimImob: the land parcel's stored box when it is one, else the
// box of the land parcel's points), else that of the row's outline; all zero
// when neither has a point.
TMinMaxRec WorkLimImob(const TImobil& imob, const TParcela* outline);
// The child's text ("" when absent), and the element "Col" + j.
QString WorkChildText(const TXmlNode& node, const char* name);
// The property a row's description cell (column 10) gives: a sector row's
// single property; for a multiple-cadastre row (isList) the first property
// of its list, or the single record a cell pasted from a sector holds.
// False when the text gives none.
bool WorkRowProperty(const QString& csv, QChar sep, bool isList, TImobil& out);
const char* WorkColName(int col);  // "Col0" .. "Col63"; "" beyond

// Reads the element children of list into rows 1.. of rows (sized by the
// caller): a child named rowName gives its outline ("EntPoly", rounded to
// roundDecimals when >= 0) and its "Col" + j cells for the store's non-fixed
// columns (the first of a name counts); perRow then reads the rest of the
// child. A child of another name leaves its row empty.
// consume: every child of list is taken out of the document once it was read
// (its nodes freed) and the pages of the document's text that only the
// children read so far held are given back to the system, so that a large
// work's document shrinks while its rows grow. The document must have been
// parsed in place (WorkReadDocument) and is good afterwards for nothing but
// being dropped. The store may then hold fewer rows than list has element
// children: the missing rows are added as they are reached, so that a row's
// cells are only made once the document's nodes before it are gone. With
// keepOutlinesRead a row whose outline's texts are as the writer gives them
// keeps those texts (TOutlineRead), its outline made of them when it is first
// asked for; any other outline is read at once.
void WorkReadRows(const TXmlNode& list, const char* rowName, TMemRowStore& rows, int roundDecimals,
                  const std::function<void(const TXmlNode&, int)>& perRow, TWorkProgress* progress,
                  bool consume = false, bool keepOutlinesRead = false);

// ---- saving
struct TWorkSaveResult {
  bool Ok = false;
  QString Reason;  // English, with the file's name; empty on success
};
// Writes the document to fileName (zipped as one entry "doc.xml" when zipped).
// backupName: when not empty and the file exists, the old file is first
// copied there (itself written safely); a backup that cannot be written
// stops the save. keepOpen: the new file is locked before it takes the name
// and its lock goes to handle, the handle held before being released only
// then; without keepOpen a held handle is released after the save. A failed
// save leaves handle as it was. The failure is shown through the message sink.
TWorkSaveResult WorkWriteDocument(const TXmlDoc& doc, const QString& fileName, bool zipped,
                                  const QString& backupName, bool keepOpen, TFileHandle& handle);
// The same document written as a stream: frame is the document without its
// rows, rowsParent its (empty) element that holds them, and buildRow appends
// the element of each of count rows in turn (index 0 .. count - 1) to the
// node it is given. Only a few rows are ever held as nodes, and the plain
// file is written as it is made (the packed one holds its text until it is
// packed), so a save costs about the work's memory and no copy of it; the
// bytes are those WorkWriteDocument writes of the whole document. frame is
// left as it was given.
TWorkSaveResult WorkWriteDocumentRows(TXmlDoc& frame, TXmlNode rowsParent, int count,
                                      const std::function<void(TXmlNode parent, int index)>& buildRow,
                                      const QString& fileName, bool zipped, const QString& backupName, bool keepOpen,
                                      TFileHandle& handle);
// The backup name: the file name with the extension ext in place of its own
// (".SCbak" ...) for a plain work file, the packed file's whole name followed
// by ext ("X.SCxmz.SCbak"), so the two files of one name keep each its own.
QString WorkBackupName(const QString& fileName, const QString& ext);

// A work opened for reading only (its file or folder cannot be written): the
// mark its window's caption ends with, and the message of a save refused over
// it, which points to "save as".
QString WorkReadOnlyCaptionMark();
QString WorkReadOnlySaveRefusal(const QString& fileName);
// A work that may be looked at but not saved over: the file cannot be
// written, or its folder cannot (a save writes the new file and the backup
// beside it). Every open of a work asks this one test.
bool WorkFileIsReadOnly(const QString& fileName);

// A whole work handed over by the CAD side as bytes (kind: 3, 5 or 7): written
// under a name of its own ("PLV_temp-XXXXXX" and the kind's extension) in the
// user's private folder, loaded through load, and deleted when the load
// succeeded; a failed load keeps the file and its name is in the reason.
bool WorkLoadHandedOver(const QByteArray& bytes, uint8_t kind,
                        const std::function<bool(const QString& fileName, QString* why)>& load,
                        QString* reason);

}  // namespace plovit::cadastre
