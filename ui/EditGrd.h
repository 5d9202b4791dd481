// TEditGrd: one angle edited as degrees, minutes and seconds in three number
// boxes with a one-character sign box (+/- or a hemisphere letter) and a unit
// text; the value exchanged with the caller is signed decimal degrees. Pasting
// an angle text (45°30'15.5"N, 12d30m …) into the degrees box reads it whole.
#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;

namespace plovit {

class TEditReal;

// Reads an angle text in degrees, minutes and seconds (see the degrees box
// paste); false with the default when it cannot be read.
bool ParseAngleText(const QString& text, double def, double& angle);

class TEditGrd : public QWidget {
  Q_OBJECT
 public:
  class TOptions {
   public:
    explicit TOptions(TEditGrd* component = nullptr) : FComponent(component) { CalcLimits(); }
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;

    // Copies the range, the initial value and the decimals (not the signs and
    // widths) into dest and recalculates its limits.
    void AssignTo(TOptions& dest) const;
    void CalcLimits();
    bool CheckLimRealValue(double value) const;
    double GetIniReal() const;

    double IniReal() const { return GetIniReal(); }
    double MinReal() const { return FMinReal; }
    double MaxReal() const { return FMaxReal; }
    bool IncludeMin() const { return FIncludeMin; }
    bool IncludeMax() const { return FIncludeMax; }
    int NoDecSec() const { return FNoDecSec; }
    bool UsePlusMinus() const { return FUsePlusMinus; }
    QChar SignPlus() const { return FSignPlus; }
    QChar SignMinus() const { return FSignMinus; }
    QChar LastMinus() const { return FLastMinus; }
    int SignMinWidth() const { return FSignMinWidth; }
    int MinWidth() const { return FMinWidth; }
    double LimMinReal() const { return FLimMinReal; }
    double LimMaxReal() const { return FLimMaxReal; }

    void SetIniReal(double v);
    void SetMinReal(double v);
    void SetMaxReal(double v);
    void SetIncludeMin(bool v);
    void SetIncludeMax(bool v);
    void SetNoDecSec(int v);
    void SetUsePlusMinus(bool v);
    void SetSignPlus(QChar c);
    void SetSignMinus(QChar c);
    void SetSignMinWidth(int v);
    void SetMinWidth(int v);

    std::function<void(bool checkDesignMode, bool resizeItems)> OnChange;

   private:
    void Changed(bool checkDesignMode, bool resizeItems);
    TEditGrd* FComponent;
    double FIniReal = 0;
    double FMinReal = -360;
    double FMaxReal = 360;
    bool FIncludeMin = false;
    bool FIncludeMax = false;
    int FNoDecSec = 5;
    bool FUsePlusMinus = true;
    QChar FSignPlus = QLatin1Char('+');
    QChar FSignMinus = QLatin1Char('-');
    QChar FLastMinus = QLatin1Char('-');
    int FSignMinWidth = 0;
    int FMinWidth = 0;
    double FLimMinReal = 0;
    double FLimMaxReal = 0;
  };

  explicit TEditGrd(QWidget* parent = nullptr);

  double ValueAngle();
  void SetValueAngle(double value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  QString UMtext() const;
  void SetUMtext(const QString& text);
  // The font style of the unit text (the seconds box's label).
  void SetFontStyleToUM(bool bold, bool italic = false, bool underline = false);
  // The background of the four boxes (read from the sign box).
  QColor ColorEdit() const;
  void SetColorEdit(const QColor& colour);
  bool ShowHintAngle() const { return FShowHintAngle; }
  void SetShowHintAngle(bool value);
  TOptions& Options() { return FOptions; }
  void SetOptions(const TOptions& options);
  int GetBoxWidth() const;
  bool IsZeroAngle();
  void SetMinWidthToZero();

  QLineEdit* SignBox() const { return FEditSign; }
  TEditReal* DegreesBox() const { return FEditRealGrd; }
  TEditReal* MinutesBox() const { return FEditRealMin; }
  TEditReal* SecondsBox() const { return FEditRealSec; }
  // The focus leaves the panel: checks the angle and shows the limited one.
  void ValidateAngle();

  // A click, press or release in any box, reported as the panel's own (with
  // the box's coordinates).
  std::function<void(TEditGrd* sender)> OnClick;
  std::function<void(TEditGrd* sender, Qt::MouseButton button, QPoint boxPos)> OnMouseDown;
  std::function<void(TEditGrd* sender, Qt::MouseButton button, QPoint boxPos)> OnMouseUp;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OptionsChanged(bool resizeItems);
  double LimitAngle(double v) const;
  void DisplayAngle(double x);
  int CalcSignWidth() const;
  int CalcSecWidth() const;
  void ResizeBoxes();
  void ArrangeBoxes();
  void UpdateAngleHint();
  bool SignKeyPress(QKeyEvent* event);
  bool BoxKeyDown(QWidget* box, QKeyEvent* event);
  QWidget* BoxAtTabOrder(int order) const;
  int TabOrderOf(QWidget* box) const;

  TOptions FOptions;
  QLineEdit* FEditSign;
  TEditReal* FEditRealGrd;
  TEditReal* FEditRealMin;
  TEditReal* FEditRealSec;
  bool FReadOnly = false;
  bool FIsInInitMode = true;
  bool FShowHintAngle = false;
};

}  // namespace plovit
