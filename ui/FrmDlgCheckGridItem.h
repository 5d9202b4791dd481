// The tick-rows pick dialog: records of several fields (separated by a
// character, quote-aware) shown as rows of a list in columns with check
// boxes and column titles, "Check all", and one optional extra check box
// whose meaning the caller gives. On Select every object of the caller's
// list becomes 1 (ticked) or 0; the texts stay.
#pragma once

#include <QDialog>
#include <QPoint>

#include "FrmDlgSelItem.h"
#include "StrList.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace plovit::ui {

struct TDlgCheckGridItemTexts {
  QString Caption = "Select ... from list", Select = "Select", Cancel = "Cancel", Abort = "Abort",
          CheckAll = "Check all", SetOther = "Other setting";
};
TDlgCheckGridItemTexts& DlgCheckGridItemTexts();
TRememberedSize& DlgCheckGridItemSize();

class TFormDlgCheckGridItem : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDlgCheckGridItem(QWidget* owner = nullptr);

  TPickDialogFrame Frame;
  QTreeWidget* ListViewGridItems = nullptr;
  QCheckBox* CheckBoxAll = nullptr;
  QCheckBox* CheckBoxSetOther = nullptr;
  bool FAllowDblClick = true;

  void SetValueForm(const QString& itemName, const QString& textMsg, const QStringList& colsTitle, QChar chCsv,
                    bool showAbandon, const TStringList& itemsList, bool selectFirstChecked);
  bool GetValueForm(TStringList& itemsList) const;
  void UpdateCheckAll();
  void CheckBoxAllClick();
  void ItemDoubleClicked(QTreeWidgetItem* item);

 protected:
  void done(int r) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool FChangeItems = true;
};

int DlgCheckGridItems(QWidget* owner, QPoint& pos, const QString& fontName, const QString& itemName,
                      const QString& textMsg, const QStringList& colsTitle, QChar chCsv, bool showAbandon,
                      TStringList& itemsList, bool narrow, bool tall, bool showCheckAll, bool showSetOther,
                      bool enableSetOther, bool allowDblClick, bool& setOther);

}  // namespace plovit::ui
