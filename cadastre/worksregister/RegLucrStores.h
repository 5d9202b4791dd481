// The stores of the works register by kind (RegLucr.h), for RegLucr.cpp and
// the tests.
#pragma once

#include <memory>

#include "RegLucr.h"

namespace plovit::cadastre::reglucr {

// How long an operation waits for another editor's lock on a register before
// it gives up (tries of kLockStepMs).
inline constexpr int kLockTries = 400;
inline constexpr int kLockStepMs = 25;

// The store of a writable kind (SQLite, CSV, xlsx); null for the others. The
// new files of killed saves in the register's folder are removed first.
std::unique_ptr<TStore> MakeStore(int kind, const QString& fileName, const TRegLucrCols& cols,
                                  const QString& table, QChar sep);

// The bytes of a new register with its header and start row; false with err.
// With rows, those rows (by position) in place of the start row.
bool NewSqliteRegister(const QString& path, const QString& startNr, const TRegLucrCols& cols,
                       const QString& table, QString& err, const QList<QStringList>* rows = nullptr);
bool NewXlsxRegister(const QString& path, const QString& startNr, const TRegLucrCols& cols,
                     const QString& table, QString& err);
QByteArray NewCsvRegister(const QString& startNr, const TRegLucrCols& cols, QChar sep);

// CSV lines: quote-aware fields with a trailing empty field kept.
QStringList SplitRegLucrCsvLine(const QString& line, QChar sep);

// An exclusive flock on the file itself, taken on the file that stands under
// the name at the moment (a writer that renamed a new file over it is
// followed); waits kLockTries steps. -1 with err when it cannot.
int LockRegisterFile(const QString& fileName, QString& err);
void UnlockRegisterFile(int fd);

}  // namespace plovit::cadastre::reglucr
