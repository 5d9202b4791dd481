// The language file: one "caption;hint" pair per line, addressed by line
// number, read once at start-up into the program's LangFile object. A dialog
// moves the cursor to the line before its block and takes its texts line by
// line; numbered messages are addressed through their category's start line.
//
// The reading part (the file's lines, the cursor, the messages) is in this
// folder, without widgets; the members that put captions and hints on
// controls (SetObjectCaption and the members taking objects) are defined in
// frame/LangFile.cpp, and the shared texts' filling and the help file in
// frame/LangTexts.cpp, so only code that links plovit_frame calls them.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>

class QObject;

namespace plovit::frame {

// Line limit of the program's language file (lines 0 to 1188).
inline constexpr int kLangFileLines = 1189;
// The lines the headless layers' texts may take (common's LangLine): the whole file.
inline constexpr int kLangLineSourceLines = 10000;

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
  void SetNextCaptHint(QObject* object);

  // ---- the SetCurr and SetNext family ----------------------------------------------
  // Each member copies the caption and/or hint of one line to its targets:
  // SetCurr members use the current line, SetNext members first move one
  // line on. A target is an object (through the setting operations above), a
  // string (assigned), a list of objects (each gets the text), a string list
  // (a new last item) or an item of a string list (Item(list, index)).
  struct Item {
    QStringList& list;
    int index;
  };
  template <class... T> void SetCurrCapt(T&&... targets) {
    const QString c = GetCurrLangCapt();
    (PutCapt(std::forward<T>(targets), c), ...);
  }
  template <class... T> void SetNextCapt(T&&... targets) {
    SetNextPos();
    SetCurrCapt(std::forward<T>(targets)...);
  }
  template <class... T> void SetCurrHint(T&&... targets) {
    const QString h = GetCurrLangHint();
    (PutHint(std::forward<T>(targets), h), ...);
  }
  template <class... T> void SetNextHint(T&&... targets) {
    SetNextPos();
    SetCurrHint(std::forward<T>(targets)...);
  }
  // The hint of the line as the targets' caption.
  template <class... T> void SetCurrHintToCapt(T&&... targets) {
    const QString h = GetCurrLangHint();
    (PutCapt(std::forward<T>(targets), h), ...);
  }
  template <class... T> void SetNextHintToCapt(T&&... targets) {
    SetNextPos();
    SetCurrHintToCapt(std::forward<T>(targets)...);
  }
  // The caption of the line as the targets' hint.
  template <class... T> void SetNextCaptToHint(T&&... targets) {
    SetNextPos();
    const QString c = GetCurrLangCapt();
    (PutHint(std::forward<T>(targets), c), ...);
  }
  // Caption + strBreak + hint as one caption.
  void SetNextCaptPlusHint(QString& caption, const QString& strBreak);
  void SetNextCaptPlusHint(QObject* objectCapt, const QString& strBreak);
  // Caption to the first target, hint to the others.
  void SetNextCaptHint(QObject* objectCapt, QObject* objectHint);
  void SetNextCaptHint(QObject* objectCapt, QObject* objectHint1, QObject* objectHint2);
  void SetNextCaptHint(QObject* objectCapt, QString& hint);
  void SetNextCaptHint(QObject* objectCapt, QString& caption, QString& hint);
  void SetNextCaptHint(QString& caption, QObject* objectHint);
  // Item index of the list gets the caption; the radio button, when given, the hint.
  void SetNextCaptHint(QStringList& list, int index, QObject* radioButton);
  // Caption to the first target, hint as the caption of the second.
  void SetNextCaptHintToCapt(QObject* objectCapt1, QObject* objectCapt2);
  void SetNextCaptHintToCapt(QString& caption, QObject* objectCapt2);
  void SetNextCaptHintToCapt(QStringList& list, int index, QObject* objectCapt);
  void SetNextCaptHintToCapt(QStringList& list, int index1, int index2);
  // Caption to the first two targets, hint to the third.
  void SetNextCaptCaptHint(QObject* objectCapt1, QString& caption2, QString& hint);
  void SetNextCaptCaptHint(QObject* objectCapt1, QString& caption2, QObject* objectHint);
  void SetNextCaptCaptHint(QObject* objectCapt1, QObject* objectCapt2, QObject* objectHint);
  void SetNextCaptCaptHint(QString& caption1, QString& caption2, QString& hint);

  // Standard buttons into controls (the cursor does not move).
  void SetBtnCapt(QObject* button, int btnType) const { SetObjectCaption(button, GetBtnCapt(btnType)); }
  void SetBtnHint(QObject* button, int btnType) const { SetObjectHint(button, GetBtnHint(btnType)); }
  void SetBtnCaptHint(QObject* button, int btnType) const {
    SetObjectCaptionHint(button, GetBtnCapt(btnType), GetBtnHint(btnType));
  }
  void SetBtnCaptToHint(const QList<QObject*>& objects, int btnType) const {
    for (QObject* o : objects) SetObjectHint(o, GetBtnCapt(btnType));
  }

  // True when the installation recorded Romanian ("ro") as its language:
  // "Product info"/"InstallLanguage" of the settings file, which the
  // installer writes.
  static bool LanguageFromRegIsRomanian(const QString& iniFileName);
  // True when the settings file records an installation in a language other
  // than Romanian; a file or key that records none says nothing (the program
  // has no installer of its own, so most settings files never hold it).
  static bool InstallLanguageIsOther(const QString& iniFileName);
  static bool LanguageIsRomanian(const QString& fileName) { return LangIndexOfFile(fileName) == 6; }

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
  static void PutCapt(QObject* object, const QString& text) { SetObjectCaption(object, text); }
  static void PutCapt(QString& target, const QString& text) { target = text; }
  static void PutCapt(QStringList& list, const QString& text) { list << text; }
  static void PutCapt(const Item& item, const QString& text) { item.list[item.index] = text; }
  template <class O> static void PutCapt(const QList<O*>& objects, const QString& text) {
    for (O* o : objects) SetObjectCaption(o, text);
  }
  static void PutHint(QObject* object, const QString& text) { SetObjectHint(object, text); }
  static void PutHint(QString& target, const QString& text) { target = text; }
  static void PutHint(const Item& item, const QString& text) { item.list[item.index] = text; }
  template <class O> static void PutHint(const QList<O*>& objects, const QString& text) {
    for (O* o : objects) SetObjectHint(o, text);
  }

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
// The file the program's language file has loaded, read whole (the lines of
// the option pages and dialogs, 2000 on, past the program's limit); loaded
// again when that file changes.
inline constexpr int kLangFileWholeLines = 10000;
TLangFile& LangFileWhole();
// The caption (hint) of a line of the whole language file; the Romanian text
// given when the line is empty or no language file is loaded.
QString LangLineOr(int line, const char* romanian);
QString LangHintOr(int line, const char* romanian);

}  // namespace plovit::frame
