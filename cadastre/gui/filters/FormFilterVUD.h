// The dialogs of the deed attachment criteria (multiple-cadastre and sector
// editors) and of the property update criteria (sector editor): check
// boxes over the record, a grid of deeds with its tool bar and menu, and
// "Aplică" (the record written to its section), "Anulaţi" and "Evitaţi"
// (true with the record not active, nothing written).
#pragma once

#include <QDialog>

#include "FilterVUD.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace plovit {
class TComboCellEditor;
class TDateTimePickerCellEditor;
class TEditCellEditor;
class TXStringGrid;
}  // namespace plovit

namespace plovit::cadastre::gui {

// The result of "Evitaţi".
inline constexpr int kFilterResultIgnore = 5;

// How an item of the deed-type drop-down is drawn when the specific types
// are listed: a main type bold near the left edge; a specific one as "- "
// and its name, further in, bold and in the highlight colour when it is one
// of the common kinds.
struct TDeedTypeItemLook {
  QString Text;
  int Indent = 2;
  bool Bold = false;
  bool Highlight = false;
};
TDeedTypeItemLook DeedTypeItemLook(const QString& name, int value, bool isGroup);

// What both dialogs share: the grid of deeds with its row buttons and
// popup menu, the three buttons and the help page.
class TFormFilterGrid : public QDialog {
 public:
  TXStringGrid* XStringGridActe = nullptr;
  QToolButton *ToolButtonAddAct = nullptr, *ToolButtonDelAct = nullptr;
  QMenu* PopupMenuGrid = nullptr;
  QAction *MenuFind = nullptr, *MenuFindNext = nullptr, *MenuReplace = nullptr, *MenuCut = nullptr,
          *MenuCopy = nullptr, *MenuPaste = nullptr, *MenuDelete = nullptr, *MenuSelectAll = nullptr;
  QPushButton *ButtonApply = nullptr, *ButtonCancel = nullptr, *ButtonAvoid = nullptr;

  void SetEnabledRowButtons(int row);
  void SetEnabledMenuGrid();
  void ToolButtonAddActClick();
  void ToolButtonDelActClick();
  // "Aplică": false (the dialog stays, the user told) when the settings
  // file was not saved.
  bool ButtonApplyClick();

 protected:
  TFormFilterGrid(QWidget* owner, const QString& helpPage, const QString& helpAnchor);
  // The grid, its tool bar and the button row, for the subclass to place.
  QWidget* MakeGridPanel(const QStringList& heads, const std::vector<int>& widths);
  QLayout* MakeButtonRow();
  // The options font on the form, the table font at the options size in the
  // grid's rows and the table size in its header, the boxes as wide as
  // their captions; a fixed border at least `least`, centred on the owner.
  void FinishForm(QWidget* owner, const QSize& least, const QList<QWidget*>& boxes);
  virtual bool WriteSettings() = 0;
  // A disabled grid disables every menu command (the update dialog).
  bool FMenuOffWithGrid = false;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  QString FHelpPage, FHelpAnchor;
};

class TFormFilterAttachDeed : public TFormFilterGrid {
 public:
  explicit TFormFilterAttachDeed(QWidget* owner);
  void SetAllCfgValue(const QString& iniSection, const TFilterAttDeed& f);
  TFilterAttDeed GetAllCfgValue() const;
  const TFilterAttDeed& Filter() const { return FFilterDeeds; }
  const QString& IniSection() const { return FIniSection; }
  void CheckBoxAvoidDeedsClick();
  void ToolButtonAddAllClick();

  QCheckBox* CheckBoxAvoidDeeds = nullptr;
  QGroupBox* GroupBoxLock = nullptr;
  QCheckBox *CheckBoxLockDescImob = nullptr, *CheckBoxLockTitlPers = nullptr, *CheckBoxLockActe = nullptr,
            *CheckBoxLockContest = nullptr, *CheckBoxLockInfoSupl = nullptr;
  QGroupBox* RadioGroupSelImob = nullptr;
  QRadioButton* RadioSelImob[4] = {};
  QPushButton* ButtonAddAll = nullptr;

 protected:
  bool WriteSettings() override;

 private:
  QString FIniSection = QString::fromLatin1(kSecFilterAttDeedSC);
  TFilterAttDeed FFilterDeeds;
  TComboCellEditor* FTypeEditor = nullptr;  // a TDeedTypeCellEditor
  TEditCellEditor* FAuthEditor = nullptr;
};

class TFormFilterUpdImob : public TFormFilterGrid {
 public:
  explicit TFormFilterUpdImob(QWidget* owner);
  void SetAllCfgValue(const TFilterUpdImob& f);
  TFilterUpdImob GetAllCfgValue() const;
  const TFilterUpdImob& Filter() const { return FFilterDeeds; }
  void CheckBoxKeepDeedsClick();

  QCheckBox *CheckBoxCritIdTeren = nullptr, *CheckBoxCritNrIE = nullptr, *CheckBoxCritNrCad = nullptr,
            *CheckBoxCritStrNrPost = nullptr, *CheckBoxCritTarlaParc = nullptr;
  QCheckBox *CheckBoxLockContest = nullptr, *CheckBoxKeepDeeds = nullptr, *CheckBoxKeepPers = nullptr,
            *CheckBoxUseCnpCui = nullptr;

 protected:
  bool WriteSettings() override;

 private:
  TFilterUpdImob FFilterDeeds;
  TEditCellEditor* FNumberEditor = nullptr;
  TDateTimePickerCellEditor* FDateEditor = nullptr;
};

// Both: the caller's record not active while the dialog runs; on "Aplică"
// the dialog's record, active, and true; on "Evitaţi" true with the record
// not active; on cancel false.
bool ShowFormFilterAttachDeed(QWidget* owner, const QString& iniSection, TFilterAttDeed& f);
bool ShowFormFilterUpdImob(QWidget* owner, TFilterUpdImob& f);

}  // namespace plovit::cadastre::gui
