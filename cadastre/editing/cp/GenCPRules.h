// The rules of the CP documentation editor that need no state: the
// operation-type list of the work data bar and what a choice enables, the
// copy-data messages the editor window answers (the CAD side's answers and
// the other instances' questions), the window caption, the names a read file
// is edited under, the dates of the work header and the files a drop opens.
// No widgets and no files are touched here.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace plovit::cadastre::editing {

// ---- operation types
// The 14 operations of the list, in list order (index = operation type).
inline constexpr int kCPOperTypeCount = 14;
// The index given when no file is open and no type is chosen.
inline constexpr int kCPOperTypeNone = 255;
// The captions of the list ("Actualizare date imobil" ... "Recepţie PAD pentru scriere TP").
QStringList CPOperTypeCaptions();
// The exchange code of an index ("UPDATE_DATA_LAND" ...); empty outside the list.
QString CPOperTypeXmlCode(int index);

// What a choice of operation type shows and enables.
struct TCPOperTypeEffects {
  bool noteVisible = false;     // "Notă: Această operaţiune nu este tratată de acest program."
  bool lotIniVisible = true;    // "Loturile iniţiale sunt alipite"
  bool lotIniEnabled = false;
  bool drawReleveuEnabled = false;  // "Desenaţi planşă releveu": operations on individual units
};
TCPOperTypeEffects CPOperTypeEffects(int index);

// ---- copy-data messages
inline constexpr quint64 kCPCodeAskFile = 10018;   // "do you hold this file?"
inline constexpr quint64 kCPCodeHoldFile = 10014;  // "I hold it"
inline constexpr quint64 kCPCodeClosed = 112;      // sent to the CAD when the editor closes

enum class TCPMsgAction { None, CfgSaved, CfgLoaded, CmdCancel, FileSaved, PolySaved, PolyArea, HoldsFile };
struct TCPMsgAnswer {
  TCPMsgAction action = TCPMsgAction::None;
  qint64 result = 0;  // what the message returns to its sender
};
// The answer to one copy-data message: the texts compared whole (case
// included) in the order "CFG_SAVED", "CFG_LOADED", "CMD_CANCEL", "FILE_SAVED",
// "POLY_SAVED", "POLY_AREA"; then code 10018 with a file name, answered
// 10014 only when it names the open file (both names made canonical:
// absolute, symbolic links followed, letter case kept), else 10018. Any
// other message returns its code.
TCPMsgAnswer DispatchCPCopyData(quint64 code, const QString& text, const QString& curFileCP);
// A file name made canonical as above; empty for an empty name.
QString CanonicalCPName(const QString& fileName);

// ---- caption
// base + " [" + the name part of file + "]" (when file is not empty)
// + " - [Autorizat: " + name + ", " + serNr + "]" (when both are not empty)
// + "*" when modified.
QString CPCaption(const QString& base, const QString& file, const QString& name, const QString& serNr,
                  bool modified);

// ---- documentation files
enum class TCPFileKind { None, CP, CPxml, CGxml };
// By the extension, any case.
TCPFileKind CPFileKindOf(const QString& fileName);
// The CPXML name a read file is edited under: ".cpxml" for a CP file,
// ".CPxml" for a CGXML file, the file itself for a CPXML file.
QString CPEditName(const QString& readFile);
// The backup of a CPXML file: the same name with ".CPbak".
QString CPBackupName(const QString& file);
// The first dropped name that is an existing documentation file; empty when none.
QString FirstCPDropFile(const QStringList& names);

// ---- dates of the work header (days since 30.12.1899, the date part only)
double CPDateToDays(int year, int month, int day);
// "dd.MM.yyyy"; empty for 0.
QString CPDaysToText(double days);
// 0 for a text that is no such date.
double CPTextToDays(const QString& text);
double CPToday();

}  // namespace plovit::cadastre::editing
