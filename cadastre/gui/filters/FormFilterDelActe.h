// The dialog of the attached-scan deletion criteria: which properties (by
// their numbers) and which kinds of attachment; the kinds follow the
// sector / multiple-cadastre variant.
#pragma once

#include <QDialog>

#include "FilterDelReg.h"

class QListWidget;
class QPushButton;

namespace plovit::cadastre::gui {

class TFormFilterDelActe : public QDialog {
 public:
  explicit TFormFilterDelActe(QWidget* owner);
  void SetAllCfgValue(const cadastre::TFilterDelActe& f);
  // The record as the controls hold it (fields of the other variant at
  // their defaults).
  cadastre::TFilterDelActe GetAllCfgValue() const;
  const cadastre::TFilterDelActe& Filter() const { return FFilterDelActe; }
  QListWidget* SelImob() const { return FSelImob; }
  QListWidget* TipActe() const { return FTipActe; }
  QPushButton* ButtonDel() const { return FButtonDel; }
  // Reads the controls and stores the record in the variant's section of
  // "VUD.ini"; when that fails the user has been told and the dialog stays.
  void ButtonDelClick();

  // The text of the item under pos when the list shows it cut, else empty.
  static QString CutItemText(const QListWidget* list, const QPoint& pos);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  cadastre::TFilterDelActe FFilterDelActe;
  QListWidget *FSelImob = nullptr, *FTipActe = nullptr;
  QPushButton *FButtonDel = nullptr, *FButtonCancel = nullptr;
};

// On OK the record is handed back and true returned; otherwise the record
// is unchanged.
bool ShowFormFilterDelActe(QWidget* owner, cadastre::TFilterDelActe& f);

}  // namespace plovit::cadastre::gui
