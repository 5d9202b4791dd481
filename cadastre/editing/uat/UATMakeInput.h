// The input of the dialog that makes a UAT cadastre from CGXML files, without
// its widgets: the folders as it keeps them, the checks of its folders and
// files before a run in their order, and the switches kept in the section
// "Section MakeUAT" of the documentation options file.
#pragma once

#include "EditingNames.h"

#include <QString>

#include <functional>

#include "UATMakeCGxml.h"

namespace plovit::cadastre::editing {

// A folder as the dialog keeps it: trimmed, with one closing "/" (empty
// stays empty).
QString UATFolderWithSlash(const QString& dir);

// The field a fault of the input is in.
enum class TMakeUATField { None, DirSC, DirCG, DirActe, FisMdb };
struct TMakeUATFault {
  TMakeUATField Field = TMakeUATField::None;  // None: the input is good
  int Line = 0;                               // the language file's line of the message
  const char* Romanian = "";                  // the message when that line is not there
  QString Path;                               // what the message's "..." names (empty: none)
};
// The first check that fails: the sector files' folder given and there, the
// CGXML folder given and there and holding CGXML files (counted by countCG,
// else listed, only once both folders are good), the scanned deeds' folder
// and the database file there when given.
TMakeUATFault CheckMakeUATInput(const TMakeUATIn& in, const std::function<int()>& countCG);

// The input's defaults with the section's prefix and switches (a missing
// file or key keeps its default).
TMakeUATIn ReadMakeUATOptions(const QString& optFile);
// The prefix and switches into the section, through the safe save with
// bounded tries (its failure said once); false for no file or a failed save.
bool WriteMakeUATOptions(const QString& optFile, const TMakeUATIn& in);

}  // namespace plovit::cadastre::editing
