// The texts of the CP documentation editor: lines 5000-5299 of the language
// file, read through the windows' language object; the Romanian text of the
// line stands when no language file is loaded.
#pragma once

#include "EditingNames.h"

#include <QString>

namespace plovit::cadastre::editing {

enum TCPLangLine : int {
  cplCaption = 5000,        // "Documentaţie cadastrală"
  cplReplaceFile = 5001,    // the first save of a read CP or CGXML over an existing file
  cplMissingFile = 5002,    // "/CP" with a file that does not exist
  cplSavedHint = 5003,      // "Datele au fost savate în fişierul „...”"
  cplSaveFailed = 5004,     // a save that wrote nothing
  cplFileDateHint = 5005,   // "Data când a fost creat fişierul selectat"
  cplLockFailed = 5007,     // saved but not locked again
  // The controls of the window: 5020 ..
  cplTipOper = 5020,
  cplLotIniAlip = 5021,
  cplOperNote = 5022,
  cplPersons = 5023,
  cplDeeds = 5024,
  cplOptGen = 5025,
  cplNumeAut = 5026,
  cplSerNrAut = 5027,
  cplNrLucr = 5028,
  cplRegLucr = 5029,
  cplDateKind0 = 5030,
  cplDateKind1 = 5031,
  cplScara = 5032,
  cplInfoSupl = 5033,
  cplInfoSuplBtn = 5034,
  cplProperties = 5035,
  cplBtnHelp = 5036,
  cplBtnOpen = 5037,
  cplBtnSave = 5038,
  cplBtnExit = 5039,
  cplMenuExplorer = 5040,
  cplMenuRecent = 5041,
  cplMenuClose = 5042,
  cplMenuSaveAs = 5043,
  cplMenuSaveCPxml = 5044,
  cplOpenTitle = 5045,
  cplSaveTitle = 5046,
  cplFileFilter = 5047,
  cplMenuRegAlloc = 5048,
  cplMenuRegCreate = 5049,
  cplMenuRegAssoc = 5050,
  cplMenuRegForget = 5051,
  cplMenuRegSave = 5052,
  cplMenuRegUseAtSave = 5053,
  cplMenuRegExport = 5054,
  cplEditAut = 5055,
  cplColName = 5056,
  cplColId = 5057,
  cplColDeed = 5058,
  cplColDate = 5059,
  cplColIssuer = 5060,
  cplRegAssocTitle = 5061,
  // The deliverables: 5062 ..
  cplFolderFailed = 5062,   // a sub-folder of the outputs that cannot be made
  cplNotDeleted = 5063,     // an old output that cannot be deleted
  cplBtnValidAll = 5064,    // "Verificare date CP"
  cplSavedFiles = 5065,     // "Fişiere salvate (...)"
  cplCheckLine = 5066,      // "Verificare date ..."
  cplUiNotForOper = 5067,   // a ticked unit table not written for the operation type
  cplMergeFailed = 5068,    // the final documentation could not be merged
  // The drawings: 5069 ..
  cplPadPickItem = 5069,       // "tipul PAD-ului"
  cplPadMergeProposal = 5070,
  cplPadMergeResult = 5071,
  cplPadUrbanism = 5072,
  cplPadSplitProposal = 5073,
  cplPadSplitPlot = 5074,      // "... (...)": the plot number and the list name
  cplPadRectify = 5075,
  cplMsgWaitTimedOut = 5076,   // a wait for the CAD that reached its limit
  cplBtnDrawPAD = 5077,        // "Desenează PAD"
  cplMenuDrawParcTitl = 5078,  // "Desenaţi parcele şi text titulari"
  cplMenuSavePdf = 5079,       // "Se salvează fişierul PDF"
  cplBtnCfgOpt = 5081,         // "Opţiuni"; its hint "Alegeţi opţiuni"
  cplBtnOptVUD = 5082,         // "Opţiuni documente"; its hint "Alegeţi opţiuni generare documente cadastrale"
  cplBtnRapAtrib = 5080,       // "Raport atribute"; its hint "Generează raport verificare atribute"
  // Saving selected files and the final documentation: 5083 ..
  cplNoCertificate = 5083,     // signing asked for with no certificate chosen
  cplMenuSaveSel = 5084,       // "Salvaţi selectat"
  cplMenuSaveDocFin = 5085,    // "Salvaţi documentaţia"
  cplPickSaveFiles = 5086,     // "fişierele ce doriţi a fi salvate"
  cplPickDocFinParts = 5087,   // "fişierele ce doriţi a fi adăugate la documentaţia finală"
  cplDocFinTitle = 5088,       // the save dialog of the final documentation
  cplDocFinSaved = 5089,       // "Documentaţia finală a fost salvată în fişierul „...”"
  cplDocFinSigned = 5090,      // "... şi semnată"
  cplPdfFilter = 5091,         // "Fişiere PDF (*.pdf)"
  cplBtnSaveTick = 5092,       // "&Salvaţi" (the accept button of the pick lists)
  cplPickCaption = 5093,       // "Selectaţi din listă ..."
  // The drawing menu: 5094 ..
  cplMenuDrawPlnsRel = 5094,   // "Desenaţi planşă releveu"
  cplMenuDrawPIT = 5095,       // "Desenaţi PIT"
  cplMenuDrawGE = 5096,        // "Desenaţi în Google Earth"
  cplMenuSaveGE = 5097,        // "Salvaţi în fişier Google Earth"
  cplPitReplace = 5098,        // an existing PIT drawing to be replaced
  cplPitReplaceTmp = 5099,     // the ".tmp" of an earlier run to be replaced
  cplPitKeptNew = 5100,        // the new drawing left under its work name
  cplPitNotOpened = 5101,      // the copy could not be opened in the CAD
  cplUiNoUnits = 5103,         // a ticked unit table not written: the work has no units
  cplPitOpenStep = 5102,       // "deschiderea desenului": the step awaited while the CAD opens the copy
  cplAllUndone = 9294,         // "Toate modificările au fost anulate": an undo back at the saved state
};

QString CPText(int line, const QString& romanian);
QString CPHint(int line, const QString& romanian);
// The "Salvaţi ca ..." menu caption at a screen scale in per cent: trimmed,
// one trailing blank from 140 to 160 %, two above 190 % (room beside the
// submenu arrow that the item's text would touch at those scales).
QString SaveAsCaptionAtScale(const QString& caption, int scalePercent);

}  // namespace plovit::cadastre::editing
