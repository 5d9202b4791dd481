// The reading of a land-title extract with libmdb, which the helper program
// plovit-mdbread runs in a process of its own (libmdb is not hardened against
// damaged files). The extract is opened read-only and never locked.
#pragma once

#include <QString>

namespace plovit::cadastre {

// Reads the seven tables of the extract into a SQLite file (the tables of
// DdaptCreateStatements, the shadow columns filled): long and integer as
// INTEGER, double, single and currency as REAL, text and memo as TEXT (UTF-8),
// Yes/No as 0/1, dates as the day number counted from 30 December 1899; a NULL,
// an empty text and an empty date stay NULL. A column the extract lacks is
// NULL; a missing table, an unreadable file or a damaged page is an error.
// The parcels are read while a second thread reads the other tables into the
// file sqlitePath + "-rest", taken over and removed at the end; a process
// bound to one processor reads them all in turn into sqlitePath.
bool MdbExtractToSqlite(const QString& mdbPath, const QString& sqlitePath, QString* error);

// Reads one table of any Access database (its name compared without regard
// to case) into a SQLite file as a table of the same name: every column TEXT
// (numbers as their text, dates as dd.mm.yyyy), rows in stored order; a NULL
// stays NULL. A missing table is an error.
bool MdbTableToSqlite(const QString& mdbPath, const QString& tableName, const QString& sqlitePath,
                      QString* error);

}  // namespace plovit::cadastre
