// The date and button cell editors: a date picker over the cell that writes
// the date in the cell format's short date form, and a push button placed in
// the cell whose click the form handles (it never changes the cell).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QPixmap>
#include <QPushButton>
#include <functional>

#include "CalAlignment.h"
#include "CellEditor.h"

class QCheckBox;

namespace plovit {

enum TDTDateFormat { dfShort, dfLong };
enum TDateTimeKind { dtkDate, dtkTime, dtkDateTime };
// The picker opens a drop-down calendar (dmComboBox) or steps the part of
// the date under the caret with its up and down arrows (dmUpDown).
enum TDTDateMode { dmComboBox, dmUpDown };
// What the user typed into the picker, handed to the form when the edit
// ends: it may give the moment the text means and whether it is taken
// (allowChange false: the cell keeps the text it had).
using TDTParseInputEvent =
    std::function<void(QObject* sender, const QString& userString, QDateTime& dateAndTime, bool& allowChange)>;

// The date and time patterns of a date editor, in the program's pattern
// syntax: the program's short date format and its long date and time forms,
// with the editor's own format put in the place its kind and form choose.
struct TDateTimeFormats {
  QString ShortDate, LongDate, ShortTime, LongTime;
  // The program's: its short date format, "dd mmmm yyyy", "hh:nn", "hh:nn:ss".
  static TDateTimeFormats Program();
};

class TDateTimePickerInPlace : public QDateTimeEdit, public TInplaceBase {
 public:
  TDateTimePickerInPlace(QWidget* parent, TMetaCellEditor* editor);
  void SetFormat(const QString& value);
  bool UserChanged = false;  // the date was changed since the edit started
  bool UserTyped = false;    // a character was typed into it since the edit started
  // The check box at the picker's left (hidden unless shown): unticked, the
  // date shows dimmed; typing into the date ticks it.
  bool ShowCheckbox() const { return FShowCheckbox; }
  void SetShowCheckbox(bool on);
  bool Checked() const;
  void SetChecked(bool on);
  QCheckBox* CheckBox() const { return FCheck; }
  TDTDateMode DateMode() const { return calendarPopup() ? dmComboBox : dmUpDown; }
  void SetDateMode(TDTDateMode mode);
  // The edit opened with a typed key: the first part of the date is chosen
  // and takes the key, as the next keys go on typing into it.
  void TypeFirstKey(QChar ch);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  TInplaceCaret Caret() const override { return {}; }
  QString ControlText() const override { return text(); }
  void SetControlText(const QString& t, bool selectAll) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void EnsureCheckBox();
  void PlaceCheckBox();
  void ShowChecked();
  bool FTyping = false;  // typing into a part: the focus's arrival keeps the caret
  bool FShowCheckbox = false;
  QCheckBox* FCheck = nullptr;
};

class TDateTimePickerCellEditor : public TMetaCellEditor {
 public:
  explicit TDateTimePickerCellEditor(QWidget* owner);
  // The day shown for an empty or invalid cell (0: today); set by the first
  // committed edit. Platform day numbers (days since 30 December 1899).
  double DefaultDateTime = 0;
  TDTDateFormat DateFormat() const { return FDateFormat; }
  void SetDateFormat(TDTDateFormat f);
  TDateTimeKind Kind_() const { return FKind; }
  void SetKind(TDateTimeKind k);
  QString Format() const { return FFormat; }
  void SetFormat(const QString& f);
  QDate MinDate, MaxDate;
  std::function<void(QObject*)> OnChange, OnCloseUp, OnDropDown;
  TDTParseInputEvent OnUserInput;
  // The picker's settings, passed to the live picker and read from it while
  // it exists.
  bool ShowCheckbox() const;
  void SetShowCheckbox(bool on);
  bool Checked() const;
  void SetChecked(bool on);
  TDTDateMode DateMode() const;
  void SetDateMode(TDTDateMode mode);
  TDTCalAlignment CalAlignment() const;
  void SetCalAlignment(TDTCalAlignment alignment);
  void UpdateCellFormatSettings();
  const TDateTimeFormats& Formats() const { return FFormats; }
  // What the picker shows: the editor's format, else the pattern of its kind
  // and form (the date and the long time for date and time together).
  QString DisplayPattern() const;
  QWidget* CreateEditor(QWidget* owner) override;
  void StartEdit() override;
  void EndEdit() override;
  void Draw(const QRect& rect) override;
  TInplaceKind Kind() const override { return ikDate; }
  TDateTimePickerInPlace* Inplace() const {
    return static_cast<TDateTimePickerInPlace*>(FEditor.data());
  }
  QString StartEditText() const { return FStartEditText; }

 private:
  QString FStartEditText;
  QChar FFirstKey;  // the key that opened the edit, for the picker once shown
  TDTDateFormat FDateFormat = dfShort;
  TDateTimeKind FKind = dtkDate;
  bool FShowCheckbox = false, FChecked = true;
  TDTDateMode FDateMode = dmComboBox;
  TDTCalAlignment FCalAlignment = dtaLeft;
  QString FFormat;
  TDateTimeFormats FFormats = TDateTimeFormats::Program();
};

enum TAlignMode { amAbsolute, amRelative };
enum TVAlign { vaTopB, vaCenterB, vaBottomB };
// The side of the button's picture: left, right, above or below the caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TButtonInplace : public QPushButton, public TInplaceBase {
 public:
  TButtonInplace(QWidget* parent, TMetaCellEditor* editor);
  // The picture holds NumGlyphs pictures of equal width side by side: the
  // normal one, then the disabled, the pressed and the held-down one (a
  // missing disabled picture is the normal one greyed).
  const QPixmap& Glyph() const { return FGlyph; }
  void SetGlyph(const QPixmap& glyph);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout layout);
  // Pixels from the button's edge on the picture's side to the picture; -1:
  // picture and caption centred together.
  int Margin() const { return FMargin; }
  void SetMargin(int margin);
  // Pixels between picture and caption; -1: the caption centred in the room
  // beyond the picture.
  int Spacing() const { return FSpacing; }
  void SetSpacing(int spacing);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int count);  // 1 to 4
  // The picture shown for the button's state (one of the NumGlyphs pictures).
  QPixmap StatePicture() const;
  // Where the picture and the caption go inside the button's content
  // rectangle (an empty rectangle for what the button does not show).
  void PlaceContent(const QRect& content, QRect& picture, QRect& caption) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  TInplaceCaret Caret() const override { return {}; }
  QString ControlText() const override { return {}; }
  void SetControlText(const QString&, bool) override {}

 private:
  QPixmap FGlyph;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1, FSpacing = 0, FNumGlyphs = 1;
};

class TButtonCellEditor : public TMetaCellEditor {
 public:
  using TMetaCellEditor::TMetaCellEditor;
  TAlignMode AlignMode() const { return FAlignMode; }
  void SetAlignMode(TAlignMode m);
  int Width() const { return FWidth; }
  void SetWidth(int w);
  int Height() const { return FHeight; }
  void SetHeight(int h);
  THorizAlign HAlign = haRight;
  TVAlign VAlign = vaCenterB;
  // Caption and hint of the button; set while the button exists, they
  // reach it when the cell is drawn next. The click handler is read at each
  // click.
  QString Caption, ButtonHint;
  std::function<void(QObject*)> OnClick;
  // The picture and its placement; they reach the live button at once (its
  // values are the ones read while it exists). NumGlyphs is given to the
  // button at every drawing.
  QPixmap Glyph() const;
  void SetGlyph(const QPixmap& glyph);
  TButtonLayout Layout() const;
  void SetLayout(TButtonLayout layout);
  int Margin() const;
  void SetMargin(int margin);
  int Spacing() const;
  void SetSpacing(int spacing);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int count);
  QWidget* CreateEditor(QWidget* owner) override;
  void StartEdit() override { IsInEditMode = true; }
  void EndEdit() override { IsInEditMode = false; }
  void Draw(const QRect& rect) override;
  TInplaceKind Kind() const override { return ikButton; }
  TButtonInplace* Inplace() const { return static_cast<TButtonInplace*>(FEditor.data()); }
  // The button's rectangle in the grid's viewport for a cell rectangle.
  QRect ButtonRect(const QRect& cell) const;

 private:
  TAlignMode FAlignMode = amRelative;
  int FWidth = 0, FHeight = 0;
  QPixmap FGlyph;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1, FSpacing = 0, FNumGlyphs = 1;
};

}  // namespace plovit
