#!/usr/bin/env python3
"""Romanian words for 0 to 1000, one per line, as "n<TAB>masculine<TAB>feminine".

Written from the grammar of cardinal numbers (units, "-sprezece" teens, tens
with "si" and the units, hundreds "o sută"/"... sute", "o mie"), independently of
the program's tables.
"""
U = "zero unu doi trei patru cinci şase şapte opt nouă".split()
TEENS = {10: "zece", 11: "unsprezece", 12: "doisprezece", 13: "treisprezece", 14: "patrusprezece",
         15: "cincisprezece", 16: "şaisprezece", 17: "şaptesprezece", 18: "optsprezece",
         19: "nouăsprezece"}
TENS = {2: "douăzeci", 3: "treizeci", 4: "patruzeci", 5: "cincizeci", 6: "şaizeci", 7: "şaptezeci",
        8: "optzeci", 9: "nouăzeci"}


def small(n, masc):
    return U[n] if n < 10 else TEENS[n]


def below100(n, masc):
    if n < 20:
        return small(n, masc)
    w = TENS[n // 10]
    return w + (" si " + small(n % 10, masc) if n % 10 else "")


def words(n, masc):
    if n == 2 and not masc:  # only the number 2 itself takes the feminine form
        return "două"
    if n == 1000:
        return "o mie"
    if n >= 100:
        h = n // 100
        head = "o sută" if h == 1 else ("două" if h == 2 else U[h]) + " sute"
        return head + (" " + below100(n % 100, masc) if n % 100 else "")
    return below100(n, masc)


for n in range(1001):
    print("%d\t%s\t%s" % (n, words(n, True), words(n, False)))
