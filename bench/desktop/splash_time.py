#!/usr/bin/env python3
"""Start-up of the game up to its first window being mapped, as the X server
reports it (MapNotify on the root window): prints the wall milliseconds and
the CPU milliseconds the game's process had used by then.
Usage: splash_time.py <program> (DISPLAY names the display; the working
directory is the data directory)."""
import ctypes
import glob
import select
import signal
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]


def cpu_ms(pid):
    """CPU time of every thread of the process, from the scheduler's own account."""
    total = 0
    for path in glob.glob("/proc/%d/task/*/schedstat" % pid):
        try:
            total += int(open(path).read().split()[0])
        except (OSError, ValueError):
            pass
    return total / 1e6


display = x11.XOpenDisplay(None)
if not display:
    sys.exit("splash_time.py: cannot open the display")
x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
x11.XSync(display, 0)
fd = x11.XConnectionNumber(display)
event = ctypes.create_string_buffer(192)

start = time.monotonic()
game = subprocess.Popen([program := sys.argv[1]], stderr=subprocess.DEVNULL)
result = "none"
while time.monotonic() - start < 10 and result == "none":
    if not x11.XPending(display):
        select.select([fd], [], [], 0.05)
        continue
    x11.XNextEvent(display, event)
    if ctypes.c_int.from_buffer(event).value == MAP_NOTIFY:
        wall = (time.monotonic() - start) * 1000
        result = "%.1f %.1f" % (wall, cpu_ms(game.pid))
game.send_signal(signal.SIGKILL)
game.wait()
print(result)
