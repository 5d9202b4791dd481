#include "ModelSettings.h"

#include "FctMat.h"
#include "FctStr.h"
#include "VudGlobals.h"

#include <cmath>
#include <mutex>
#include <random>

namespace plovit::cadastre {

bool UseThousSep = false;
bool FixDecCoo = true;
bool InvCoo = false;
int32_t NrZecCoo = 3;
QChar ChCsvRap = u';';
QString DenAxaX = QStringLiteral("X");
QString DenAxaY = QStringLiteral("Y");
QString UMLung = QStringLiteral("m");
int32_t NrCrtIU = 1;
int32_t CsvDataVersion = kCsvVersionCurrent;

void ResetModelSettings() {
  UseThousSep = false;
  FixDecCoo = true;
  InvCoo = false;
  NrZecCoo = 3;
  ChCsvRap = u';';
  DenAxaX = QStringLiteral("X");
  DenAxaY = QStringLiteral("Y");
  UMLung = QStringLiteral("m");
  NrCrtIU = 1;
  CsvDataVersion = kCsvVersionCurrent;
}

TCsvContext ProgramCsvContext() { return TCsvContext{CsvDataVersion, NrCrtIU}; }

QString SupToStr(double area) { return RealToStrFix(area, cadastre::NrZecSup); }
QString SupToStrNotZero(double area, bool emptyIfZero) {
  return emptyIfZero && std::fabs(area) < kAreaTol ? QString() : SupToStr(area);
}
QString StrSupToStr(const QString& area) { return SupToStr(StrToRealOr0(area)); }
QString RealToStrDec(double value, int decimals) { return RealToStrFix(value, decimals); }
QString RealToStrDecNotZero(double value, bool emptyIfZero, int decimals) {
  return emptyIfZero && std::fabs(value) < kAreaTol ? QString() : RealToStrDec(value, decimals);
}
QString RealToStrDec2(double value, bool emptyIfZero) {
  return emptyIfZero && std::fabs(value) < 1e-8 ? QString() : RealToStrFix(value, 2);
}
QString IntToStrNotZero(int32_t value, bool emptyIfZero) {
  return emptyIfZero && value == 0 ? QString() : QString::number(value);
}
QString IntToStrPositive(int32_t value) { return value > 0 ? QString::number(value) : QString(); }
QString AreaTextOrDash(const QString& area) {
  if (!area.isEmpty() && StrToRealOr0(area) > kAreaTol) return StrSupToStr(area) + UMSup;
  return QStringLiteral("-");
}
QString SupToStrUnit(double area) {
  return RealToStrFix(area / 10000.0, cadastre::NrZecSup + 4) + QStringLiteral(" ha");
}
QString StrSupToStrUnit(const QString& area) { return SupToStrUnit(StrToRealOr0(area)); }
double RoundDec(double value, int decimals) { return RoundToDec(value, decimals); }
double RoundSup(double area) { return RoundDec(area, cadastre::NrZecSup); }
int32_t GetNrZecCooRound() { return cadastre::RoundCoo ? NrZecCoo : 8; }

QString RealToStrNoZeros(double value, int decimals) {
  return FormatRealFixNoDot0(value, 0, decimals);
}

int32_t ParcelNumberFromName(const QString& name) {
  if (name == QLatin1String("TEREN")) return 0;
  QString rest = name;
  rest.remove(u'C');
  rest.remove(u'c');
  return StrToIntDefRange(rest, 1, 2147483647, 1);
}

namespace {
const char* const kModelKindWords[] = {"", "vechi", "nou", "CADGEN"};
const char* const kModelKindLetters[] = {"", "V", "N", "CG"};
int ModelKindIndex(uint8_t kind) { return kind <= 2 ? kind + 1 : 0; }
}  // namespace

QString ImobKindWord(uint8_t kind) { return QString::fromLatin1(kModelKindWords[ModelKindIndex(kind)]); }
QString ImobKindLetter(uint8_t kind) {
  return QString::fromLatin1(kModelKindLetters[ModelKindIndex(kind)]);
}
uint8_t ImobNumberKindFromWord(const QString& word, uint8_t def) {
  const QString w = UpperStr(word);
  if (w.isEmpty()) return kKindNone;
  for (int k = 0; k < 3; ++k)
    if (w == UpperStr(QString::fromLatin1(kModelKindWords[k + 1]))) return uint8_t(k);
  return def;
}
uint8_t ImobNumberKindFromLetter(const QString& letter, uint8_t def) {
  const QString w = UpperStr(letter);
  if (w.isEmpty()) return kKindNone;
  for (int k = 0; k < 3; ++k)
    if (w == QLatin1String(kModelKindLetters[k + 1])) return uint8_t(k);
  return def;
}

QString DestTerenLetter(int8_t dest) {
  switch (dest) {
    case 0: return QStringLiteral("E");
    case 1: return QStringLiteral("I");
    case 2: return QStringLiteral("M");
    default: return QString();
  }
}
QString DestTerenName(int8_t dest) {
  switch (dest) {
    case 0: return QStringLiteral("Extravilan");
    case 1: return QStringLiteral("Intravilan");
    case 2: return QStringLiteral("Mixt");
    default: return QString();
  }
}

int ModelRandom(int n) {
  if (n < 1) return 0;
  static std::mutex lock;
  static std::mt19937 gen{std::random_device{}()};
  std::lock_guard<std::mutex> hold(lock);
  return std::uniform_int_distribution<int>(0, n - 1)(gen);
}

}  // namespace plovit::cadastre
