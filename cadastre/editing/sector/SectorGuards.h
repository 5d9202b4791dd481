// The sector editor's guards without its window: the checks of the work
// data of the options panel (each names the control it opens), the check
// of the whole table before a save, a drawing, a document batch or an
// export, and the folders against which attached (scanned) file names are
// resolved and stored.
//
// The window fills TSCWorkData from its panel and gives the hooks: it opens
// the panel on the faulty control (selects its text, focuses it, drops a
// combo box down) and selects a table cell. Every message goes through the
// numbered messages of the vocabulary and the message sink. The warnings 523
// and 524 can be silenced by their "do not show again" box; the switch is
// written at once into the "ShowMsg" section of the options file.
// User-interface thread only.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <functional>

namespace plovit::cadastre {
class TFileDocCad;
struct TOptSectCad;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// The controls of the options panel a check can open on.
enum class TSCWorkCtl {
  None,
  ToolButtonOptVUD,  // the documentation options button (the panel is not opened)
  EditNrSectCad,
  ComboBoxJud,
  ComboBoxTeritAdm,
  ComboBoxDestTeren,
  ComboBoxLoc,
  ButtonedEditCaleActe,
  ButtonedEditFisMdb,
  ButtonedEditFisSemnAut,
  ButtonSelFisSemnAut,
};

// The panel's values a check reads; combo indices -1 when nothing is chosen.
struct TSCWorkData {
  QString NumePrenumeAut, SerNrAut, NrSectCad, NrLucr;
  int Jud = -1, TeritAdm = -1, DestTeren = -1, Loc = -1;  // DestTeren 1 = intravilan
  QString CaleActe, FisDwg, FisMdb;
  // The authorised person's signature file and whether documents add it.
  QString FisSemnAut;
  bool AddSemn = false;
  QString FileNameSC;   // the open sector file
  QString XmlFromXrec;  // the XML taken from the drawing's data
};

// What CheckTabBeforeSave checks besides what it always checks.
struct TSCTabCheckFlags {
  bool CheckDupEnt = false, CheckIdTerenSet = false, CheckIdTerenNumeric = false, CheckSectNr = false,
       CheckTerit = false, CheckCaleActe = false, RequireGeom = false;
  bool operator==(const TSCTabCheckFlags&) const = default;
};

// The callers of the table check; each asks for its own flags.
enum class TSCTabCheckCaller {
  SaveDocs,        // the documents of the sector
  RectifFromMsg,   // the rectified properties from the messages
  DocsPlanParc,    // the parcel-plan documents
  SaveMultiSC,     // the split into several sector files
  SaveDraw,        // the table drawn in the CAD
  DrawNrCrt,       // the current numbers drawn
  DrawNrPost,      // the postal numbers drawn
  OtherDraw,       // the other drawing step (its caller says whether it needs geometry)
  SelRowsToCGxml,  // the selected rows into exchange files
};
TSCTabCheckFlags SCTabCheckFlags(TSCTabCheckCaller caller, bool requireGeom = false);

class TSCGuards {
 public:
  // optFile: the options file whose "ShowMsg" section keeps the switches.
  explicit TSCGuards(QString optFile);

  // The switches read from the options file (on by default).
  void ReadSwitches();
  bool ShowMsgAtentNrLucrSC = true;  // warning 523
  bool ShowMsgAtentCaleActeSC = true;  // warning 524

  // ---- hooks of the window
  // The panel opened (openPane) and the control selected and focused; called
  // before the message is shown. ToolButtonOptVUD comes without the panel.
  std::function<void(TSCWorkCtl ctl, bool openPane)> OpenPaneOn;
  // A table cell made current and selected.
  std::function<void(int col, int row)> SelectCell;
  // An edit window of a row is showing (it is brought forward).
  std::function<bool()> HasOpenEditForms;
  // The hints beside the table hidden.
  std::function<void()> HideHints;
  // The busy cursor shown (true) and taken back (false).
  std::function<void(bool)> BusyCursor;

  // The control and the cell the last failed check named (tests and the
  // window's look); reset at the start of every check.
  TSCWorkCtl LastCtl = TSCWorkCtl::None;
  int LastCol = -1, LastRow = -1;

  // ---- checks of the work data: false with the message shown
  bool CheckFisSemnAut(const TSCWorkData& d);
  bool CheckDateLucr(const TSCWorkData& d, bool checkSectNr);
  bool CheckTeritAdm(const TSCWorkData& d);
  bool CheckCaleActe(const TSCWorkData& d);
  bool CheckFisMdb(const TSCWorkData& d, bool allowEmpty);

  // ---- folders
  // The work's reference file: the drawing's XML when it exists or there is
  // no sector file, else the sector file.
  static QString GetFileXmlOrSC(const TSCWorkData& d);
  // The deeds folder (with its trailing "/"): the setting resolved against
  // the folder of the sector file, else of the reference file, else of the
  // drawing; an empty setting gives that folder; an absolute one stays.
  static QString GetCaleActeSC(const TSCWorkData& d);
  // The same, empty (with warning 524 while it is not silenced) when the
  // setting is not empty and the folder does not exist.
  QString GetCaleActeSCWarn(const TSCWorkData& d);
  // The program's two base folders of attached files: the deeds folder, and
  // only with an absolute setting the folder of the first existing of the
  // sector file, the drawing's XML and the drawing.
  void SetAttachBaseDirs(const TSCWorkData& d, bool warnMissing);

  // ---- the whole table: false with the first fault shown
  bool CheckTabBeforeSave(const TSCWorkData& d, const TFileDocCad& work, const TSCTabCheckFlags& f);

 private:
  bool Fault(TSCWorkCtl ctl, bool openPane, int msg, const QString& arg = QString());
  bool CellFault(int col, int row, int msg, const QString& a1 = QString(), const QString& a2 = QString());
  bool Silenced(bool& sw, const char* key, const QString& text);
  void Reset() { LastCtl = TSCWorkCtl::None, LastCol = LastRow = -1; }

  QString FOptFile;
};

// Whether a documents run has anything to write: 0, or the message that says
// why not. 242: none of its outputs is chosen (the rectification documents:
// the exchange file or the data sheets; the documents: those, the opis, the
// cadastral register or the shape files). 243: no chosen output has a form to
// be written in (the exchange file, RTF, PDF, or for the documents an opis in
// XLS with a spreadsheet program installed).
int SaveDocsOutputsFaultSC(const TOptSectCad& o, bool rectif, bool excelInstalled);

}  // namespace plovit::cadastre::editing
