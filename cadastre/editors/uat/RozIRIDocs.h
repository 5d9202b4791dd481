// The UAT editor's documents button and its menu: the deliverables of the
// sectors and the UAT plan, the rectification documents of the check window's
// properties, the owners index, the street register's and the contestations'
// CSV files, the contestations' register and the value-of-services report.
//
// The part reaches the window through TRozIRIDocsHost alone.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "FisUtilDlg.h"
#include "RozIRIDocsHost.h"

class QChar;
class QLayout;
class QMenu;
class QToolButton;

namespace plovit::cadastre {
struct TDeliveryUATRun;
struct TGenValueOptVUD;
struct TInfoUAT;
}

namespace plovit::cadastre::gui {

class TRozIRIDocs {
 public:
  explicit TRozIRIDocs(TRozIRIDocsHost& host);
  ~TRozIRIDocs();

  // The deliverables of the table's sectors (the selected rows, or all) and
  // the UAT plan into a chosen folder; true when the run ended complete.
  bool SizeButtonSaveDocsCGClick();
  // Esc on the documents button while a run goes stops it (true: taken).
  bool SizeButtonSaveDocsCGKeyPress(QChar key);
  // The rectification documents of the properties the check window's lines
  // name, per sector, behind the same check.
  bool SaveRectifFromMsgClick();
  // The folder dialog (replaced by the tests).
  std::function<QString(const QString& dir)> SaveDocsFolderDialog;
  // What the last run did (its counters, the sectors it could not finish).
  const cadastre::TDeliveryUATRun* LastSaveDocs() const { return LastSaveDocsRun.get(); }
  // The owners index of all sector files of the table into a chosen folder.
  bool SaveOpisMultSCClick();
  // The postal numbers of the UAT as the street register's CSV, and the
  // contestations of all sectors as the filing system's CSV, into the file
  // the dialog (replaced by the tests) gives.
  bool SaveCsvRensClick();
  bool SaveContestCsvClick();
  std::function<QString(const QString& title, const QString& suggested)> SaveCsvDialog;
  // A CSV file written, shown in the file browser when the options ask for
  // it (by default the desktop's; replaced by the tests).
  std::function<bool(const QString& file)> ShowSavedFile = [](const QString& file) { return ShowInExplorer(file, true); };
  // The register of contestations of all sectors as a workbook, opened for
  // the user (the sector numbers concerned in its title).
  bool ExpRegContestToXLClick();
  // The value-of-services report over the sector files (per-hectare page).
  bool RapCalcValClick();
  // What the four exports ask before they start: a table, a sector file
  // named, the table's check (person, county and UAT, folder) and usable files.
  bool ExportsPreCheckUAT();
  // The command started over a table naming a sector file; why not, said.
  bool SectorFileNamed();
  QMenu* SaveDocsMenu() const { return PopupMenuSaveDocsCG; }

  // Used by the window and its other parts.
  void BuildSaveDocsButton(QWidget* parent, QLayout* bar);
  bool SaveUatCsv(bool renns);
  bool SaveDocsClickUAT(bool rectif);
  bool SaveDocsRunUAT(bool rectif, bool fromCheck);
  // Of the click, for the run after the check: the property rows of each
  // sector row the check window's lines name, and the signing answer.
  std::map<int, std::vector<int>> FLstSectIdTeren;
  int FDocsSignUAT = 0;
  QToolButton* SizeButtonSaveDocsCG = nullptr;
  QMenu* PopupMenuSaveDocsCG = nullptr;
  std::unique_ptr<cadastre::TDeliveryUATRun> LastSaveDocsRun;

 private:
  // The documentation options as the options file holds them now.
  TGenValueOptVUD EditorOptVUD() const;
  // The folder the documents go to, asked from where the last run wrote.
  QString AskDocsFolder(const TInfoUAT& info);
  TRozIRIDocsHost& W;
};

}  // namespace plovit::cadastre::gui
