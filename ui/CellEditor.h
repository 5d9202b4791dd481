// Cell editors of the string grid: a non-visual editor bound to one or more
// columns of one grid, owning the columns' cell format, and showing an
// in-place control over the cell being edited. TCellEditor fixes the protocol
// with the grid; TMetaCellEditor edits through a real control, a child of the
// grid's viewport. The kinds: text (with an optional ellipsis button), combo,
// masked and up-down (this file), date and button (CellEditorDate.h).
#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "CellFormat.h"

class QPainter;

namespace plovit {

class TXStringGrid;
class TCellEditor;
struct TXmlBadChar;

// Wiring errors of the cell editors ("Cell Editor not of type TCellEditor",
// "<editor> is allready assigned to <grid>").
class ECellEditorError : public std::runtime_error {
 public:
  explicit ECellEditorError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

using TColumnEditEnterEvent =
    std::function<void(QObject* sender, int col, int row, int comboItemIdx, QString& text)>;
using TColumnEditExitEvent = std::function<void(QObject* sender, int col, int row, int comboItemIdx,
                                                bool changed, QString& text)>;
using TEditKeyEvent =
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift, bool& endEdit)>;
using TEditKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
using TDblClickComboEvent = std::function<void(QObject* sender, const QString& text)>;

// The six kinds of in-place control; they differ in which keys hand the
// editing back to the grid.
enum TInplaceKind { ikText, ikCombo, ikMask, ikUpDown, ikDate, ikButton };

// The caret state of an in-place control when a key arrives.
struct TInplaceCaret {
  int pos = 0;
  int textLength = 0;
  bool hasSelection = false;
  bool comboEditable = true;  // a combo that can be typed into (drop-down style)
};

// Does this key end the edit and go to the grid? (Tab only with the grid's
// tab option; Escape of the text kind is handled as a character.)
bool InplaceKeyEndsEdit(TInplaceKind kind, int key, Qt::KeyboardModifiers mods, bool gridTabs,
                        const TInplaceCaret& caret);

// A desktop edit mask "mask;saveLiterals;blank" as a Qt input mask. Literals
// "/" and ":" become the date and time separators given. SaveLiterals false:
// the cell gets the text without the mask's literal characters.
struct TQtInputMask {
  QString inputMask;       // for QLineEdit::setInputMask ("" when no mask)
  bool saveLiterals = true;
  QChar blank = QLatin1Char('_');
  QString literalMap;      // one char per mask position: 'L' literal, '_' input
};
TQtInputMask VclMaskToQtInputMask(const QString& editMask, QChar dateSep = QLatin1Char('.'),
                                  QChar timeSep = QLatin1Char(':'));
// The text a masked control gives to the cell: the typed positions and, when
// the mask saves literals, its literals; unfilled positions are blanks.
QString MaskedCellText(const TQtInputMask& mask, const QString& displayText);

// --- the protocol ------------------------------------------------------------

class TCellEditor {
 public:
  explicit TCellEditor(QWidget* owner);
  virtual ~TCellEditor();
  TCellEditor(const TCellEditor&) = delete;
  TCellEditor& operator=(const TCellEditor&) = delete;

  QString Name;
  QWidget* Owner() const { return FOwner; }
  TXStringGrid* Grid() const { return FGrid; }
  int References() const { return FReferences; }
  TCellFormat& CellFormat() { return *FCellFormat; }
  const TCellFormat& CellFormat() const { return *FCellFormat; }
  void SetCellFormat(const TCellFormat& value) { value.AssignTo(*FCellFormat); }

  QString DefaultText;
  TColumnEditEnterEvent OnEnterEdit;
  TColumnEditExitEvent OnExitEdit;
  TEditKeyEvent OnEditKeyDown, OnEditKeyUp;
  TEditKeyPressEvent OnEditKeyPress;
  TDblClickComboEvent OnDblClickCombo;
  bool IsInEditMode = false;
  // The edit was opened by a typed key, which the control already holds: the
  // enter step leaves the control's text alone.
  bool StartedByKey = false;
  QFont Font;  // the edited column's font, set by the grid before StartEdit
  bool StopRefocus = false;

  virtual void Attach(TXStringGrid* grid);
  virtual void Detach();
  virtual void DestroyEditorWindow() {}
  virtual void Init() { IsInEditMode = false; }
  virtual void StartEdit() = 0;
  virtual void EndEdit() = 0;
  virtual void SetCellText(const QString& value);
  virtual void Draw(const QRect& rect) = 0;
  virtual void Clear() = 0;

 protected:
  QWidget* FOwner;
  TXStringGrid* FGrid = nullptr;
  int FReferences = 0;
  std::unique_ptr<TCellFormat> FCellFormat;
};

class TMetaCellEditor : public TCellEditor {
 public:
  using TCellEditor::TCellEditor;
  ~TMetaCellEditor() override;
  void Attach(TXStringGrid* grid) override;
  void DestroyEditorWindow() override;
  void Init() override;
  void Draw(const QRect& rect) override;
  void Clear() override;
  virtual QWidget* CreateEditor(QWidget* owner) { (void)owner; return nullptr; }
  QWidget* Editor() const { return FEditor; }
  virtual TInplaceKind Kind() const = 0;

 protected:
  // The control's parent: the viewport of the attached grid, else the owner.
  QWidget* InplaceParent() const;
  bool Ready() const { return FEditor && FGrid; }
  QPointer<QWidget> FEditor;
};

// The state every in-place control keeps, and the steps they share.
class TInplaceBase {
 public:
  TInplaceBase(QWidget* self, TMetaCellEditor* editor) : FSelf(self), FCellEditor(editor) {}
  virtual ~TInplaceBase() = default;
  TMetaCellEditor* CellEditor() const { return FCellEditor; }
  QString FValueOnEnter;
  int FInCol = 0, FInRow = 0;
  bool FEscapeIsUsed = false;

  // Runs the key-down rule; true when the key was handed to the grid.
  bool InplaceKeyDown(QKeyEvent* e);
  // The key-up rule (OnEditKeyUp may end the edit); true when handed over.
  bool InplaceKeyUp(QKeyEvent* e);
  // Enter, Escape and Tab, the cell format's filter, OnEditKeyPress; U+0000: drop.
  QChar InplaceKeyPress(QChar key, const QString& text);
  void EnterStep();
  void ExitStep();
  void FocusLost(QWidget* newFocus);
  bool GridTabs() const;

 protected:
  virtual TInplaceCaret Caret() const = 0;
  virtual QString ControlText() const = 0;
  virtual void SetControlText(const QString& text, bool selectAll) = 0;
  virtual int ComboIndex() const { return -1; }
  // The decimal-point rule of the text kind; false drops the character.
  virtual bool DotRule() { return true; }
  QWidget* FSelf;
  TMetaCellEditor* FCellEditor;
  bool FInExit = false;
};

// --- text ---------------------------------------------------------------------

class TEditInplace : public QLineEdit, public TInplaceBase {
 public:
  TEditInplace(QWidget* parent, TMetaCellEditor* editor, bool withButton);
  ~TEditInplace() override;
  QToolButton* Button() const { return FButton; }
  // The control's own paste, then cleaning by the cell type.
  void PasteClean();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  TInplaceCaret Caret() const override;
  QString ControlText() const override { return text(); }
  void SetControlText(const QString& t, bool selectAll) override;
  bool DotRule() override;

 private:
  // A text typed or pasted that a saved file could not hold is refused as
  // it comes: the text before it stays, with a beep and a hint naming the
  // character and its place.
  void RefuseUnsavable(const QString& edited);
  QPointer<QToolButton> FButton;
  QString FSavable;  // the last text every saved file holds
};

// The hint of a text refused in a cell: the character a saved file cannot
// hold and its place.
QString UnsavableCellText(const TXmlBadChar& bad);

// The cleaning of a text pasted into a cell of the given type.
QString CleanPastedCellText(const QString& text, const TCellFormat& format);

class TEditCellEditor : public TMetaCellEditor {
 public:
  using TMetaCellEditor::TMetaCellEditor;
  bool hasElipsis = false;
  std::function<void(QObject*)> OnElipsisClick;
  // Caption and hint of the ellipsis button; set while the button exists,
  // they reach it when the cell is drawn next.
  QString ElipsisCaption, ElipsisHint;
  // The font of the ellipsis button's caption (a glyph font for the
  // one-character captions); the live button's font while it exists.
  QFont ElipsisFont() const;
  void SetElipsisFont(const QFont& font);
  bool HasElipsisFont() const { return FElipsisFont.has_value(); }
  int MaxLength() const;
  void SetMaxLength(int n);
  QWidget* CreateEditor(QWidget* owner) override;
  void StartEdit() override;
  void EndEdit() override;
  void Draw(const QRect& rect) override;
  void Clear() override;
  TInplaceKind Kind() const override { return ikText; }
  TEditInplace* Inplace() const { return static_cast<TEditInplace*>(FEditor.data()); }

 private:
  int FMaxLength = 0;
  std::optional<QFont> FElipsisFont;  // none: the button keeps the font it inherits
};

// --- combo --------------------------------------------------------------------

enum THorizAlign { haLeft, haCenter, haRight };
enum TDropDownStyle { dsFixed, dsAuto };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboInplace : public QComboBox, public TInplaceBase {
 public:
  TComboInplace(QWidget* parent, TMetaCellEditor* editor);
  QChar Separator;
  // The height of one list item of the owner-drawn styles (0: the style's).
  int ItemHeight = 0;
  // The colour an item carries (the colour combos' item data), black when none.
  QColor GetColor(int index) const;
  // The owner drawing of one list item: the colour box or the coloured text
  // of the cell format, and two-part items in two aligned columns.
  void DrawItem(QPainter& p, int index, QRect rect, bool selected) const;
  bool OwnerDraw = false;  // the list and the closed box drawn by DrawItem
  // Raised after DrawItem has drawn an item: the control, the painter, the
  // item, its rectangle as narrowed for the (last) text part, and whether it
  // is selected.
  std::function<void(const TComboInplace&, QPainter&, int, QRect, bool)> OnDrawItem;
  bool HasSeparation() const { return FHasSeparation; }
  int MaxLenLeft() const { return FMaxLenLeft; }
  const QStringList& ItemsLeft() const { return FItemsLeft; }
  const QStringList& ItemsRight() const { return FItemsRight; }
  void ApplySeparator();
  bool UserChose = false;  // an item was chosen since the edit started
  // A letter typed on a list that cannot be typed into: the letters typed in
  // quick succession are one word, and the first item that starts with it is
  // chosen (open or closed list); a word no item starts with starts again at
  // its last letter. ResetSearch: the next letter starts a new word.
  void SearchKey(QChar ch);
  void ResetSearch() { FSearch.clear(); }
  // A box that is typed into: the text typed so far, when an item starts
  // with it (any case), becomes that item with the rest selected, so that
  // the next letter goes on with the word and Enter takes the item.
  void CompleteTyped();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void hidePopup() override;
 public:
  // The list at least as wide as its widest item (two-part items with their
  // parts aligned), whatever the cell's width.
  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  TInplaceCaret Caret() const override;
  QString ControlText() const override { return currentText(); }
  void SetControlText(const QString& t, bool selectAll) override;
  int ComboIndex() const override { return currentIndex(); }

 private:
  bool FHasSeparation = false;
  int FMaxLenLeft = 0;
  QStringList FItemsLeft, FItemsRight;
  QString FSearch;
  qint64 FSearchAt = 0;  // when the word's last letter came (ms of a steady clock)
};

class TComboCellEditor : public TMetaCellEditor {
 public:
  // Where the drop-down sits in its cell (the document writer has a vertical
  // alignment of its own).
  enum TVertAlign { vaTop, vaCenter, vaBottom };

  using TMetaCellEditor::TMetaCellEditor;
  bool AddOnlyUpperCase = false;
  TDropDownStyle DropDownStyle = dsFixed;
  bool StopEditAfterSelectItem = false;
  THorizAlign HorizAlign = haLeft;
  TVertAlign VertAlign = vaCenter;
  std::function<void(TComboCellEditor*)> OnChange;
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int n);
  const QStringList& Items() const { return FItems; }
  void SetItems(const QStringList& items);
  // The colour of each item, by index, for the colour-drawing formats.
  QList<QColor> ItemColors;
  QChar SeparatorChar() const { return FSeparatorChar; }
  void SetSeparatorChar(QChar c);
  virtual TComboBoxStyle GetStyle() const { return FStyle; }
  virtual void SetStyle(TComboBoxStyle s);
  int FindIndex(const QString& value) const;
  static QString KeepUpperLetters(const QString& s);
  QWidget* CreateEditor(QWidget* owner) override;
  void StartEdit() override;
  void EndEdit() override;
  void Draw(const QRect& rect) override;
  TInplaceKind Kind() const override { return ikCombo; }
  TComboInplace* Inplace() const { return static_cast<TComboInplace*>(FEditor.data()); }
  QString StartEditText() const { return FStartEditText; }

 private:
  QString FStartEditText;
  QStringList FItems;
  int FDropDownCount = 8;
  QChar FSeparatorChar;
  TComboBoxStyle FStyle = csDropDown;
};

// --- masked ---------------------------------------------------------------------

class TMaskEditInplace : public QLineEdit, public TInplaceBase {
 public:
  TMaskEditInplace(QWidget* parent, TMetaCellEditor* editor);
  TQtInputMask Mask;
  void SetEditMask(const QString& vclMask);
  QString CellText() const { return MaskedCellText(Mask, text()); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  TInplaceCaret Caret() const override;
  QString ControlText() const override { return CellText(); }
  void SetControlText(const QString& t, bool selectAll) override;
};

class TMaskEditCellEditor : public TMetaCellEditor {
 public:
  using TMetaCellEditor::TMetaCellEditor;
  QString EditMask() const { return FEditMask; }
  void SetEditMask(const QString& m);
  QWidget* CreateEditor(QWidget* owner) override;
  void StartEdit() override;
  void EndEdit() override;
  void Draw(const QRect& rect) override;
  TInplaceKind Kind() const override { return ikMask; }
  TMaskEditInplace* Inplace() const { return static_cast<TMaskEditInplace*>(FEditor.data()); }

 private:
  QString FEditMask;
};

// --- up-down ----------------------------------------------------------------------

class TUpDownInplace : public QLineEdit, public TInplaceBase {
 public:
  TUpDownInplace(QWidget* parent, TMetaCellEditor* editor);
  ~TUpDownInplace() override;
  QWidget* UpDown() const { return FUpDown; }
  int Min = 0, Max = 10, Increment = 1, Position = 0;
  void UpDownClick(bool next);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  TInplaceCaret Caret() const override;
  QString ControlText() const override { return text(); }
  void SetControlText(const QString& t, bool selectAll) override;

 private:
  QPointer<QWidget> FUpDown;
};

class TUpDownCellEditor : public TMetaCellEditor {
 public:
  using TMetaCellEditor::TMetaCellEditor;
  int16_t Min = 0, Max = 10;
  int Increment = 1;
  QWidget* CreateEditor(QWidget* owner) override;
  void StartEdit() override;
  void EndEdit() override;
  void Draw(const QRect& rect) override;
  void Clear() override;
  TInplaceKind Kind() const override { return ikUpDown; }
  TUpDownInplace* Inplace() const { return static_cast<TUpDownInplace*>(FEditor.data()); }
};

}  // namespace plovit
