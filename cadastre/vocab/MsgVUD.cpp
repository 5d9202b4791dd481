#include "MsgVUD.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <algorithm>

#include "FctStr.h"
#include "FisUtil.h"
#include "LangLine.h"
#include "MsgSink.h"
#include "VocabData.h"

namespace plovit::cadastre {

namespace {

using vocabdata::kMessageCount;
using vocabdata::kMessages;
using vocabdata::TMsgRow;

enum { kFamError = 0, kFamQuestion = 1, kFamWarning = 2, kFamAttention = 3, kFamInfo = 4 };

const TMsgRow* MsgVudFind(int family, int number) {
  const TMsgRow* end = kMessages + kMessageCount;
  const TMsgRow* it = std::lower_bound(kMessages, end, std::pair(family, number),
                                       [](const TMsgRow& r, const std::pair<int, int>& key) {
                                         return std::pair(r.family, r.number) < key;
                                       });
  return it != end && it->family == family && it->number == number ? it : nullptr;
}

QString MsgVudTableText(int family, int number) {
  const TMsgRow* row = MsgVudFind(family, number);
  if (!row) return QString::number(number);
  QString text = QString::fromUtf16(row->text);
  if (family == kFamError)
    text.replace(QStringLiteral("{OPEN_DATA_PORTAL}"), QString::fromUtf16(kOpenDataPortalUrl));
  return text;
}

QString MsgVudFill(const QString& text, const TStringsArray& args) {
  const bool any = std::any_of(args.begin(), args.end(), [](const QString& a) { return !a.isEmpty(); });
  return any ? FillMsgArgs(text, args, false) : text;
}

QString MsgVudOneLine(const QString& text, const QString& prefix) {
  return prefix + JoinLines(text, true).replace(QStringLiteral("/ "), QStringLiteral("/"));
}

}  // namespace

QString GetMsgVUD(int number, const QString& arg1, const QString& arg2, const QString& arg3,
                  bool asLine, bool accepted) {
  if (number < 0) return QString();
  const QString base = number == 0 ? arg1 : MsgVudTableText(kFamError, number);
  const QString text = MsgVudFill(base, {arg1, arg2, arg3});
  if (!asLine) return text;
  return MsgVudOneLine(text, accepted ? QStringLiteral("Eroare acceptat\u0103: ")
                                      : QStringLiteral("Eroare: "));
}

QString GetQuestionVUD(int number, const QString& arg1, const QString& arg2, const QString& arg3,
                       const QString& arg4, bool asLine) {
  if (number <= 0) return QString();
  const QString text = MsgVudFill(MsgVudTableText(kFamQuestion, number), {arg1, arg2, arg3, arg4});
  return asLine ? MsgVudOneLine(text, QStringLiteral("Confirmare: ")) : text;
}

QString GetWarningVUD(int number, const QString& arg1, const QString& arg2, const QString& arg3,
                      bool asLine) {
  if (number <= 0) return QString();
  const QString text = MsgVudFill(MsgVudTableText(kFamWarning, number), {arg1, arg2, arg3});
  return asLine ? MsgVudOneLine(text, QStringLiteral("Aten\u0163ionare: ")) : text;
}

QString GetAttentionVUD(int number, const QString& arg1, const QString& arg2, const QString& arg3,
                        const QString& arg4) {
  if (number <= 0) return QString();
  return MsgVudFill(MsgVudTableText(kFamAttention, number), {arg1, arg2, arg3, arg4});
}

QString GetInfoVUD(int number) {
  if (number <= 0) return QString();
  return MsgVudTableText(kFamInfo, number);
}

int MsgVUDFamilySize(int family) {
  return int(std::count_if(kMessages, kMessages + kMessageCount,
                           [family](const TMsgRow& r) { return r.family == family; }));
}

bool HasMsgVUD(int family, int number) { return MsgVudFind(family, number) != nullptr; }

void ShowMsgVUD(int number, const QString& arg1, const QString& arg2, const QString& arg3) {
  if (number < 0) return;
  MsgSink().ShowErrMsg(GetMsgVUD(number, arg1, arg2, arg3), true, false, true);
}

void ShowMsgVUDWhy(int number, const QString& why, const QString& arg1, const QString& arg2,
                   const QString& arg3) {
  if (number < 0) return;
  QString text = GetMsgVUD(number, arg1, arg2, arg3);
  if (!why.isEmpty()) text += QStringLiteral("\r\n") + why + u'.';
  MsgSink().ShowErrMsg(text, true, false, true);
}

void ShowMissingFileVUD(const QString& file) {
  const QString shown = QDir::toNativeSeparators(file);
  std::fprintf(stderr, "The file \"%s\" does not exist.\n", qPrintable(shown));
  ShowMsgVUD(100, shown);
}

int AskQuestionVUD(int number, const QString& arg1, const QString& arg2, const QString& arg3,
                   const QString& arg4, bool withCancel) {
  if (number <= 0) return mrNo;
  return MsgSink().ShowConfirmMsg(GetQuestionVUD(number, arg1, arg2, arg3, arg4), true, false,
                                  withCancel, false);
}

void ShowWarningVUD(int number, const QString& arg1, const QString& arg2, const QString& arg3) {
  if (number <= 0) return;
  MsgSink().ShowAtentMsg(GetWarningVUD(number, arg1, arg2, arg3), true, true);
}

bool ShowStreetTypeNotice(const QString& types) {
  bool checked = false;
  const int r = MsgSink().ShowNoticeCont(false, true, GetAttentionVUD(905, types), LangLine(9309, "&Understood"),
                                         LangLine(9310, "Show it &next time too"), checked);
  return checked && (r == mrYes || r == mrOk);
}

void ShowInfoVUD(int number) {
  if (number <= 0) return;
  MsgSink().ShowInfoMsg(GetInfoVUD(number), true, false, false);
}

void ShowMsgByKind(uint8_t kind, const QString& text) {
  switch (kind) {
    case 0: MsgSink().ShowAtentMsg(text, true, true); break;
    case 1: MsgSink().ShowErrMsg(text, true, false, false); break;
    case 2: MsgSink().ShowInfoMsg(text, true, false, false); break;
    case 3: MsgSink().ShowConfirmNote(text, true, false); break;
    case 4:
      if (text.contains(QStringLiteral("Eroare acceptat\u0103:")))
        MsgSink().ShowErrMsg(text, true, false, false);
      break;
    default: break;
  }
}

void ShowSignErrMsg(int code, const QString& text, const QString& name) {
  if (code == 0)
    ShowMsgVUD(0, text);
  else if (code > 0)
    ShowMsgVUD(code + 3034, text, name);
  else if (code == -1)
    ShowMsgVUD(3045);
}

void ShowSignerErrMsg(int code, const QString& text, const QString& name) {
  ShowSignErrMsg(code > 0 || code == -1 ? code : 0, text, name);
}

bool IsMaroonWarningVUD(int number) {
  const TMsgRow* row = MsgVudFind(kFamWarning, number);
  return row && row->maroon;
}

int ConfirmWriteDocFile(bool askOverwrite, bool forAll, const QString& fileName, bool topMost) {
  if (askOverwrite && IsFilePresent(fileName)) return AskOverwriteFile(fileName, forAll, topMost);
  return CheckFileWritable(fileName, 1, topMost) ? mrYes : mrNo;
}

TClipFormat GetClipFormatOfType(TClipMemType kind) {
  static const TClipFormat formats[] = {
      TClipFormat(), RegisterClipboardFormat(QStringLiteral("Memory Stream GridCM x64")),
      RegisterClipboardFormat(QStringLiteral("Memory Stream GridSC x64")),
      RegisterClipboardFormat(QStringLiteral("Memory Stream GridUAT x64")),
      RegisterClipboardFormat(QStringLiteral("Memory Stream GridLIM x64"))};
  return kind <= cmtLim ? formats[kind] : TClipFormat();
}

TClipMemType GetClipMemType() {
  for (TClipMemType k : {cmtCM, cmtSC, cmtUAT, cmtLim})
    if (ClipboardHasFormat(GetClipFormatOfType(k))) return k;
  return cmtNone;
}

}  // namespace plovit::cadastre

namespace plovit::cadastre {

QString PdfBatchErrorText(int nrError, const QString& msg1, const QString& msg2) {
  switch (nrError) {
    case 1: return cadastre::GetMsgVUD(246);
    case 2: return cadastre::GetMsgVUD(2460, msg1, msg2);
    case 3: return cadastre::GetMsgVUD(300, msg1, QStringLiteral("La conversia fişierelor din formatul RTF în PDF."));
    case 4: {
      const QFileInfo fi(msg1);
      return FillDots(TxtErrSaveFile, {fi.fileName(), fi.absolutePath()});
    }
    case 5: return cadastre::GetMsgVUD(2461, msg1, msg2);
    case 6: return cadastre::GetMsgVUD(2462, msg1, msg2);
    case 7: return cadastre::GetMsgVUD(2463, msg1);
    default: return {};
  }
}

}  // namespace plovit::cadastre
