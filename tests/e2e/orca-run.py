# Runs the screen reader (/usr/bin/orca, arguments as given) for one test
# run. Two things of its launcher do not suit runs side by side, each on its
# own session bus: it takes the process name "orca" and refuses to start
# (or, told to replace, kills) while another process of that name runs as
# the same user; both are left out. And its debug file, where the test reads
# what it says, is opened with block buffering, so a line it has said could
# wait there until kilobytes more follow: it is written line by line.
import builtins
import sys

ORCA = '/usr/bin/orca'
target = sys.argv[sys.argv.index('--debug-file') + 1]
plain_open = builtins.open


def line_buffered_open(file, mode='r', *args, **kwargs):
    if file == target and 'w' in mode and not args and 'buffering' not in kwargs:
        return plain_open(file, mode, buffering=1, **kwargs)
    return plain_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv[0] = ORCA
launcher = {'__name__': 'orca_launcher', '__file__': ORCA}
with plain_open(ORCA, encoding='utf-8') as source:
    exec(compile(source.read(), ORCA, 'exec'), launcher)
launcher['setProcessName'] = lambda name: False
launcher['otherOrcas'] = lambda: []
sys.exit(launcher['main']())
