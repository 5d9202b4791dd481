// The language file's captions and hints put on widgets (the rest of the
// language file is in core/LangFileCore.cpp).
#include "LangFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "FctStr.h"
#include "SizeButton.h"
#include "UtilComps.h"

namespace plovit::frame {

void TLangFile::SetObjectCaption(QObject* object, const QString& caption) {
  if (auto* w = qobject_cast<QWidget*>(object); w && w->isWindow() && !qobject_cast<QMenu*>(w))
    w->setWindowTitle(caption);
  else if (auto* sb = qobject_cast<ui::TSizeButton*>(object)) sb->SetCaptionBase(caption);
  else if (auto* cb = qobject_cast<QCheckBox*>(object)) {
    cb->setText(caption);
    ui::FitCheckBoxWidth(cb);
  } else if (auto* rb = qobject_cast<QRadioButton*>(object)) {
    rb->setText(caption);
    ui::FitRadioButtonWidth(rb);
  } else if (auto* b = qobject_cast<QAbstractButton*>(object)) b->setText(caption);
  else if (auto* l = qobject_cast<QLabel*>(object)) l->setText(caption);
  else if (auto* g = qobject_cast<QGroupBox*>(object)) g->setTitle(caption);
  else if (auto* m = qobject_cast<QMenu*>(object)) m->setTitle(caption);
  else if (auto* a = qobject_cast<QAction*>(object)) a->setText(caption);
}

void TLangFile::SetObjectHint(QObject* object, const QString& hint) {
  if (auto* w = qobject_cast<QWidget*>(object)) w->setToolTip(hint);
  else if (auto* a = qobject_cast<QAction*>(object)) a->setToolTip(hint);
}

void TLangFile::SetObjectCaptionHint(QObject* object, const QString& caption, const QString& hint) {
  SetObjectCaption(object, caption);
  SetObjectHint(object, hint);
}

void TLangFile::SetNextCaptPlusHint(QString& caption, const QString& strBreak) {
  SetNextPos();
  caption = GetCurrLangCapt() + strBreak + GetCurrLangHint();
}
void TLangFile::SetNextCaptPlusHint(QObject* objectCapt, const QString& strBreak) {
  QString text;
  SetNextCaptPlusHint(text, strBreak);
  SetObjectCaption(objectCapt, text);
}
void TLangFile::SetNextCaptHint(QObject* objectCapt, QObject* objectHint) {
  SetNextPos();
  SetObjectCaption(objectCapt, GetCurrLangCapt());
  SetObjectHint(objectHint, GetCurrLangHint());
}
void TLangFile::SetNextCaptHint(QObject* objectCapt, QObject* objectHint1, QObject* objectHint2) {
  SetNextCaptHint(objectCapt, objectHint1);
  SetObjectHint(objectHint2, GetCurrLangHint());
}
void TLangFile::SetNextCaptHint(QObject* objectCapt, QString& hint) {
  SetNextPos();
  SetObjectCaption(objectCapt, GetCurrLangCapt());
  hint = GetCurrLangHint();
}
void TLangFile::SetNextCaptHint(QObject* objectCapt, QString& caption, QString& hint) {
  SetNextCaptHint(objectCapt, hint);
  caption = GetCurrLangCapt();
}
void TLangFile::SetNextCaptHint(QString& caption, QObject* objectHint) {
  SetNextPos();
  caption = GetCurrLangCapt();
  SetObjectHint(objectHint, GetCurrLangHint());
}
void TLangFile::SetNextCaptHint(QStringList& list, int index, QObject* radioButton) {
  SetNextPos();
  list[index] = GetCurrLangCapt();
  if (radioButton) SetObjectHint(radioButton, GetCurrLangHint());
}
void TLangFile::SetNextCaptHintToCapt(QObject* objectCapt1, QObject* objectCapt2) {
  SetNextPos();
  SetObjectCaption(objectCapt1, GetCurrLangCapt());
  SetObjectCaption(objectCapt2, GetCurrLangHint());
}
void TLangFile::SetNextCaptHintToCapt(QString& caption, QObject* objectCapt2) {
  SetNextPos();
  caption = GetCurrLangCapt();
  SetObjectCaption(objectCapt2, GetCurrLangHint());
}
void TLangFile::SetNextCaptHintToCapt(QStringList& list, int index, QObject* objectCapt) {
  SetNextPos();
  list[index] = GetCurrLangCapt();
  SetObjectCaption(objectCapt, GetCurrLangHint());
}
void TLangFile::SetNextCaptHintToCapt(QStringList& list, int index1, int index2) {
  SetNextPos();
  list[index1] = GetCurrLangCapt();
  list[index2] = GetCurrLangHint();
}
void TLangFile::SetNextCaptCaptHint(QObject* objectCapt1, QString& caption2, QString& hint) {
  SetNextCaptHint(objectCapt1, caption2, hint);
}
void TLangFile::SetNextCaptCaptHint(QObject* objectCapt1, QString& caption2, QObject* objectHint) {
  SetNextCaptHint(objectCapt1, objectHint);
  caption2 = GetCurrLangCapt();
}
void TLangFile::SetNextCaptCaptHint(QObject* objectCapt1, QObject* objectCapt2, QObject* objectHint) {
  SetNextCaptHint(objectCapt1, objectHint);
  SetObjectCaption(objectCapt2, GetCurrLangCapt());
}
void TLangFile::SetNextCaptCaptHint(QString& caption1, QString& caption2, QString& hint) {
  SetNextCaptHint(caption1, hint);
  caption2 = caption1;
}

void TLangFile::SetNextCaptHint(QObject* object) {
  SetNextPos();
  SetObjectCaptionHint(object, GetCurrLangCapt(), GetCurrLangHint());
}

}  // namespace plovit::frame
