"""What a screen reader sees of a program: the program started in the session, its tree read
through AT-SPI (pyatspi), its events recorded as they come. Run with Debian's /usr/bin/python3
inside session.sh."""

import os
import subprocess
import time

import pyatspi
from gi.repository import GLib

EVENTS = [
    "window:create", "window:activate", "window:deactivate", "window:destroy",
    "object:state-changed", "object:text-changed", "object:text-caret-moved",
    "object:property-change:accessible-name", "object:selection-changed",
    "object:children-changed",
]


class Event:
    def __init__(self, event):
        self.type = str(event.type)
        self.detail1 = event.detail1
        self.any_data = event.any_data if isinstance(event.any_data, (str, int)) else None
        try:
            self.pid = event.host_application.get_process_id()
        except Exception:
            self.pid = None
        source = event.source
        try:
            self.role = source.getRoleName()
            self.name = source.name
        except Exception:  # the object went away meanwhile
            self.role = self.name = None

    def __repr__(self):
        return f"{self.type}({self.detail1}, {self.any_data!r}) on {self.role} {self.name!r}"


class Reader:
    """Starts `command` with its events heard from the first, and reads its application."""

    def __init__(self, command, cwd=None, env=None):
        self.events = []
        self.pid = None
        self._listener = self._record
        pyatspi.Registry.registerEventListener(self._listener, *EVENTS)
        self.process = subprocess.Popen(command, cwd=cwd, env=env)
        self.pid = self.process.pid
        self.app = self.wait_for(self._application, "the program on the accessibility bus")

    def _record(self, event):
        event = Event(event)
        if event.pid == self.pid:  # not those of an earlier program still on the bus
            self.events.append(event)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._listener, *EVENTS)
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(2)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)

    def pump(self, seconds=0.05):
        """Serves the bus for a while: events arrive through GLib's default context."""
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while True:
            while context.pending():
                context.iteration(False)
            if time.monotonic() >= end:
                return
            time.sleep(0.01)

    def wait_for(self, condition, what, timeout=10):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.pump()
            try:
                value = condition()
            except Exception:  # objects come and go while a window opens
                value = None
            if value:
                return value
        raise AssertionError(f"timed out waiting for {what}; events: {self.events[-30:]}")

    def _application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.pid and app.childCount > 0:
                return app
        return None

    def windows(self):
        return [self.app.getChildAtIndex(i) for i in range(self.app.childCount)]

    def window(self, name, role=None):
        """The window of that name once it is on the screen and active."""
        def found():
            for window in self.windows():
                if window.name == name and (role is None or window.getRoleName() == role) and \
                        window.getState().contains(pyatspi.STATE_ACTIVE):
                    return window
            return None
        return self.wait_for(found, f"an active window named {name!r}")

    def events_of(self, kind, since=0):
        return [event for event in self.events[since:] if event.type.startswith(kind)]

    def wait_for_event(self, kind, since=0, role=None, name=None, what=None):
        def found():
            for event in self.events_of(kind, since):
                if (role is None or event.role == role) and (name is None or event.name == name):
                    return event
            return None
        return self.wait_for(found, what or f"{kind} on {role} {name!r}")


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def states(accessible):
    return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}


def outline(accessible):
    """(role, name) of each child, in order."""
    return [(child.getRoleName(), child.name) for child in children(accessible)]


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def relation_targets(accessible, relation):
    for each in accessible.getRelationSet():
        if each.getRelationType() == relation:
            return [each.getTarget(i) for i in range(each.getNTargets())]
    return []


def find(accessible, role, name=None):
    for child in children(accessible):
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
    raise AssertionError(f"no {role} {name!r} in {outline(accessible)}")


def press(accessible):
    """Uses the control's one action, as a screen reader's command does."""
    action = accessible.queryAction()
    assert action.nActions == 1, f"{accessible.name!r} has {action.nActions} actions"
    assert action.doAction(0)


def key(*keys):
    """Keys on the session's keyboard, as the user presses them."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True, env=os.environ)
