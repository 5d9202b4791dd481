// What the editor's steps read of its options panel and of its settings,
// worked out without widgets: the date of the works, the input of the rows'
// folders, the land-title extract's path, the folder a dialog opens in, the
// overwrite rule of the documents.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <cstdint>

#include "GenCMChecks.h"
#include "GenCMDocFolders.h"
#include "GenCMEditor.h"

namespace plovit::cadastre::editing {

// A date typed as dd.MM.yyyy in days since 30.12.1899 (0 when it is no date),
// and back.
double CMDateSerial(const QString& text);
QString CMDateText(double serial);

// The rows' folders and files are made from the panel's place and date, the
// documentation options in use, the work's authorised person and the
// settings file (iniFile), under the works folder given.
TCMDocFoldersIn CMDocFoldersIn(const TCMPanel& panel, const TPersAut& aut, const QString& iniFile,
                               const QString& works);
// The same for the editor's open work and settings file.
TCMDocFoldersIn CMDocFoldersIn(const TCMPanel& panel, TCMEditor& editor, const QString& works);

// The land-title extract named in the panel: a name without a drive taken
// inside the open work file's folder.
QString CMMdbPath(const QString& workFile, const QString& mdbText);
// The nearest existing folder of dir (itself or a parent), of otherwise when
// dir is empty; empty for both empty.
QString CMNearestExistingDir(const QString& dir, const QString& otherwise = {});

// The overwrite rule of the document batches for file: with confirm on and
// the file there, the overwrite question (yes to all offered); else 6 when
// the file can be written, 7 when not. 2 is Cancel.
int AskOverwriteDocCM(const QString& file, bool confirm);

// The land-use categories of the panel's default ("A - arabil" ... "V - vie")
// and the code of item index (empty for none).
QStringList CMCategFolItems();
QString CMCategFolCode(int index);
// The first-property type an operation type chooses: 0 "vechi", 1 "nou",
// -1 the choice left as it is (255: none).
int CMFirstPropOfOper(uint8_t operType);

// The name template of the final documentation in the settings file
// ("FisDocFin" of "VUD options"; "Documentatie (TOT_NUME_FIS)" when unset).
QString CMDocFinFormat(const QString& optFile);

}  // namespace plovit::cadastre::editing
