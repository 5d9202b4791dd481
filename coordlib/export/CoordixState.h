// The library's global state behind the exports: the two model slots, the
// entity list, the temporary KML files, the message file and the texts handed
// out. One caller at a time (the exports are not reentrant).
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "CalcModel.h"
#include "FisKmlGE.h"
#include "coordix.h"

namespace coordix::lib {

struct TLibState {
  std::unique_ptr<TCalcModel> TrPntModel;
  std::unique_ptr<TCalcModel> TrGEModel;
  std::unique_ptr<TGEEntityList> GEEntityList;
  std::unique_ptr<QStringList> GETempFileList;
  QString ErrMsgFileName;
  // The message file's lines, read at the first message after the name was
  // set (ErrMsgRead false until then).
  QStringList ErrMsgLines;
  // Each line in the form a message with arguments takes ("\\n" as CR),
  // with the places of its first two "..." (-1 for none), made as the file
  // is read.
  struct TMsgForm {
    std::u16string text;
    std::ptrdiff_t first = -1, second = -1;
  };
  std::vector<TMsgForm> ErrMsgForms;
  bool ErrMsgRead = false;
  std::mutex ErrMsgLock;
  std::u16string ErrMsgFileNameText;  // what GetErrMsgFileName hands out
  std::deque<std::u16string> TextPool;  // the texts PutText handed out
  std::u16string PointText[2];          // a point's name and code handed out
  std::u16string CalcErrText;           // a calculation's failure handed out
};
// The small helpers below are called once or twice a point: they are inline.
[[gnu::always_inline]] inline TLibState& State() {
  static TLibState s;
  return s;
}
inline constexpr char16_t kCxEmpty[1] = {0};

// Texts out: each stays valid until the next export that hands out texts;
// a calculation's failure text until the next failed calculation.
[[gnu::always_inline]] inline void NewCall() {
  // Most calls hand out no pooled text: an empty pool is left as it is.
  if (!State().TextPool.empty()) State().TextPool.clear();
}
void PutText(const QString& text, const char16_t** out, int32_t* len);
// An empty text out.
[[gnu::always_inline]] inline void PutNoText(const char16_t** out, int32_t* len) {
  if (out) *out = kCxEmpty;
  if (len) *len = 0;
}
QString InText(const char16_t* text);
// The same without a QString between: an input text as a view of the
// caller's units (empty for null), and a point's name or code handed out
// from a buffer of its own (State().PointText[0] or [1]) that keeps its room
// from call to call, copied in one pass. Both count up to the first zero
// unit, as PutText does.
[[gnu::always_inline]] inline std::u16string_view InView(const char16_t* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}
[[gnu::always_inline]] inline void PutPointText(std::u16string& b, std::u16string_view text, const char16_t** out, int32_t* len) {
  const std::size_t m = text.size();
  if (b.size() < m) b.resize(m);
  const char16_t* s = text.data();
  char16_t* d = b.data();
  std::size_t n = 0;
  for (; n < m && s[n]; ++n) d[n] = s[n];
  if (n == 0) return PutNoText(out, len);
  b.resize(n);
  if (out) *out = b.c_str();
  if (len) *len = int32_t(n);
}

// The error triple of one export.
struct ErrTriple {
  uint32_t* code;
  const char16_t** text;
  int32_t* len;
  void Reset();
  // Looks message n up (arguments as the message file takes them) and sets
  // the triple; returns the text that was set.
  QString Set(int n, const QString& arg1 = QString(), const QString& arg2 = QString());
  void SetText(const QString& t);
};

// The message of number n (line n - 99 of the message file), with the two
// arguments put in; empty when there is no such line.
QString MsgFileLookup(int n, const QString& arg1, const QString& arg2);
// Once-only messages: whether message n was already shown to this user, and
// the mark that it has been. The marks live in the user's own settings
// folder, never in the installation.
bool MsgAlreadyShown(int n);
void MarkMsgShown(int n);
QString ShownMarksFile();

// Today as a decimal year.
double TodayDecimalYear();

// The record forms of texts.
template <std::size_t N>
void ToChars(char16_t (&dst)[N], const QString& s) {
  const std::size_t n = std::min<std::size_t>(N, std::size_t(s.size()));
  for (std::size_t i = 0; i < n; ++i) dst[i] = char16_t(s[qsizetype(i)].unicode());
  if (n < N) dst[n] = 0;
}
template <std::size_t N>
QString FromChars(const char16_t (&src)[N]) {
  std::size_t n = 0;
  while (n < N && src[n]) ++n;
  return QString::fromUtf16(src, qsizetype(n));
}
inline int32_t B32(bool v) { return v ? -1 : 0; }

void FillDescription(const TElemModel& m, TModelDescription* d);

// Builds a calculator for a slot (the common part of the two Init exports).
// Returns the model, or null with the triple set.
std::unique_ptr<TCalcModel> InitModelSlot(const QString& ModelFileName, const QString& GridFilesPath,
                                          int ModelIndex, uint8_t PlainUnits, bool UseReversed,
                                          ErrTriple& err, bool& fileMissing);
// The calculator's failure as the exports report it (opName: the caller's
// operation name, up to its first zero unit), written into a buffer of its
// own that keeps its room from failure to failure.
void ReportCalcError(const TCalcModel& m, const char16_t* opName, ErrTriple& err);
void ApplyCooFormat(const TCooFormatRec* f);
// Latitude (lat) or longitude as the formatted-output exports write it.
QString FormatGeo(double v, bool lat, const TCooFormatRec* f);

}  // namespace coordix::lib

// Runs an export's body; nothing thrown leaves the library.
#define CX_GUARD(fallback, ...)                                                   \
  try {                                                                           \
    __VA_ARGS__                                                                   \
  } catch (...) {                                                                 \
    return fallback;                                                              \
  }
