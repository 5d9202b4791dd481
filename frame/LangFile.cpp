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

#include "CoordixLib.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "MyIniFis.h"
#include "SizeButton.h"
#include "UtilComps.h"
#include "UtilStream.h"

namespace plovit::app {

namespace {

QString XEmpty(const QString& part) {
  return part == QLatin1String("X") || part == QLatin1String("x") ? QString() : part;
}

const QString kSection = QStringLiteral("Product info");
const QString kKey = QStringLiteral("LanguageFile");

// The coordinate library's messages follow the program's language.
const bool kCoordixFollowsLang =
    (SetCoordixLanguage([] { return TLangFile::LangIndexOfFile(LangFile().FileName()); }), true);

}  // namespace

TLangFile::TLangFile(int countLines) : countLines_(countLines) {}

void TLangFile::LoadLangFromFile(const QString& name) {
  const QString file = TrimBlanks(name);
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  fileName_ = file;
  capt_.clear();
  hint_.clear();
  position_ = 0;
  TEncodingType enc{};
  QString text = LoadTextFileEnc(file, enc);
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty() && text.endsWith(QLatin1Char('\n'))) lines.removeLast();
  int n = int(lines.size());
  if (countLines_ >= 0 && countLines_ < n) n = countLines_;
  for (int i = 0; i < n; ++i) {
    QString line = lines.at(i);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    QString c, h;
    SplitFields2(line, QLatin1Char(';'), c, h);
    capt_ << XEmpty(TrimBlanks(c));
    hint_ << XEmpty(TrimBlanks(h));
  }
}

void TLangFile::SetFileName(const QString& name) {
  if (name != fileName_) LoadLangFromFile(name);
}

void TLangFile::SetLangFileNameFromIni(const QString& iniFileName, const QString& caleProg, bool isIniFile) {
  if (!QFileInfo(iniFileName).isFile()) return;
  QString name;
  if (isIniFile) {
    const TIniFis ini(iniFileName, true);
    name = ini.ReadString(kSection, kKey, defaultFile_);
  } else {
    TEncodingType enc{};
    name = LoadTextFileEnc(iniFileName, enc).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
  }
  if (!QFileInfo(name).isFile()) {
    const QString beside = QFileInfo(iniFileName).absolutePath() + '/' + QFileInfo(name).fileName();
    name = QFileInfo(beside).isFile() ? beside : defaultFile_;
  }
  if (QDir::isRelativePath(name)) name = caleProg + name;
  fileName_ = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
}

void TLangFile::ReadLangFileNameFromIni(const QString& iniFileName, const QString& caleProg, bool isIniFile) {
  SetLangFileNameFromIni(iniFileName, caleProg, isIniFile);
  const QString name = fileName_;
  fileName_.clear();  // load it even when the name was only decided
  LoadLangFromFile(name);
  if (fileName_.isEmpty()) fileName_ = name;
}

void TLangFile::WriteLangFileToIni(const QString& iniFileName, const QString& progPath) const {
  TIniFis ini(iniFileName, false);
  ini.WriteString(kSection, kKey, fileName_.startsWith(progPath) ? fileName_.mid(progPath.size()) : fileName_);
  ini.UpdateFile();
}

int TLangFile::LangIndexOfFile(const QString& fileName) {
  static const QList<QStringList> words = {
      {"deutsch", "german"},          {"english"},
      {"espanol", "spanish"},         {QString::fromUtf8("français"), "francais", "french"},
      {"italiano", "italian"},        {"portugues", "portuguese"},
      {QString::fromUtf8("româna"), "romana", "romanian"}};
  // Only the letters A to Z are compared without regard to case.
  QString name = QFileInfo(fileName).fileName();
  for (QChar& c : name)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  for (int k = 0; k < words.size(); ++k)
    for (const QString& w : words.at(k))
      if (name.contains(w)) return k;
  return 255;
}

QString TLangFile::LangIdOfIndex(int index) {
  static const char* ids[] = {"de", "en", "es", "fr", "it", "po", "ro"};
  return index >= 0 && index < 7 ? QString::fromLatin1(ids[index]) : QString();
}

void TLangFile::SetPosition(int value) {
  if (value < 0) value = 0;
  if (value >= LineCount()) value = LineCount() - 1;
  position_ = value;
}

QString TLangFile::GetLangCapt(int index) const {
  return index >= 1 && index < LineCount() ? capt_.at(index) : QString();
}

QString TLangFile::GetLangHint(int index) const {
  return index >= 1 && index < LineCount() ? hint_.at(index) : QString();
}

void TLangFile::AddMultCapt(QString& caption, int fromPos, int count) const {
  caption.clear();
  for (int i = 0; i < count; ++i) caption += GetLangCapt(fromPos + i);
}

void TLangFile::SetNextCaptArray(QStringList& captions) {
  for (QString& c : captions) c = NextLangCapt();
}

void TLangFile::SetNextCaptHint(QString& caption, QString& hint) {
  SetNextPos();
  caption = GetCurrLangCapt();
  hint = GetCurrLangHint();
}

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

bool TLangFile::LanguageFromRegIsRomanian(const QString& iniFileName) {
  if (!QFileInfo(iniFileName).isFile()) return false;
  const TIniFis ini(iniFileName, true);
  return ini.ReadString(kSection, QStringLiteral("InstallLanguage"), QString()) == QLatin1String("ro");
}

void TLangFile::SetNextCaptHint(QObject* object) {
  SetNextPos();
  SetObjectCaptionHint(object, GetCurrLangCapt(), GetCurrLangHint());
}

void TLangFile::SetNrlStartMessages(int info, int conf, int atent, int err) {
  nrlInfo_ = info;
  nrlConf_ = conf;
  nrlAtent_ = atent;
  nrlErr_ = err;
}

QString TLangFile::GetTxtMsg(int nrMsg, int nrlText, int substMsg, const QString& adTxt) const {
  const int line = nrlText + nrMsg - substMsg;
  const QString capt = GetLangCapt(line);
  QString hint = GetLangHint(line);
  if (hint.startsWith(QLatin1String("..."))) return capt + "\r\n" + FillMsg(hint, adTxt);
  QString text = hint.isEmpty() ? capt : capt + "\r\n" + hint;
  return adTxt.isEmpty() ? text : FillMsg(text, adTxt);
}

QString TLangFile::GetTxtMsg(int nrMsg, int nrlText, int substMsg, const QString& adTxt1,
                             const QString& adTxt2) const {
  const int line = nrlText + nrMsg - substMsg;
  const QString hint = GetLangHint(line);
  QString text = hint.isEmpty() ? GetLangCapt(line) : GetLangCapt(line) + "\r\n" + hint;
  if (!adTxt1.isEmpty()) text = FillMsg(text, adTxt1);
  if (!adTxt2.isEmpty()) text = FillMsg(text, adTxt2);
  return text;
}

QString TLangFile::WithDefault(const QString& text, const char* kind, int nrMsg, const QString& adTxt) const {
  if (!TrimBlanks(text).isEmpty()) return text;
  QString out = QStringLiteral("%1 %2.").arg(QLatin1String(kind)).arg(nrMsg);
  if (!adTxt.isEmpty()) out += "\r\n" + adTxt;
  return out;
}

QString TLangFile::GetTxtMsgInfo(int nrMsg, const QString& adTxt) const {
  return WithDefault(GetTxtMsg(nrMsg, nrlInfo_, kFirstMsgInfo, adTxt), "Information", nrMsg, adTxt);
}
QString TLangFile::GetTxtMsgConfirm(int nrMsg, const QString& adTxt) const {
  return WithDefault(GetTxtMsg(nrMsg, nrlConf_, kFirstMsgConf, adTxt), "Please confirm: question", nrMsg, adTxt);
}
QString TLangFile::GetTxtMsgAtent(int nrMsg, const QString& adTxt) const {
  return WithDefault(GetTxtMsg(nrMsg, nrlAtent_, kFirstMsgAtent, adTxt), "Warning", nrMsg, adTxt);
}
QString TLangFile::GetTxtMsgAtent(int nrMsg1, int nrMsg2, const QString& adTxt) const {
  return GetTxtMsgAtent(nrMsg1, adTxt) + "\r\n\r\n" + GetTxtMsgAtent(nrMsg2, adTxt);
}
QString TLangFile::GetTxtMsgErr(int nrMsg, const QString& adTxt) const {
  return WithDefault(GetTxtMsg(nrMsg, nrlErr_, kFirstMsgErr, adTxt), "Error", nrMsg, adTxt);
}

TLangFile& LangFile() {
  static TLangFile file(kLangFileLines);
  return file;
}

}  // namespace plovit::app
