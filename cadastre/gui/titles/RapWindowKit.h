// What the two report windows of the land-title extract share: their texts
// from the language file (lines 3200 to 3299, read by the options dialogs'
// language object; the Romanian design text when no file is loaded), the
// placement read from their settings sections and the images of their
// buttons.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

class QWidget;

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre::gui {

// Language lines of the report windows.
enum TRapLangLine : int {
  rlTPCaption = 3200,      // "Raport verificare titluri de proprietate"
  rlMessages = 3201,       // "Mesaje"
  rlOnlyAnulate = 3202,    // "Afişează doar titlurile anulate"
  rlNoAnulate = 3203,      // "Evită adăugarea titlurilor anulate"
  rlSaveTable = 3204,      // "Salvaţi tabelul în fişier"
  rlClose = 3205,          // "Închideţi"
  rlStop = 3206,           // "&Opriţi execuţia"
  rlFindHint = 3207,       // hint "Căutaţi în tabel"
  rlExportHint = 3208,     // hint "Exportaţi tabelul în Microsoft Excel"
  rlMenuSaveParc = 3210,   // the table's menu, in its order
  rlMenuExport = 3211,
  rlMenuViewTP1 = 3212,
  rlMenuFind = 3213,
  rlMenuFindNext = 3214,
  rlMenuAutoFit = 3215,
  rlMenuCut = 3216,
  rlMenuCopy = 3217,
  rlMenuPaste = 3218,
  rlMenuDelete = 3219,
  rlMenuSelectAll = 3220,
  rlMenuSaveMsg = 3221,    // the message tree's menu
  rlMenuClearMsg = 3222,
  rlMenuViewTP2 = 3223,
  rlMenuExpand = 3224,
  rlMenuCollapse = 3225,
  rlSortAscHint = 3230,    // "Sortaţi crescător"
  rlSortDescHint = 3231,   // "Sortaţi descrescător"
  rlSortedAsc = 3232,      // "Tabelul a fost sortat crescător după coloana „...”"
  rlSortedDesc = 3233,
  rlSaveTableTitle = 3234, // the save dialogs' titles and filters
  rlCsvFilter = 3235,
  rlSaveTextTitle = 3236,
  rlTextFilter = 3237,
  rlColCaption = 3240,     // + column 1 .. 13: the table's column captions ("/" a line break)
  rlSpcCaption = 3260,     // "Raport spaţii goale inutile"
  // The parcel search window's further texts.
  rlFindFileCaption = 5600,   // "[Fişier: ...]" after the caption
  rlFindDockLeftHint = 5601,  // the placement buttons' hints
  rlFindDockRightHint = 5602,
  rlFindOnTopHint = 5603,
  rlFindDockBackHint = 5604,   // a pressed dock button
  rlFindOnTopBackHint = 5605,  // the pressed keep-in-front button
  rlFindClearBoxHint = 5606,   // a filter box's clear button
  rlFindOpenMdbTitle = 5607,   // the extract's open dialog
  rlFindMdbFilter = 5608,
  rlFindRenumber = 5609,        // the taken-over grid's menu
  rlFindReplace = 5610,
  rlFindRenumberPrompt = 5611,
  rlFindInputCaption = 5612,
  rlFindAllUndone = 5613,
  rlFindCopyValues = 5614,      // the description's menu
  rlFindSavedCol = 5614,        // + design position 1 .. 9: the taken-over grid's captions ("/" a line break)
  rlFindHelpHint = 5624,
  rlFindNoteNrCadIE = 5625,    // the note under the cadastral numbers
};

// The caption of a language line; romanian when the line is empty or no
// language file is loaded.
QString RapText(int line, const QString& romanian);
// The hint of a language line, likewise.
QString RapHint(int line, const QString& romanian);
// A window caption of the model ("design caption" + what follows) with the
// design caption in the window's language.
QString RapCaption(const QString& modelCaption, const QString& designCaption, int line);

// The window's placement from its settings section (the settings file open
// for reading): a stored rectangle is placed on the monitor it belongs to
// (scaled to that monitor's resolution, kept inside its work area); none
// stored (the first use) gives the design size scaled from the owner's
// resolution, for the title check (fullHeight) from a twelfth of the owner's
// monitor work area below its top to a twelfth above its bottom, centred on
// the owner. Returns the resolution the section's sizes were stored at.
int PlaceRapWindow(QWidget* form, TIniFis& ini, const QString& section, const QSize& designSize, bool fullHeight);
// A size stored at fromDpi, for the window's resolution.
int ScaleFromStoredDpi(const QWidget* form, int value, int fromDpi);

// One of the windows' images ("Exit", "StopExec", "SaveFile", "FindText",
// "ExportExcel", "ItemSortAZ", "ItemSortZA", "ItemSort09", "ItemSort90") from
// the program's image collection of the active style, at size px, enabled
// or disabled.
QPixmap RapImage(const QString& name, int px, bool disabled, qreal dpr);
// The image at 16 pixels with its disabled look, for a button.
QIcon RapIcon(const QString& name, qreal dpr);

}  // namespace plovit::cadastre::gui
