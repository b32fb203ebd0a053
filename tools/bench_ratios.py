#!/usr/bin/env python3
"""Big numbers against GMP: runs bench_biginteger builds pinned to cores, one after another, and
prints each cell's ratio of our median time to GMP's median time in the same run.

    tools/bench_ratios.py BENCH[,BENCH...] CORE[,CORE...] [REPETITIONS] [FILTER]

Several binaries (say a build before and after a change) run back to back on each core, so their
ratios share the machine's state; absolute times on a shared machine drift, ratios much less.
Times are CPU times of the benchmark thread: on a machine with more runnable processes than cores,
wall time also counts the stretches in which the pinned process waits for its core.
"""
import collections
import json
import subprocess
import sys


def medians(binary, core, repetitions, pattern):
    out = subprocess.run(['taskset', '-c', core, binary, '--benchmark_filter=' + pattern,
                          '--benchmark_repetitions=' + repetitions, '--benchmark_min_time=0.05',
                          '--benchmark_report_aggregates_only=true', '--benchmark_format=json'],
                         capture_output=True, text=True, check=True).stdout
    return {b['run_name']: b['cpu_time'] for b in json.loads(out)['benchmarks']
            if b.get('aggregate_name') == 'median'}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    binaries = sys.argv[1].split(',')
    cores = sys.argv[2].split(',')
    repetitions = sys.argv[3] if len(sys.argv) > 3 else '5'
    pattern = sys.argv[4] if len(sys.argv) > 4 else 'Tidewick|GMP'
    runs = collections.OrderedDict()
    for core in cores:
        for binary in binaries:
            runs[(core, binary)] = medians(binary, core, repetitions, pattern)
    print('cell'.ljust(18) + ''.join(f'core {c}: {b.split("/")[-1]}'[:26].rjust(28) for c, b in runs))
    cells = collections.OrderedDict()
    for key, times in runs.items():
        for name, t in times.items():
            op, library, digits = name.split('/')
            if library == 'Tidewick':
                cells.setdefault((op, digits), {})[key] = (t, times[f'{op}/GMP/{digits}'])
    for (op, digits), values in cells.items():
        line = f'{op}/{digits}'.ljust(18)
        for key in runs:
            ours, gmp = values[key]
            line += f'{ours / gmp:.2f} ({ours:6.1f} / {gmp:6.1f} ns)'.rjust(28)
        print(line)


if __name__ == '__main__':
    main()
