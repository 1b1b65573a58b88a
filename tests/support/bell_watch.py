#!/usr/bin/env python3
"""Appends one line to a file for every bell rung on an X display.

Wine sounds MessageBeep as an X bell; the X keyboard extension reports each
bell to any client that asks, so a test can count the beeps of a program it
cannot look into. Usage: bell_watch.py <file>   (display from $DISPLAY)
"""
import ctypes
import ctypes.util
import sys

XKB_USE_CORE_KBD = 0x0100
XKB_BELL_NOTIFY = 8
XKB_BELL_NOTIFY_MASK = 1 << 8


class XkbAnyEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("time", ctypes.c_ulong),
        ("xkb_type", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("any", XkbAnyEvent), ("pad", ctypes.c_long * 24)]


def main():
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
    x11.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("bell_watch: cannot open the display")
    opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    major, minor = ctypes.c_int(1), ctypes.c_int(0)
    if not x11.XkbQueryExtension(display, ctypes.byref(opcode), ctypes.byref(event_base),
                                 ctypes.byref(error_base), ctypes.byref(major),
                                 ctypes.byref(minor)):
        sys.exit("bell_watch: the display has no keyboard extension")
    x11.XkbSelectEvents(display, XKB_USE_CORE_KBD, XKB_BELL_NOTIFY_MASK, XKB_BELL_NOTIFY_MASK)
    x11.XFlush(display)
    with open(sys.argv[1], "a", buffering=1) as out:
        out.write("watching\n")
        event = XEvent()
        while True:
            x11.XNextEvent(display, ctypes.byref(event))
            if event.any.type == event_base.value and event.any.xkb_type == XKB_BELL_NOTIFY:
                out.write("bell\n")


if __name__ == "__main__":
    main()
