// TEpochTimeReal: an epoch (a moment as a decimal year, e.g. 2020.5) in a real-
// number box with the unit "yr", beside a drop-down calendar that edits the same
// moment. Typing updates the calendar when the box is left; picking a date
// writes its decimal year into the box.
#pragma once

#include "CalAlignment.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>
#include <functional>

class QDateTimeEdit;

namespace plovit {

class TEditReal;

// Decimal year of a moment: year + elapsed part of that year (365 or 366 days).
double DateTimeToDecYear(const QDateTime& t);
// The moment of a decimal year; today at 00:00 for a year outside 1..9999. A
// fraction that rounds to the whole year gives the first instant of the next.
QDateTime DecYearToDateTime(double epoch);

class TEpochTimeReal : public QWidget {
  Q_OBJECT
 public:
  explicit TEpochTimeReal(QWidget* parent = nullptr);

  double ValueEpoch() const;
  void SetValueEpoch(double value);
  bool HasNumber() const;
  void SetHasNumber(bool value);
  int NoDecYear() const;
  void SetNoDecYear(int value);
  QString UMtext() const;
  void SetUMtext(const QString& text);
  int UMtextWidth() const;
  QString Text() const;
  // The colour of the box and of the picker (the window colour by default).
  QColor ColorEdit() const;
  void SetColorEdit(const QColor& colour);
  // The side of the picker that its drop-down calendar lines up with
  // (dtaLeft by default).
  TDTCalAlignment CalAlignment() const;
  void SetCalAlignment(TDTCalAlignment value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  void SetNowDate();
  void SetDateTimePickerWidth(int value);
  void DropDown();
  void SetPickerFocus();

  TEditReal* Box() const { return FEditRealEpoch; }
  QDateTimeEdit* Picker() const { return FDateTimePicker; }
  // Called when a date is picked in the calendar (the picker's change).
  void PickerChanged();

  // A click in the box or the picker, and a press or release in the box,
  // reported as the panel's own (with the box's coordinates).
  std::function<void(TEpochTimeReal* sender)> OnClick;
  std::function<void(TEpochTimeReal* sender, Qt::MouseButton button, QPoint boxPos)> OnMouseDown;
  std::function<void(TEpochTimeReal* sender, Qt::MouseButton button, QPoint boxPos)> OnMouseUp;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Dpi() const;
  int PickerButtonWidth() const;
  void SyncPicker();
  void UpdateLabelSpacing();
  void FitEditToPicker();
  void ArrangeEpoch();

  QDateTimeEdit* FDateTimePicker;
  TEditReal* FEditRealEpoch;
  bool FReadOnly = false;
  bool FHasNumberIn = true;
  int FBtnWidth = 34;
  bool FSyncing = false;
};

}  // namespace plovit
