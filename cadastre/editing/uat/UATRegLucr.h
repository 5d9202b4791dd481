// The works register of the UAT work: the work's 27 register texts, its row
// written into the associated register (on demand, or silently after every
// save), and the row exported as a new workbook. The register kinds this
// machine writes (SQLite, CSV, .xlsx) are written; an Access register is
// read-only and the write says so and changes nothing (the register module's
// rules). User-interface thread only.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include "InfoLucr.h"
#include "InfoSuplLucr.h"
#include "OptWorkVUD.h"

namespace plovit::cadastre::editing {

struct TUATRegIn {
  QString RegFile;    // the associated register (empty: none)
  TOptRegLucr Reg;    // its columns and table name
  TInfoUAT Info;      // the work data of the panel
  QString FileLucr;   // the file the register names for the work
  QString Jud;        // the county text of the panel
};

// The file the register names: the drawing when the data came from the CAD,
// else the open UAT work file.
QString GetFileNameLucrUAT(bool fromCad, const QString& dwgFile, const QString& fileUAT);

// Whether the associated register may be opened in the desktop's program:
// only an existing register of a kind this program writes (SQLite, CSV,
// .xlsx); an Access or .xls file, or any other file, is not handed on.
bool UATRegLucrOpenable(const QString& regFile);

// The 27 texts of the work's row (operation "Cadastru general", no sector).
QStringList UATRegRowTexts(const TUATRegIn& in);

// Writes the work's row into the register; its result (1 filled, 2
// overwritten, 3 unchanged, 0 nothing written). Nothing for an empty work
// number. ShowMissing: a missing association is said (3029); a missing file
// is always said (3030). A failure is always reported; a success is the
// caller's to show (RegLucrSaveText) when it asked for the result.
int SaveLucrInRegLucrUAT(const TUATRegIn& in, bool ShowMissing, bool ShowResult);

// The work's row as a new workbook: shown in the spreadsheet program, or
// saved as saveAs when given. No register file is needed.
bool LucrExpToXLUAT(const TUATRegIn& in, const QString& saveAs = QString());

}  // namespace plovit::cadastre::editing
