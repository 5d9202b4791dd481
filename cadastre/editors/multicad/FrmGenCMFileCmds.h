// The file commands of the multiple-cadastre window: rows from exchange files
// and scanned deeds, the attached files, the works register, the CPXML file of
// each row, the bulk windows, find and replace. Made by the window, which it
// knows through TCMFileCmdsHost alone.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

class TCMFileCmds {
 public:
  explicit TCMFileCmds(TCMFileCmdsHost& host) : W(host) {}

  // The open dialog of the register association (tests answer it): the
  // proposed file, the chosen one (empty: cancelled).
  std::function<QString(const QString& proposal)> RegLucrAssocDialog;
  // The associated works register and the captions of its two menu items.
  void SetRegLucrFileCM(const QString& file);
  // ---- rows from exchange files, scanned deeds, works register, CPXML per row
  // One file into the current row (notice 907 before cells are written over).
  void ToolButtonRowLoadFileClick();
  // Several files added, or matched to the rows and updated (the mode asked;
  // one file into an empty table is added without asking).
  void ToolButtonRowsLoadFilesClick();
  void ToolButtonAttachScanFilesClick();
  // The two runs over files already chosen (by the dialogs above, or dropped
  // on the table): taken is the count the mode question goes by (one file
  // into an empty table is added without asking); afterReport puts the
  // attachment's report below the one already shown.
  void LoadRowsFromFilesCM(const QStringList& files, int taken);
  void AttachScanFilesCM(const QStringList& files, bool afterReport);
  void AlocaNrLucrClick();
  // The register menu: a new register file made and associated, an
  // existing one associated, the associated file opened or shown in its
  // folder, the association cleared.
  void CreateFisRegLucrClick();
  void AsocRegLucrClick();
  void OpenFisRegLucrAsocClick();
  void ShowFisAsocInExplorerClick();
  void DelAsocRegLucrClick();
  void SaveLucrInRegLucrClick();
  void ExpRegLucrXLClick();
  // The selected rows written one CPXML file each into a folder chosen (the
  // rows checked first when the options ask it); the folder opened after
  // the window's delay when the options ask it and a file was written.
  void ToolButtonRowsSaveFilesCPxmlClick();
  void SaveSelRowsToCPxmlCM(int top, int bottom);
  // The bulk windows over the whole table, writing into the work's history:
  // 0 deletion of a deed, 1 replacement of a deed, 2 of a person, 3 of a
  // street name. The window (registered as a per-row window), or null.
  QWidget* BulkWindowCM(int kind);
  // Every cell holding the text listed in the message window ("CAUTĂ TEXT",
  // the hits bold); true when something was found. FindClick opens the
  // grid's find window with it as its find-all.
  bool FindAllInGrid(const QString& text, bool asciiFold, bool matchCase, bool inSelection);
  void FindClick();
  // Replace: the grid's replace window, its replacements one step each of the
  // work's history (the selection or the whole table); the count replaced.
  void ReplaceClick();
  int ReplaceAllCMClick(const QString& text, const QString& with, bool matchCase, bool inSelection);
  // The attached files: their report (Ctrl+K), copied or moved into a
  // folder with the references following a move, references deleted by
  // criteria.
  void RapFisAtasClick();
  void CopyMoveFisAtasClick(bool move);
  void DelFisAtasClick();
  // The dialogs of these commands (tests replace them): files to open, the
  // deeds' deletion filter, the load mode (-1 cancel, 0 add, 1 update, 2
  // update keeping the table's parcels), the attachment filter (false: the
  // run does not start).
  std::function<QStringList(const QString& title, const QString& dir, const QString& filter)> OpenFilesDialog;
  std::function<bool(TFilterDelActe& filter)> DelActeFilterDialog;
  std::function<int(bool lockDesc)> LoadModeDialog;
  std::function<bool(TFilterAttDeed& filter)> AttachFilterDialog;
  void BuildFilesMenu(QWidget* parent, QVBoxLayout* top);
  TRowHost BulkHostCM();
  bool AttachedFrameCM();

 private:
  TCMFileCmdsHost& W;
  QToolButton* ToolButtonRegLucr = nullptr;
  QAction* FRegOpenItem = nullptr;
  QAction* FRegExplorerItem = nullptr;
  TFilterDelActe FFilterDelActe;
  // The folders last used: of the exchange files read, and of the attached
  // files copied or moved (kept for the window's life).
  QString FLastAncpiDir, FLastDirCopyMove;
};

}  // namespace plovit::cadastre::gui
