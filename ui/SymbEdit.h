// An edit that shows a short symbol text (a unit such as "%") as a picture in
// its right-hand button; no button without a symbol.
#pragma once

#include <QLineEdit>

class QAction;

namespace plovit::ui {

class TSymbEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TSymbEdit(QWidget* parent = nullptr);
  QString SymbolText() const { return FSymbolText; }
  void SetSymbolText(const QString& text);
  bool RightButtonVisible() const;
  QImage SymbolImage() const;

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void DrawSymbol(const QString& text);
  QString FSymbolText;
  QAction* FButton = nullptr;
  QImage FImage;
};

}  // namespace plovit::ui
