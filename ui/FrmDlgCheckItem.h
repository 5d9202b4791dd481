// The tick-items pick dialog: a check list with "Check all", an optional
// header line, an optional pair of items that may not both be ticked and
// optional Move up / Move down. On Select the caller's list receives every
// row in display order with the object 1 (ticked) or 0.
#pragma once

#include <QDialog>

#include "FrmDlgSelItem.h"
#include "StrList.h"

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace plovit::ui {

struct TDlgCheckItemTexts {
  QString Caption = "Select ... from list", Select = "Select", Cancel = "Cancel", Abort = "Abort",
          MoveUpHint = "Moves the selected item up", MoveDownHint = "Moves the selected item down",
          CheckAll = "Check all";
};
TDlgCheckItemTexts& DlgCheckItemTexts();
TRememberedSize& DlgCheckItemSize();

class TFormDlgCheckItem : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDlgCheckItem(QWidget* owner = nullptr);

  TPickDialogFrame Frame;
  QListWidget* CheckListBoxItems = nullptr;
  QCheckBox* CheckBoxAll = nullptr;
  QWidget* ToolBarList = nullptr;
  QToolButton* ToolButtonMoveUp = nullptr;
  QToolButton* ToolButtonMoveDown = nullptr;
  bool FAllowDblClick = true;

  void SetValueForm(const QString& itemName, const QString& textMsg, bool showAbandon, const TStringList& itemsList,
                    int headerItem, int dependencyItem1, int dependencyItem2, bool selectFirstChecked);
  bool GetValueForm(TStringList& itemsList) const;
  void UpdateCheckAll();
  void UpdateMoveButtons();
  void CheckBoxAllClick();
  void ItemDoubleClicked(QListWidgetItem* item);
  void MoveCurrent(int delta);

 protected:
  void done(int r) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool FChangeItems = true;
  bool FHasDependency = false;
  int FDependencyItem1 = -1, FDependencyItem2 = -1;
  int FHeaderItem = -1;
};

int DlgCheckItems(QWidget* owner, const QString& fontName, const QString& itemName, const QString& textMsg,
                  bool showAbandon, TStringList& itemsList, bool narrow, bool tall, bool showMove, bool enableFirst,
                  bool enableSecond, int headerItem, bool showCheckAll, bool allowDblClick, int dependencyItem1,
                  int dependencyItem2);

// The tick dialog of "Salvaţi selectat" in the editors: what is chosen named
// in the caption ("Selectaţi din listă ..." filled with what), every choice
// enabled, the accept button captioned save for this call (the shared
// caption comes back afterwards). True when the user accepted.
bool DlgCheckKindsToSave(QWidget* owner, const QString& fontName, const QString& what, const QString& save,
                         TStringList& itemsList);

}  // namespace plovit::ui
