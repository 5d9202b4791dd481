// SectorOutputsSC: the single-file outputs of a sector and the names of its
// previews.
//
// The contests file for the agency's system: UTF-8 with a byte-order mark,
// fields joined by the program's enumeration character (","), a field put in
// straight quotes only when it holds that character, straight quotes inside
// a field written as U+2033 and line breaks as blanks; a "sep"/"here" line,
// the ten captions, then one line per contest in natural order. Lines end in
// CR LF, as a list saved on Windows is written: the agency's importer reads
// the file there.
//
// The previews of one property (its data sheet, the sheet of an individual
// unit, its page of the register, the register of a building's units) are
// written into a private folder of this user (mode 0700, below the runtime
// folder), never into a shared temporary folder. A wanted name that exists is
// deleted first; a file another program holds (an advisory lock, as a viewer
// takes) is left alone and " (1)", " (2)" ... is added before the extension.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::cadastre {

class TFileDocCad;

// The field separator of the contests file: the first character of the
// enumeration separator, "," when that is blank.
QChar ContestCsvSep();

// The name proposed for the contests file of the sector file: its name
// without extension followed by "_contestatii.csv", in its folder; empty
// when no sector file is open.
QString ContestCsvFileNameSC(const QString& sectorFile);

// The lines of the contests file: the "sep" line, the captions and the
// contests of every row in natural order. False (lines left empty) when the
// work holds no contest or the run was stopped (ProcessRunning cleared).
bool ContestCsvLinesSC(const TFileDocCad& work, bool elimDiaStari, QStringList& lines);

// Writes the contests file: nothing is written when the work holds no
// contest (message 736 through the message sink), the run was stopped, or
// the file is held by another program (the user is asked first); *reason
// says why. The file is replaced whole or left as it was.
bool SaveContestCsvSC(const TFileDocCad& work, const QString& fileName, bool elimDiaStari,
                      QString* reason = nullptr);

// ---- previews
enum class TPrevDocKind { FisaImob, FisaUI, PagRegistru, RegistruUI };

// The file name (with ".pdf", without folder) of a preview. idTeren: the
// land identifier; unitName: the unit's name (FisaUI); building: the
// building's name (RegistruUI); nrSect and uat fill the register's pattern
// (the UAT upper-cased). Characters the agency's machines refuse become "_".
QString PrevDocFileName(TPrevDocKind kind, const QString& idTeren, const QString& unitName, const QString& nrSect,
                        const QString& uat, const QString& building);

// The private folder of the previews (made when missing), with a trailing
// "/"; empty when it cannot be made safe (*error says why).
QString PrevDocFolder(QString* error = nullptr);

// A free name for the wanted PDF: the wanted name itself when it does not
// exist or could be deleted; else the first of " (1)", " (2)" ... before the
// extension that is free or could be deleted. A file held under an advisory
// lock by another process is never deleted. Empty when no name up to
// " (999)" is free.
QString MakeUniquePdfName(const QString& wanted);

}  // namespace plovit::cadastre
