// The file commands of the multiple-cadastre window: rows from exchange files
// and scanned deeds, the attached files, the works register, the CPXML file of
// each row, the bulk windows, find and replace. Made by the window.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

// What the file commands use of the window beyond its public face: the
// table and its rows, the place of the works, the elapsed time and the work
// file's progress (made after the part), the folders last used (kept in the
// window's settings), the progress bar's stage counts and the few services
// of a command. The window hands it over.
struct TCMFileCmdsHost {
  TXStringGrid* const& Grid;
  TMemRowStore* const& Store;
  const std::unique_ptr<TCMAddress>& Address;
  const std::unique_ptr<QElapsedTimer>& Elapsed;
  const std::unique_ptr<TWorkProgressBar>& ProgressFile;
  QString& LastAncpiDir;
  QString& LastDirCPxml;
  QString& LastDirCopyMove;
  QList<quint32>& ProgressStarts;
  std::function<bool()> CommandFrame;
  std::function<bool()> IsBusy;
  std::function<void()> UpdateTitle;
  std::function<void(int count)> ProgressStart;
  std::function<void(int n)> ProgressStep;
  std::function<void()> ProgressEnd;
};

class TCMFileCmds {
 public:
  TCMFileCmds(TFormGenCM& window, TCMFileCmdsHost host) : W(window), H(std::move(host)) {}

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
  // OpenDirDelayMsCM when the options ask it and a file was written.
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
  std::function<bool(TFilterDelActe& filter)> DelActeFilterDialog;
  std::function<int(bool lockDesc)> LoadModeDialog;
  std::function<bool(TFilterAttDeed& filter)> AttachFilterDialog;
  void BuildFilesMenu(QWidget* parent, QVBoxLayout* top);
  TRowHost BulkHostCM();
  bool AttachedFrameCM();

  QToolButton* ToolButtonRegLucr = nullptr;
  QAction* FRegOpenItem = nullptr;
  QAction* FRegExplorerItem = nullptr;
  TFilterDelActe FFilterDelActe;

 private:
  TFormGenCM& W;
  TCMFileCmdsHost H;
};

}  // namespace plovit::cadastre::gui
