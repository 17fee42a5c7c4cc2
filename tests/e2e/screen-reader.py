"""Reads the program's accessibility tree (AT-SPI) as a screen reader does.

  screen-reader.py tree WANT  prints the web document's tree as JSON once it
                              shows the state WANT tells ({"marker": a text
                              some object says, "dialog": the open dialog's
                              name or null; "scope": "window" reads the whole
                              window instead of the document})
  screen-reader.py focus         prints one JSON line per focus change

Runs with the system Python (its `gi` Atspi bindings) on the bus given by
DBUS_SESSION_BUS_ADDRESS and DISPLAY; reads only the program whose processes
are in the process group AUL_PROGRAM_GROUP, when set.
"""
import json
import os
import sys
import time

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

TREE_DEADLINE_S = 60
LINES_GRACE_S = 20
# Texts longer than this are cut: enough to find an instruction in.
TEXT_LIMIT = 5000
OBJECT_REPLACEMENT = '\ufffc'


def node_of(obj):
    states = obj.get_state_set()
    node = {
        'role': obj.get_role_name(),
        'name': obj.get_name() or '',
        'showing': states.contains(Atspi.StateType.SHOWING),
        'focused': states.contains(Atspi.StateType.FOCUSED),
    }
    attributes = obj.get_attributes() or {}
    if 'level' in attributes:
        node['level'] = int(attributes['level'])
    if attributes.get('xml-roles'):
        node['xmlRoles'] = attributes['xml-roles']
    if 'Text' in obj.get_interfaces():
        text = Atspi.Text.get_text(obj, 0, TEXT_LIMIT) or ''
        text = text.replace(OBJECT_REPLACEMENT, ' ').strip()
        if text:
            node['text'] = text
    return node


def address(obj):
    return (obj.app.bus_name if obj.app else '', obj.path)


def addresses(obj, depth=0, met=None):
    """The address of each object of obj's tree, in the order tree_of reads them."""
    met = [] if met is None else met
    met.append(address(obj))
    if depth < 80:
        for i in range(obj.get_child_count()):
            child = obj.get_child_at_index(i)
            if child is not None:
                addresses(child, depth + 1, met)
    return met


def tree_of(obj, depth=0, met=None):
    """obj's tree; `met`, when given, receives each object's address in the order read."""
    node = node_of(obj)
    if met is not None:
        met.append(address(obj))
    if depth < 80:
        children = []
        for i in range(obj.get_child_count()):
            child = obj.get_child_at_index(i)
            if child is not None:
                children.append(tree_of(child, depth + 1, met))
        if children:
            node['children'] = children
    return node


def find(obj, match, depth=0):
    if match(obj):
        return obj
    if depth > 12:
        return None
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        found = child is not None and find(child, match, depth + 1)
        if found:
            return found
    return None


def ours(obj):
    """Whether obj belongs to the program under test: with AUL_PROGRAM_GROUP
    set, only a process of that group counts, so another program of the same
    name that reaches the bus is never read in its place."""
    group = os.environ.get('AUL_PROGRAM_GROUP')
    if not group:
        return True
    try:
        return os.getpgid(obj.get_process_id()) == int(group)
    except (ProcessLookupError, gi.repository.GLib.Error):
        return False


def applications():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None:
            yield app


def program():
    return next((app for app in applications() if app.get_name() == 'aulavera' and ours(app)), None)


def on_bus():
    """The applications on the bus, for a failure message."""
    found = []
    for app in applications():
        try:
            pid = app.get_process_id()
            found.append(f'{app.get_name()} (pid {pid}, group {os.getpgid(pid)})')
        except (ProcessLookupError, gi.repository.GLib.Error) as e:
            found.append(f'{app.get_name()} ({e})')
    return ', '.join(found) or 'none'


def document():
    app = program()
    return app and find(app, lambda o: o.get_role() == Atspi.Role.DOCUMENT_WEB)


def squash(text):
    return ' '.join(text.replace(OBJECT_REPLACEMENT, ' ').split())


def showing(node):
    if not node['showing']:
        return
    yield node
    for child in node.get('children', []):
        yield from showing(child)


def everything(node):
    yield node
    for child in node.get('children', []):
        yield from everything(child)


def says_all(tree, lines):
    said = squash(' '.join(o['name'] + ' ' + o.get('text', '') for o in everything(tree))).lower()
    return all(squash(line).lower() in said for line in lines)


def shows(tree, want):
    # The application object of a whole window never counts as showing; its windows do.
    roots = tree.get('children', []) if tree['role'] == 'application' else [tree]
    objects = [o for root in roots for o in showing(root)]
    marker = squash(want['marker'])
    if not any(marker in squash(o['name']) or marker in squash(o.get('text', '')) for o in objects):
        return False
    dialogs = [squash(o['name']) for o in objects if o['role'] in ('dialog', 'alert')]
    if want['dialog'] is None:
        return not dialogs
    return any(squash(want['dialog']) in name for name in dialogs)


def read_tree(want):
    """
    The tree once it shows the new state: the page builds it a moment after
    the DOM. Once it does, it has LINES_GRACE_S more to say every line the
    page shows; then it is taken as it is, and what it leaves out is a finding.

    A tree is read one object at a time, each child by its index, while the
    page may still change: an element put ahead of the screen while it is
    read (the fields' names holder once was, on a page's first field) moves
    the screen one index on under the walk, which then meets it twice. So a
    read counts only when it met no object twice, and the same objects in the
    same order as the tree holds right after it: the tree held still while it
    was read.
    """
    deadline = time.monotonic() + TREE_DEADLINE_S
    grace = None
    last = None
    root = program if want.get('scope') == 'window' else document
    while True:
        try:
            doc = root()
            if doc is not None:
                met = []
                last = tree_of(doc, met=met)
                still = len(set(met)) == len(met) and met == addresses(doc)
                if still and shows(last, want):
                    if says_all(last, want.get('lines', [])):
                        return last
                    grace = grace or time.monotonic() + LINES_GRACE_S
                    if time.monotonic() > grace:
                        return last
        except gi.repository.GLib.Error:
            pass  # An object went away while we read: read again.
        if time.monotonic() > deadline:
            raise SystemExit(f'the tree does not show {want}, held still, after {TREE_DEADLINE_S} s; applications on the bus: {on_bus()}; '
                             f'last read: {json.dumps(last)[:2000]}')
        time.sleep(0.1)


def follow_focus():
    def on_focus(event):
        if event.detail1 != 1:
            return
        obj = event.source
        if not ours(obj):
            return
        print(json.dumps({'role': obj.get_role_name(), 'name': obj.get_name() or ''}), flush=True)

    listener = Atspi.EventListener.new(on_focus)
    listener.register('object:state-changed:focused')
    print(json.dumps({'ready': True}), flush=True)
    Atspi.event_main()


def main():
    Atspi.init()
    if sys.argv[1] == 'tree':
        print(json.dumps(read_tree(json.loads(sys.argv[2])), ensure_ascii=False))
    elif sys.argv[1] == 'focus':
        follow_focus()
    else:
        raise SystemExit(f'unknown command {sys.argv[1]}')


if __name__ == '__main__':
    main()
