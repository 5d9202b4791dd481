// PadRun: the site-and-boundary plan annex (PAD) as the editors run it. The
// area-table rule of the page (HasTabSupPAD), the scale asked of the drawer
// before drawing (GetScaraPAD), the names of the annex's DXF drawing and PDF
// file ("GridFilePdfDxfPAD"), the search for an existing annex file of a
// property, and the drawing run itself: every PAD setting read, the output
// names made, the drawer's script written and, only when it was saved, sent
// to the CAD. No widgets: questions and messages go through the message sink.
//
// The existing PDF is never deleted before the drawing: the drawer plots
// beside it and the new file replaces it once made. While another process
// holds it (an advisory lock), question 303 is asked; Yes looks again, any
// other answer drops only the new PDF and clears the continue flag.
#pragma once

#include "ConstGen.h"
#include "PadSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace plovit::cadastre { class TImobile; class TImobil; }
namespace plovit::cadastre { class TAttribInterpret; struct TPersAut; }
namespace plovit::cadastre {


// The application every drawing script registers.
inline constexpr char kDrawAppName[] = "PLOVIT";

// How a written script reaches the CAD: RunLspFileInCad unless a test or a
// batch puts its own sender (empty: the default again).
using TLspFileSender = std::function<void(const QString& fileName, bool bringToFront)>;
void SetLspFileSender(TLspFileSender sender);
void SendLspFileToCad(const QString& fileName, bool bringToFront);

// Whether the page keeps room for an area table, and its number of point
// rows. kind is "SpLib_TabSup": 1 the land's table, 2 the land's or the
// buildings' as the operation decides, any other none. operType is the
// operation type of the annex; the immovables' own type decides the rest.
bool HasTabSupPAD(const cadastre::TImobile* imobile, int operType, int kind, int32_t& npct);

// The plan scale to use: the drawer's estimate for the page with every PAD
// setting of iniFile (the documentation-options file when empty); the given
// scale without immovables in the interpreter or when the drawer finds none.
double GetScaraPAD(const cadastre::TAttribInterpret& ai, double scale, const TPrnPaper& paper, bool drawCU,
                   int operType, const QString& iniFile = QString());

// The full name of one output file of a row of "GridFilePdfDxfPAD" (0 DXF,
// 1 PDF), or empty when the row is not saved (Save exactly "Da") and not
// forced. The folder is the work folder and the row's Dir (made with
// createDir); the name the row's Format filled by the interpreter, else the
// work file's name, else defName; a lot number above 0 adds " - (Lot n)",
// else propSuffix adds " - Propunere alipire" / " - Propunere dezlipire" for
// the interpreter's operation type 2 / 5.
QString GetPadOutputFileName(const TIniFis& ini, int row, const QString& ext, const QString& defName,
                             const QString& workDir, const QString& workFile, const cadastre::TAttribInterpret& ai,
                             int lotNr, bool force, bool createDir, bool propSuffix);
// The same with the settings file opened read-only for the call.
QString GetPadOutputFileNameIni(const QString& iniFile, int row, const QString& ext, const QString& defName,
                                const QString& workDir, const QString& workFile,
                                const cadastre::TAttribInterpret& ai, int lotNr, bool force, bool createDir,
                                bool propSuffix);
// Save1 is exactly "Da" (the default).
bool IsPadPdfSaveOn(const TIniFis& ini);

// The annex file of the immovables in folder: mode 0 first tries the name
// the PDF row would give (with ext), then every mode searches the folder tree
// for a file of ext whose name holds namePart (letter case kept in mode 0,
// ignored otherwise), dropping the files that hold excl when only some do;
// with nothing found and excl set, the first file without excl. The
// interpreter is given the immovables (and keeps them).
QString FindPadAnnexFile(int mode, cadastre::TAttribInterpret& ai, const cadastre::TImobile* imobile,
                         const QString& folder, const QString& ext, const QString& namePart, const QString& excl,
                         int lotNr, const QString& iniFile = QString());
// The same for one property with an operation type, through a temporary
// work; the interpreter gets its earlier immovables and type back.
QString FindPadAnnexFileOfProperty(int mode, cadastre::TAttribInterpret& ai, const cadastre::TImobil* imobil,
                                   int operType, const QString& folder, const QString& ext,
                                   const QString& namePart, const QString& excl, int lotNr,
                                   const QString& iniFile = QString());

struct TPadRunInput {
  quint64 SenderHandle = 0;       // window told "FILE_SAVED"; 0 none
  quint64 AnswerRequest = 0;      // a batch's request number carried by the answer; 0 the plain answer
  bool BringCadToFront = true;
  int OperTypeTitles = -1;        // picks the annex number and titles
  int OperTypeWork = -1;          // the area-table rule
  cadastre::TImobile* Imobile = nullptr;  // not owned
  double Scale = 500;
  double Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0;
  cadastre::TAttribInterpret* Interpret = nullptr;  // not owned
  const cadastre::TPersAut* PersAut = nullptr;      // not owned
  QString DateStr;
  QString WorkDir;                // absolute
  QString NordDir;                // the North arrow's folder; relative: to the program folder
  QString LayFile;                // the configuration's layer file
  QString WorkFile;               // the work file's name (may be empty)
  QString FNent;                  // the script file
  int LotNr = 0;
  bool MakePdf = true;
  bool DrawCU = false, SignPdf = false;
  bool AddCategFol = false, AddTarPar = false, AddExtrav = false, AddIntrav = false;
  bool AddSaveCfg = false, AddCmdSave = false, AddCmdClose = false;
  QStringList LayersDxf;          // the layers of the DXF export
  QString ExpVerDxf;
  TPrnPaper Paper;
  QString IniFile;                // the documentation-options file; empty: PadOptionsFile()
  int CadKind = -1;               // the CAD's kind; -1: the one the CAD link found
};

struct TPadRunResult {
  bool Sent = false;      // a script was saved and sent to the CAD
  double Scale = 500;     // the scale used (the given one)
  bool Continue = true;   // cleared when the user gave up the PDF
  int32_t NrErr = 0;      // 1: the landscape table column is too narrow
  QString FNdxf, FNpdf;   // the output names used (empty: none)
  QStringList TineLay;    // the layers kept in the DXF export
};

TPadRunResult DrawPADViaLsp(const TPadRunInput& in);

}  // namespace plovit::cadastre
