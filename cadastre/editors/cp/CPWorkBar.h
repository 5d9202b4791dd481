// The work data bar of the CP window: captioned fields in one row over a row
// of buttons while the bar is as wide as that row needs; on a narrower
// window (a small screen, a large scale) the fields go on in a second row,
// so that the bar is wholly seen without scrolling sideways.
// Header only.
#pragma once

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace plovit::cadastre::gui {

class TCPWorkBar : public QGroupBox {
 public:
  explicit TCPWorkBar(const QString& title, QWidget* parent = nullptr)
      : QGroupBox(title, parent), FGrid(new QGridLayout(this)) {}
  QGridLayout* Grid() const { return FGrid; }
  // A field under its caption (a control or a label); a field of several
  // controls takes a column for each, its caption over them all.
  void AddField(QWidget* caption, std::vector<QWidget*> controls) {
    FFields.push_back({caption, std::move(controls)});
    Arrange(FFolded);
  }
  // The row of buttons under the fields, across the bar.
  void SetButtons(QWidget* row) {
    FButtons = row;
    Arrange(FFolded);
  }
  bool Folded() const { return FFolded; }
  // The smallest widths of the bar in one row and folded, read from its
  // layout in each arrangement (its controls' sizes known).
  void Measure() {
    const bool was = FFolded;
    Arrange(!was);
    const int other = QGroupBox::minimumSizeHint().width();
    Arrange(was);
    const int now = QGroupBox::minimumSizeHint().width();
    FWideMin = was ? other : now;
    FFoldedMin = was ? now : other;
    FoldToWidth();
    updateGeometry();
  }
  // As narrow as the folded bar, as high as the bar is laid out now.
  QSize minimumSizeHint() const override {
    const QSize now = QGroupBox::minimumSizeHint();
    return {FFoldedMin > 0 ? std::min(now.width(), FFoldedMin) : now.width(), now.height()};
  }

 protected:
  bool event(QEvent* e) override {
    const bool done = QGroupBox::event(e);
    // The controls' sizes are known once they are polished; a font or a
    // style changes them.
    if (e->type() == QEvent::Show || e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
      Measure();
    else if (e->type() == QEvent::Resize)
      FoldToWidth();
    return done;
  }

 private:
  struct TField {
    QWidget* caption;
    std::vector<QWidget*> controls;
  };

  void FoldToWidth() {
    const bool fold = FWideMin > 0 && width() < FWideMin;
    if (fold == FFolded) return;
    Arrange(fold);
    updateGeometry();
  }
  // Folded, the second row begins at the middle field and its last field
  // reaches to the first row's last column.
  void Arrange(bool folded) {
    for (const TField& f : FFields) {
      FGrid->removeWidget(f.caption);
      for (QWidget* c : f.controls) FGrid->removeWidget(c);
    }
    if (FButtons) FGrid->removeWidget(FButtons);
    const int n = int(FFields.size()), foldAt = folded ? (n + 1) / 2 : n;
    int firstRowColumns = 0;
    for (int i = 0; i < foldAt; ++i) firstRowColumns += int(FFields[i].controls.size());
    int row = 0, col = 0;
    for (int i = 0; i < n; ++i) {
      if (i == foldAt) row += 2, col = 0;
      const TField& f = FFields[i];
      const int k = int(f.controls.size());
      const int last = i + 1 == n && folded && k == 1 ? std::max(1, firstRowColumns - col) : 1;
      FGrid->addWidget(f.caption, row, col, 1, std::max(k, last));
      for (int j = 0; j < k; ++j) FGrid->addWidget(f.controls[j], row + 1, col + j, 1, j + 1 == k ? last : 1);
      col += k;
    }
    if (FButtons) FGrid->addWidget(FButtons, row + 2, 0, 1, -1);
    FFolded = folded;
  }

  QGridLayout* FGrid;
  std::vector<TField> FFields;
  QWidget* FButtons = nullptr;
  bool FFolded = false;
  int FWideMin = 0, FFoldedMin = 0;
};

}  // namespace plovit::cadastre::gui
