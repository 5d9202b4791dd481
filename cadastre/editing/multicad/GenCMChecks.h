// The checks the multiple-cadastre editor runs before its commands: the
// options panel (authorised person, the place of the works, the works and
// scanned-deeds folders, the land-title database file), the resolution of
// those folders against the open work file, the two attachment base
// folders, and the common check before documents and exports. A check that
// fails shows its message and says which control or cell the user is taken
// to; it never raises. The window fills TCMPanel from its options panel and
// acts on the fault (opens the panel, focuses the control, selects the cell).
#pragma once

#include "EditingNames.h"

#include <QString>
#include <cstdint>

namespace plovit::cadastre {
class TFileDocCad;
}

namespace plovit::cadastre::editing {

// What the checks read of the options panel and the editor.
struct TCMPanel {
  QString NumePrenumeAut, SerNrAut;
  // Combo-box indexes (-1: nothing chosen); destination 1 is intravilan.
  int Jud = -1, TeritAdm = -1, DestTeren = -1, Loc = -1;
  QString CaleLucr, CaleActe, FisDwg, FisMdb;
  QString FileCM;       // the open multiple-cadastre file (empty: none)
  QString OptFile;      // the options file, whose "ShowMsg" section silences warnings
  QString XmlFromXrec;  // the XML the table was read from the drawing's data
  // The place and date of the works as the panel shows them.
  int32_t SirSup = 0, Siruta = 0;
  QString NumeUAT;
  double DataLucr = 0;  // days since 30.12.1899 (0: no valid date)
};

// Where a failed check takes the user.
enum TCMControl {
  ccNone,
  ccOptVUD,      // the documentation-options button (mouse moved onto it)
  ccJud,
  ccTeritAdm,
  ccDestTeren,
  ccLoc,
  ccCaleLucr,
  ccCaleActe,
  ccFisMdb,
  ccCell,        // the cell SelCol, SelRow after Col, Row was made current
};

struct TCMFault {
  int Msg = 0;
  TCMControl Control = ccNone;
  bool OpenPanel = false;     // the options panel is opened first
  int Col = -1, Row = -1;     // the cell made current before the message
  int SelCol = -1, SelRow = -1;  // the cell selected after it
};

bool CheckPersAutCM(const TCMPanel& p, TCMFault* fault = nullptr);
bool CheckAdrCompleteCM(const TCMPanel& p, TCMFault* fault = nullptr);

// A fault told in the message box and on stderr.
void TellErrorCM(const QString& why);

// The file relative folders refer to: the drawing-data XML when it exists or
// when the open work file does not; otherwise the open work file.
QString GetRefFileCM(const TCMPanel& p);
// A folder text resolved: an absolute text unchanged; otherwise against the
// folder of the open work file, else of the reference file, else of the
// drawing file (leading dots expanded); an empty text gives that folder.
// Ends with "/" when not empty.
QString ResolveFolderCM(const TCMPanel& p, const QString& text);
QString GetCaleLucrCM(const TCMPanel& p);
QString GetCaleActeCM(const TCMPanel& p);
// The scanned-deeds folder, or empty when it is given and does not exist;
// then warning 524 is shown while warn is set.
QString GetCaleActeVerifCM(const TCMPanel& p, bool warn);

bool CheckCaleLucrCM(const TCMPanel& p, TCMFault* fault = nullptr);
// The works folder when the panel names one that exists, else empty.
QString CheckedCaleLucrCM(const TCMPanel& p);
bool CheckCaleActeCM(const TCMPanel& p, TCMFault* fault = nullptr);
bool CheckMdbFileCM(const TCMPanel& p, bool allowEmpty, TCMFault* fault = nullptr);

// The two attachment base folders: the first the scanned-deeds folder
// (checked, with the warning when asked), the second, only when that folder
// is given absolute, the folder of the open work file, else of the
// drawing-data XML, else of the drawing file, the first of them that exists.
// They also become the program-wide attachment bases (BaseDirAttach1, 2).
struct TCMScanFolders {
  QString First, Second;
};
TCMScanFolders SetScanFoldersCM(const TCMPanel& p, bool withWarning);

struct TCMDocsCheck {
  bool CheckDupEnt = false, CheckNrLucr = false, CheckNrLucrInt = false, CheckAdr = false;
  bool CheckCaleLucr = false, CheckCaleActe = false, ReportTerenPoints = false;
};
// The common check before documents, drawings and exports over the work's
// table; rowWindowOpen: a per-row window is open. Stops at the first failure.
bool CheckBeforeDocsCM(TFileDocCad& work, const TCMPanel& p, const TCMDocsCheck& c, bool rowWindowOpen,
                       TCMFault* fault = nullptr);

}  // namespace plovit::cadastre::editing
