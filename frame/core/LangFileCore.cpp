// The language file without its widgets: its name from the settings file,
// its lines, and the messages built from them. The formless start reads the
// language through this part alone.
#include "LangFile.h"

#include <QDir>
#include <QFileInfo>

#include "CoordixLib.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "MyIniFis.h"
#include "UtilStream.h"

namespace plovit::frame {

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

bool TLangFile::LanguageFromRegIsRomanian(const QString& iniFileName) {
  if (!QFileInfo(iniFileName).isFile()) return false;
  const TIniFis ini(iniFileName, true);
  return ini.ReadString(kSection, QStringLiteral("InstallLanguage"), QString()) == QLatin1String("ro");
}

bool TLangFile::InstallLanguageIsOther(const QString& iniFileName) {
  if (!QFileInfo(iniFileName).isFile()) return false;
  const TIniFis ini(iniFileName, true);
  const QString lang = ini.ReadString(kSection, QStringLiteral("InstallLanguage"), QString());
  return !lang.isEmpty() && lang != QLatin1String("ro");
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

TLangFile& LangFileWhole() {
  static TLangFile lang(kLangFileWholeLines);
  const QString file = LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  // No language file any more (a test let it go): no lines either.
  if (file.isEmpty() && !lang.FileName().isEmpty()) lang = TLangFile(kLangFileWholeLines);
  return lang;
}

QString LangLineOr(int line, const char* romanian) {
  const QString t = LangFileWhole().GetLangCapt(line);
  return t.isEmpty() ? QString::fromUtf8(romanian) : t;
}

QString LangHintOr(int line, const char* romanian) {
  const QString t = LangFileWhole().GetLangHint(line);
  return t.isEmpty() ? QString::fromUtf8(romanian) : t;
}

}  // namespace plovit::frame
