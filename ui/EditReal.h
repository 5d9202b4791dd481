// TEditReal: the one-line edit of one real number used across the dialogs: fixed
// decimals, a range with inclusive or exclusive bounds, a key filter, cleaning of
// pasted text, and a unit-of-measure label to the right of the box.
//
// The text is always derived from the value. Until the value is first written or
// the control first shown ("init mode") nothing is formatted and the value reads 0.
// Exclusive bounds exclude the bound itself, also where a fixed tiny shift would
// vanish in double precision, and a shown text never reads outside the limits.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace plovit {

class TEditReal : public QLineEdit {
  Q_OBJECT
 public:
  class TOptions {
   public:
    explicit TOptions(TEditReal* component = nullptr) : FComponent(component) {}
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;

    // Copies the settings (not the owner) into dest and recalculates its limits;
    // dest's change notification is not raised.
    void AssignTo(TOptions& dest) const;
    void CalcLimits();
    double GetIniReal() const;
    bool CheckLimRealValue(double value) const;
    bool CheckLimStrValue(const QString& value) const;

    bool AcceptClear() const { return FAcceptClear; }
    double IniReal() const { return GetIniReal(); }
    double MinReal() const { return FMinReal; }
    double MaxReal() const { return FMaxReal; }
    bool IncludeMin() const { return FIncludeMin; }
    bool IncludeMax() const { return FIncludeMax; }
    int NoDec() const { return FNoDec; }
    bool UseAllDec() const { return FUseAllDec; }
    bool PossibleInt() const { return FPossibleInt; }
    bool NoFormat() const { return FNoFormat; }
    double LimMinReal() const { return FLimMinReal; }
    double LimMaxReal() const { return FLimMaxReal; }
    bool TestLimits() const { return FTestLimits; }

    void SetAcceptClear(bool v) { FAcceptClear = v; }
    void SetIniReal(double v);
    void SetMinReal(double v);
    void SetMaxReal(double v);
    void SetIncludeMin(bool v);
    void SetIncludeMax(bool v);
    void SetNoDec(int v);
    void SetUseAllDec(bool v);
    void SetPossibleInt(bool v);
    void SetNoFormat(bool v);

    // Raised after a change; the flag is true when the change came from NoDec.
    std::function<void(bool checkDesignMode)> OnChange;

   private:
    void Changed(bool checkDesignMode);
    TEditReal* FComponent;
    bool FAcceptClear = false;
    double FIniReal = 0;
    double FMinReal = 0;
    double FMaxReal = 0;
    bool FIncludeMin = true;
    bool FIncludeMax = true;
    int FNoDec = 3;
    bool FUseAllDec = true;
    bool FPossibleInt = false;
    bool FNoFormat = false;
    double FLimMinReal = 0;
    double FLimMaxReal = 0;
    bool FTestLimits = false;
  };

  explicit TEditReal(QWidget* parent = nullptr);
  ~TEditReal() override;

  double ValueReal() const;
  void SetValueReal(double value);
  QString UMtext() const;
  void SetUMtext(const QString& text);
  bool HasNumber() const { return FHasNumber; }
  void SetHasNumber(bool value);
  bool UseZeroToSpace() const { return FUseZeroToSpace; }
  void SetUseZeroToSpace(bool value);
  TOptions& Options() { return FOptions; }
  const TOptions& Options() const { return FOptions; }
  void SetOptions(const TOptions& options);
  bool IsInInitMode() const { return FIsInInitMode; }
  // The most characters the user can type or paste (24 by default). The shown
  // value is never cut to it.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int value) { FMaxLength = std::max(value, 0); }

  void SetOptValue(const QString& umText, int noDec, double vmin, double vmax, double vini);
  void ScaleValue(const QString& umText, double factToUM, int noDec);
  void SetBounds(int left, int top, int width, int height);
  void SetLabelPosition();
  // The label stands this many pixels (at 96 DPI, scaled) right of the box.
  void SetLabelSpacing(int value);
  void SetFontStyleToEditLabel(bool bold, bool italic = false, bool underline = false);
  void Unselect();
  QLabel* EditLabel() const { return FLabel; }

  // Paste with the control's cleaning; the handler may cancel it.
  void Paste();
  std::function<void(TEditReal* sender, const QString& text, bool& cont)> OnPaste;
  // Checks the text and re-shows the value (on leaving the box, after a paste).
  void ValidateText();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void OptionsChanged();
  bool IsAcceptedKey(QChar key);
  double LimitValue(double v) const;
  void CalcValAproxZero();
  void DisplayValue(double x);
  void PlaceLabel();

  TOptions FOptions;
  QPointer<QLabel> FLabel;  // a sibling: the parent may delete it first
  QString FUMtext;
  bool FUseZeroToSpace = false;
  bool FHasNumber = true;
  double FValAproxZero = 1e-18;
  bool FIsInInitMode = true;
  int FLabelSpacing96 = 3;
  int FMaxLength = 24;
};

// The control character a key event stands for, as a one-line edit sees typed
// characters: the event's text, or Ctrl+letter as U+0001..U+001A, Backspace
// U+0008, Tab U+0009, Enter U+000D, Escape U+001B; U+0000 for keys without one.
QChar KeyEventChar(const QKeyEvent* event);

// Moves an open limit inward by shift, or by one representable step where the
// shift vanishes at the limit's magnitude, so that the limit really excludes.
double ShiftLimitInward(double bound, bool up, double shift);

}  // namespace plovit
