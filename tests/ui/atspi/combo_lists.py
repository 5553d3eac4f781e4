#!/usr/bin/python3
"""Reads the control form's drop-down lists through AT-SPI, as a screen reader
does: each list is labelled by its label (the labelled-by relation) and lists
its items. Run in a D-Bus session on an X display; FormWindow is the window."""

import os
import subprocess
import sys
import time

import pyatspi

SKIP = 77
DEADLINE = 30.0


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def expected_lists(form):
    lists = []
    for line in iter(form.stdout.readline, ""):
        line = line.rstrip("\n")
        if line == "shown":
            return lists
        fields = line.split("\t")
        lists.append((fields[0], fields[1:]))
    fail("the window ended before it was shown")


def find_application(name):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    fail("no application %r on the accessibility bus" % name)


def combo_boxes(node, found):
    if node is None:
        return found
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        found.append(node)
    for child in node:
        combo_boxes(child, found)
    return found


def label_of(box):
    for relation in box.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return None


def items_of(box):
    items = []
    for child in box:
        if child.getRole() == pyatspi.ROLE_LIST_ITEM:
            items.append(child.name)
        for item in child:
            if item.getRole() == pyatspi.ROLE_LIST_ITEM:
                items.append(item.name)
    return items


def main():
    window = sys.argv[1]
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # In a sanitized build: libxkbcommon-x11 reads past a reply of libxcb
    # with strndup when the X connection starts; that is theirs, not ours.
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] += ":intercept_strndup=0"
    form = subprocess.Popen([window], stdout=subprocess.PIPE, text=True, env=env)
    try:
        expected = expected_lists(form)
        if not expected:
            fail("the form has no drop-down lists")
        app = find_application(os.path.basename(window))
        end = time.monotonic() + DEADLINE
        seen = {}
        while time.monotonic() < end:
            seen = {label_of(box): items_of(box) for box in combo_boxes(app, [])}
            if all(seen.get(label) == items for label, items in expected):
                break
            time.sleep(0.2)
        for label, items in expected:
            if not label:
                fail("a list has no label naming it")
            if label not in seen:
                fail("no list labelled %r; the lists are labelled %r" % (label, list(seen)))
            if seen[label] != items:
                fail("list %r shows %r, not %r" % (label, seen[label], items))
        print("ok: " + ", ".join("%s (%d items)" % (label, len(items)) for label, items in expected))
    finally:
        form.terminate()
        form.wait()


if __name__ == "__main__":
    try:
        import gi  # noqa: F401
    except ImportError:
        sys.exit(SKIP)
    main()
