# The parcel table's reading beside ours: the UTF-16 exchange file through
# codecs and csv (";", one pair of surrounding quotes removed), the areas
# rounded to the shown decimals and summed. Prints the best time of the
# rounds, then the row count and the total.
import codecs, csv, sys, time

def strip(s):
    s = s.strip()
    return s[1:-1] if len(s) >= 2 and s[0] == '"' and s[-1] == '"' else s

def run(path, decimals):
    rows, total = 0, 0.0
    with codecs.open(path, 'r', 'utf-16') as f:
        for fields in csv.reader(f, delimiter=';', quoting=csv.QUOTE_NONE):
            if not fields:
                continue
            nr, area, owner = strip(fields[0]), fields[1].strip(), strip(fields[2])
            handle = fields[3].strip()
            try:
                int(handle, 16)
            except ValueError:
                pass
            try:
                total += float('%.*f' % (decimals, float(area.replace(',', '.'))))
            except ValueError:
                pass
            rows += 1
    return rows, total

path, decimals, rounds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
times = []
for _ in range(rounds):
    t0 = time.perf_counter()
    result = run(path, decimals)
    times.append(time.perf_counter() - t0)
print(' '.join('%.6f' % t for t in times))
print('%d %.6f' % result)
