// String-list helpers (module UtilLstStr): natural-order and length
// comparison, searches for items that match a word or words (the match tests
// of FctStr), safe access by index, conversions between lists and arrays,
// joining with a last separator or with runs of numbers shortened, and the
// removal of duplicates and empty items. A missing list (nullptr) makes a
// routine do nothing and return its "not found" value.
#pragma once

#include <QString>

#include "FctStr.h"
#include "StrList.h"

namespace plovit {

// Natural order: digit runs compared by value, letters without regard to case.
int CompareLogical(const QString& a, const QString& b);
int CompareItemsLogical(const TStringList* list, int index1, int index2);
int CompareByLength(const TStringList* list, int index1, int index2);
int CompareByObjectInt(const TStringList* list, int index1, int index2);

int ListIndexOfMatch(const TStringList* list, const QString& word, bool strict);
int IndexOfLineMatchingPrefix(const TStringList* list, const QString& prefix, const QString& word,
                              bool strict);
int IndexOfLineWithAllWords(const TStringList* list, const TStringsArray& words, bool ignoreCase,
                            bool ignoreDiacritics, bool separators);
void ListMatchIndexes(const TStringList* list, const QString& word, bool strict,
                      TIntegerArray& indexes);
void IndexesOfLinesMatchingPrefix(const TStringList* list, const QString& prefix,
                                  const QString& word, bool strict, TIntegerArray& indexes);
void IndexesOfLinesWithAllWords(const TStringList* list, const TStringsArray& words,
                                bool ignoreCase, bool ignoreDiacritics, bool separators,
                                TIntegerArray& indexes);
int ListIndexOfAnyField(const TStringList* list, const QString& text, QChar sep);
bool ListHasAnyField(const TStringList* list, const QString& text, QChar sep);

QString ListGetStr(const TStringList* list, int index);
void ListSetObject(TStringList* list, int index, intptr_t obj);
void ListToStrArray(const TStringList* list, TStringsArray& arr);
void StrArrayToList(const TStringsArray& arr, TStringList* list, bool allowDuplicates,
                    bool allowEmpty);
void ListAddList(const TStringList* source, TStringList* target, bool allowDuplicates,
                 bool allowEmpty);
void ListAddStr(const QString& text, TStringList* list, bool allowDuplicates, bool allowEmpty);
void ListSetCount(TStringList* list, int count);
void ListReverse(TStringList* list);

QString ListJoinText(const QString& sep, const QString& lastSep, const TStringList* list);
// Runs of three or more consecutive numbers become "first<sep>last".
void ListJoinNumberRuns(TStringList* list, const QString& sep);

bool ListFindDuplicate(const TStringList* list, int& index1, int& index2);
void ListDelDuplicates(TStringList* list);
void ListDelEmpty(TStringList* list);
void ListDelTrailingEmpty(TStringList* list);
bool SameLists(const TStringList* a, const TStringList* b);
bool SameLines(const QString& a, const QString& b);

}  // namespace plovit
