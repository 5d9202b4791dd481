#include "Pages2Kit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace plovit::documents {

TPages2Hooks& Pages2Hooks() {
  static TPages2Hooks h = [] {
    TPages2Hooks d;
    d.ChooseFont = [](QWidget* owner, TFontProp& f) {
      QFont q(f.Name, f.Size > 0 ? f.Size : 10);
      q.setBold(f.IsBold);
      q.setItalic(f.IsItalic);
      bool ok = false;
      const QFont r = QFontDialog::getFont(&ok, q, owner, QString(), QFontDialog::DontUseNativeDialog);
      if (!ok) return false;
      f.Name = r.family(), f.Size = r.pointSize(), f.IsBold = r.bold(), f.IsItalic = r.italic();
      return true;
    };
    // The page dialog is the options dialog's own; without it nothing changes.
    d.ChoosePage = [](QWidget*, TPrnPaper&) { return false; };
    d.OpenFile = [](QWidget* owner, const QString& title, const QString& start, const QString& filter) {
      return QFileDialog::getOpenFileName(owner, title, start, filter, nullptr, QFileDialog::DontUseNativeDialog);
    };
    return d;
  }();
  return h;
}

TFontButton::TFontButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { Choose(); });
}

void TFontButton::SetFont(const TFontProp& font) {
  FFont = font;
  setText(font.Name);
  QFont q = this->font();
  if (!font.Name.isEmpty()) q.setFamily(font.Name);
  q.setBold(font.IsBold);
  q.setItalic(font.IsItalic);
  setFont(q);
}

void TFontButton::Choose() {
  TFontProp f = FFont;
  if (Pages2Hooks().ChooseFont && Pages2Hooks().ChooseFont(window(), f)) SetFont(f);
}

TPages2Page::TPages2Page(QWidget* parent) : QWidget(parent) {
  FGrid = new QGridLayout(this);
  FGrid->setColumnStretch(1, 1);
}

QCheckBox* TPages2Page::AddCheck(const char* name, const QString& caption) {
  auto* c = new QCheckBox(caption, this);
  c->setObjectName(QString::fromLatin1(name));
  FGrid->addWidget(c, NextRow(), 0, 1, 2);
  return c;
}

QLineEdit* TPages2Page::AddEdit(const char* name, const QString& caption, int maxLength) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxLength);
  auto* l = new QLabel(caption, this);
  l->setBuddy(e);
  const int r = NextRow();
  FGrid->addWidget(l, r, 0);
  FGrid->addWidget(e, r, 1);
  return e;
}

QLabel* TPages2Page::LabelOf(QWidget* control) const {
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy() == control) return l;
  return nullptr;
}

QString RelativeToBase(const QString& base, const QString& chosen) {
  if (chosen.isEmpty()) return chosen;
  const QString b = QDir::cleanPath(QFileInfo(base).absoluteFilePath()) + u'/';
  const QString c = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
  return c.startsWith(b) ? c.mid(b.size()) : c;
}

}  // namespace plovit::documents
