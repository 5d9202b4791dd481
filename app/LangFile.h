// The language file: one "caption;hint" pair per line, addressed by line
// number, read once at start-up into the program's LangFile object. A dialog
// moves the cursor to the line before its block and takes its texts line by
// line; numbered messages are addressed through their category's start line.
#pragma once

#include <QString>
#include <QStringList>

class QObject;

namespace plovit::app {

// Line limit of the program's language file (lines 0 to 1188).
inline constexpr int kLangFileLines = 1189;

// Message categories: first number and start line in the language file.
inline constexpr int kFirstMsgInfo = 400, kNrlMsgInfo = 948;
inline constexpr int kFirstMsgAtent = 700, kNrlMsgAtent = 956;
inline constexpr int kFirstMsgConf = 500, kNrlMsgConf = 970;
inline constexpr int kFirstMsgErr = 100, kNrlMsgErr = 1008;
inline constexpr int kFirstMsg900 = 900, kNrlMsg900 = 1135;

class TLangFile {
 public:
  explicit TLangFile(int countLines = kLangFileLines);

  // Loads a language file; an empty name or a missing file changes nothing.
  void LoadLangFromFile(const QString& fileName);
  // Decides the file's name from the settings file ("Product info"/"LanguageFile").
  void SetLangFileNameFromIni(const QString& iniFileName, const QString& caleProg, bool isIniFile = true);
  void ReadLangFileNameFromIni(const QString& iniFileName, const QString& caleProg, bool isIniFile = true);
  // Records FileName in the settings file (relative to progPath when inside it).
  void WriteLangFileToIni(const QString& iniFileName, const QString& progPath) const;

  QString DefaultFile() const { return defaultFile_; }
  void SetDefaultFile(const QString& name) { defaultFile_ = name; }
  QString FileName() const { return fileName_; }
  void SetFileName(const QString& name);
  int LineCount() const { return int(capt_.size()); }
  bool Loaded() const { return !capt_.isEmpty(); }

  // Language kinds: 0 de, 1 en, 2 es, 3 fr, 4 it, 5 po, 6 ro; 255 none.
  static int LangIndexOfFile(const QString& fileName);
  static QString LangIdOfIndex(int index);
  int LangIndex() const { return LangIndexOfFile(fileName_); }
  QString LangId() const { return LangIdOfIndex(LangIndex()); }
  bool LanguageIsFrench() const { return LangIndex() == 3; }
  bool LanguageIsRomanian() const { return LangIndex() == 6; }

  // Cursor.
  int Position() const { return position_; }
  void SetPosition(int value);
  void SetNextPos(int offset = 1) { SetPosition(position_ + offset); }

  // Texts of a line (empty outside 1 .. LineCount() - 1).
  QString GetLangCapt(int index) const;
  QString GetLangHint(int index) const;
  QString GetCurrLangCapt() const { return GetLangCapt(position_); }
  QString GetCurrLangHint() const { return GetLangHint(position_); }
  QString NextLangCapt() { SetNextPos(); return GetCurrLangCapt(); }
  QString NextLangHint() { SetNextPos(); return GetCurrLangHint(); }
  QString OffLangCapt(int offset) const { return GetLangCapt(position_ + offset); }
  void AddMultCapt(QString& caption, int fromPos, int count) const;
  void SetCaptFrom(QString& caption, int fromPos) const { caption = GetLangCapt(fromPos); }
  void AddCaptFrom(QString& caption, int fromPos) const { caption += GetLangCapt(fromPos); }
  // Element i gets the caption of the i-th next line.
  void SetNextCaptArray(QStringList& captions);
  // Caption and hint of the next line into strings.
  void SetNextCaptHint(QString& caption, QString& hint);

  // Standard buttons (kind k on line 1 + k).
  QString GetBtnCapt(int btnType) const { return GetLangCapt(nrlStartBtns_ + btnType); }
  QString GetBtnHint(int btnType) const { return GetLangHint(nrlStartBtns_ + btnType); }

  // Captions and hints of controls: windows, buttons, labels, group boxes,
  // actions and menus; other objects are left alone.
  static void SetObjectCaption(QObject* object, const QString& caption);
  static void SetObjectHint(QObject* object, const QString& hint);
  static void SetObjectCaptionHint(QObject* object, const QString& caption, const QString& hint);
  void SetNextCapt(QObject* object);
  void SetNextCaptHint(QObject* object);

  // Numbered messages.
  void SetNrlStartMessages(int info, int conf, int atent, int err);
  QString GetTxtMsg(int nrMsg, int nrlText, int substMsg, const QString& adTxt) const;
  QString GetTxtMsg(int nrMsg, int nrlText, int substMsg, const QString& adTxt1, const QString& adTxt2) const;
  QString GetTxtMsgInfo(int nrMsg, const QString& adTxt = {}) const;
  QString GetTxtMsgConfirm(int nrMsg, const QString& adTxt = {}) const;
  QString GetTxtMsgAtent(int nrMsg, const QString& adTxt = {}) const;
  QString GetTxtMsgAtent(int nrMsg1, int nrMsg2, const QString& adTxt) const;
  QString GetTxtMsgErr(int nrMsg, const QString& adTxt = {}) const;

  // The shared texts of the message boxes, the continuable message, the find
  // dialog, the about and update dialogs and the file routines. The Nrl
  // arguments are the line before a block, the Msg arguments message numbers
  // (0 or less: that message is skipped). Defined in LangTexts.cpp.
  void SetTextsInUsualFormsAndUnits(int nrlStartBtns, int nrlFormAbout, int nrlFrmMsgUpdate, int nrlTextsMsgDlg,
                                    int nrlFormFindReplace, int msgErrUpdErrDnlFile, int msgErrUpdErrOvrFile,
                                    int msgErrUnableToSave, int msgUpdCnfOvrFile, int msgUpdCnfCloseCAD);
  // The help file of the loaded language (the language file's name with
  // ".chm"; the default language's one in the same folder when that is missing).
  QString ChmFile() const;

 private:
  // A message that has no text (no language file, or an empty line) still
  // says what it is, in English, so no box asks an empty question.
  QString WithDefault(const QString& text, const char* kind, int nrMsg, const QString& adTxt) const;

  QString defaultFile_, fileName_;
  QStringList capt_, hint_;
  int nrlStartBtns_ = 1;
  int nrlInfo_ = 0, nrlConf_ = 0, nrlAtent_ = 0, nrlErr_ = 0;
  int position_ = 0;
  int countLines_;
};

// The program's language file.
TLangFile& LangFile();

}  // namespace plovit::app
