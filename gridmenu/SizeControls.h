// Caption-fitting controls: a glyph button and a check box that show as much
// of their full caption (CaptionBase) as fits their width, cut with "…" and
// offered whole as the hint; and a drop-down list whose items are drawn in
// colours of their own.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <functional>

namespace plovit::gridmenu {

// The caption to show for text in room pixels, measured by width: the text
// itself when it fits (fits true), else the longest start of it followed by
// "…" that fits, "…" alone, or nothing.
QString FitCaption(const QString& text, int room, const std::function<int(const QString&)>& width,
                   bool& fits);

class TSizeBitBtn : public QPushButton {
  Q_OBJECT
 public:
  explicit TSizeBitBtn(QWidget* parent = nullptr);
  QString CaptionBase() const { return FCaptionBase; }
  void SetCaptionBase(const QString& value);
  void ResetCaption();
  int Margin = -1, Spacing = 4;  // pixels at the control's resolution; Margin < 0: 4 scaled

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QString Fit(const QString& text);
  void Refit();
  QString FCaptionBase;
  QString FFitted;       // the caption the last fit showed
  qint64 FGlyphKey = 0;  // the glyph the last fit measured
  bool FShowing = false, FChangeCaption = false, FSetting = false;
};

class TSizeCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit TSizeCheckBox(QWidget* parent = nullptr);
  QString CaptionBase() const { return FCaptionBase; }
  void SetCaptionBase(const QString& value);
  void ResetCaption();
  // The width the check box needs to show text whole (box and gap included).
  int GetLng(const QString& text) const;
  void SetToMaxWidth();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QString Fit(const QString& text);
  void Refit();
  QString FCaptionBase;
  QString FFitted;  // the caption the last fit showed
  bool FShowing = false, FChangeCaption = false, FSetting = false, FStopResize = false;
};

class TComboTxtCol : public QComboBox {
  Q_OBJECT
 public:
  explicit TComboTxtCol(QWidget* parent = nullptr);
  bool UseColorAtSelection = true;
  // The item's own colour, or the font colour when it has none (0 means none,
  // so black cannot be an item colour) or the index is out of range.
  QColor GetTxtColor(int index) const;
  void SetTxtColor(int index, const QColor& color);

 protected:
  // The closed list shows the chosen item in its colour too.
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace plovit::gridmenu
