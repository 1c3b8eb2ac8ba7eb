#!/usr/bin/python3
"""The panel as a screen reader meets it, end to end.

Run inside its own session bus (dbus-run-session). Starts a virtual X server, a window
manager, the accessibility bus, the simulated radio (logging every frame it receives) and
the real panel pointed at it; then walks the panel's accessible tree, sets a slide bar
through the bus, and presses keys while listening for the reader's events.

usage: panel_probe.py PANEL SIM
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# name: (role, value pattern). The values are those of a first start with the factory
# settings against the simulated radio.
EXPECTED = {
    "Receive frequency": ("spin button", r"^14,200\.000 kHz, digit 1 kHz$"),
    "Transmit frequency": ("spin button", r"^14,200\.000 kHz$"),
    "Mode": ("push button", r"^USB$"),
    "VFO": ("push button", r"^SIMPLEX$"),
    "Transverter": ("label", r"^off$"),
    "Receive meter": ("progress bar", r"^S\d(\+\d+ dB)?$"),
    "Forward power": ("progress bar", r"^forward \d+ W$"),
    "Reflected power": ("progress bar", r"^reflected \d+\.\d W$"),
    "Status": ("label", r"^(|Squelch Busy)$"),
    "Transmitter": ("label", r"^receiving$"),
    "Radio link": ("label", r"^on line$"),
    "Power Out": ("slider", r"^\d+W$"),
    "Mic": ("slider", r"^\d+ %, Low to High$"),
    "Volume": ("slider", r"^\d+ %$"),
    "Band": ("slider", r"^12000 to 14999 kHz$"),
    "Clock": ("label", r"^\d\d [A-Z][a-z]{2} \d\d \d\d:\d\d:\d\d$"),
    "Heat sink": ("label", r"\S"),
    "Antenna Tuning": ("push button", r"^TUNE"),
    "Default Settings": ("push button", r"^RESET$"),
    "Callsign": ("label", r"^CALLSIGN$"),
    "BPF": ("label", r"kHz"),
    "IF Shift": ("label", r"^-?\+?\d+Hz$"),
    "Notch": ("label", r"(Off|Automatic|\d+)"),
    "Pwr Out": ("label", r"^\d+W$"),
    "Ant Port": ("label", r"^(A|B|AB|BA) ?\((tbl|ovr)\)$"),
    "Ant Tune": ("label", r"^(On|Off)$"),
    "AGC": ("label", r"^\d\.\d{3}s$"),
    "Tx Eq": ("label", r"^(Flat|Bass|Treble)$"),
    "Atten": ("label", r"^(On|Off)$"),
    "Pre-amp": ("label", r"^(On|Off)$"),
    "Squelch": ("label", r"^(Level Sens|Syllabic)$"),
    "CW Off": ("label", r"Hz"),
    "RIT": ("label", r"^Off$"),
}

DEADLINE = 20.0  # seconds for anything to come up


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(what, predicate, timeout=DEADLINE, pump=None, seen=None):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = predicate()
        if result:
            return result
        if pump:
            pump()
        time.sleep(0.05)
    fail("timed out after %.1f s waiting for %s%s" % (timeout, what, "" if seen is None else "; seen %r" % (seen,)))


class Children:
    """Every process started here, ended on every way out."""

    def __init__(self):
        self.procs = []

    def start(self, args, **kw):
        p = subprocess.Popen(args, start_new_session=True, **kw)
        self.procs.append(p)
        return p

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for p in reversed(self.procs):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()


def start_x(children, env):
    r, w = os.pipe()
    children.start(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                   pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            fail("Xvfb gave no display")
        number += chunk
    os.close(r)
    env["DISPLAY"] = ":" + number.decode().strip()


def relax_for_x(env):
    """Under the sanitizer suite: the X keyboard library reads its keymap names with strndup on
    unterminated buffers, which the strict string checks report inside the library before the
    panel has a window. Everything else stays checked."""
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1", "strict_string_checks=0")


def start_desktop(children, env):
    """A virtual X server on a free display (set in env), a window manager and the
    accessibility bus on the session bus."""
    start_x(children, env)
    children.start(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Until the manager has taken the screen, it cannot activate a window: wait for its mark.
    wait_for("the window manager", lambda: b"window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, stdout=subprocess.PIPE,
        stderr=subprocess.DEVNULL).stdout)
    children.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def first_start(panel, work, env):
    """A first start against the built-in simulator leaves settings that name port 1."""
    first = dict(env, QT_QPA_PLATFORM="offscreen")
    p = subprocess.Popen([panel, "--simulate", "--screenshot", "first.png", "--after", "300"], cwd=work,
                         env=first, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if p.wait(30) != 0 or not os.path.exists(os.path.join(work, "ZT640.CFG")):
        fail("the first start left no settings")


def start_radio(children, sim, env, work):
    """The simulated radio on a pseudo-terminal of its own, named as port 1 in ZT640.PORTS; the
    list of the frames it receives, as it prints them, and the lock that guards it."""
    radio = children.start([sim, "--verbose"], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           text=True)
    device = radio.stdout.readline().strip()
    if not device.startswith("/dev/"):
        fail("the simulator printed no device")
    frames = []
    lock = threading.Lock()

    def collect():
        for line in radio.stderr:
            with lock:
                frames.append(line.strip())

    threading.Thread(target=collect, daemon=True).start()
    with open(os.path.join(work, "ZT640.PORTS"), "w") as f:
        f.write("1 %s\n" % device)
    return frames, lock


def panel_node(desktop_getter):
    for app in desktop_getter():
        if app is None or app.name != "zt640":
            continue
        found = find(app, lambda n: n.name == "Front panel", depth=6)
        if found is not None and found.childCount > 10:
            return found
    return None


def find(node, pred, depth):
    if node is None or depth < 0:
        return None
    if pred(node):
        return node
    for i in range(node.childCount):
        hit = find(node.getChildAtIndex(i), pred, depth - 1)
        if hit is not None:
            return hit
    return None


def value_of(node):
    return node.description


def text_of(node):
    t = node.queryText()
    return t.getText(0, -1)


def main():
    panel, sim = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="zt640-a11y-")
    children = Children()
    env = dict(os.environ)
    env["XDG_RUNTIME_DIR"] = os.path.join(work, "run")
    os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
    env["XDG_CONFIG_HOME"] = os.path.join(work, "config")
    env.pop("QT_QPA_PLATFORM", None)
    relax_for_x(env)
    try:
        first_start(panel, work, env)

        start_desktop(children, env)

        frames, lock = start_radio(children, sim, env, work)

        os.environ.update({k: env[k] for k in ("DISPLAY", "XDG_RUNTIME_DIR")})
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import GLib
        import pyatspi

        children.start([panel], cwd=work, env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        context = GLib.MainContext.default()

        def pump():
            while context.pending():
                context.iteration(False)

        desktop = pyatspi.Registry.getDesktop(0)
        view = wait_for("the panel on the bus", lambda: panel_node(lambda: list(desktop)), pump=pump)
        wait_for("the radio on line", lambda: any(view.getChildAtIndex(i).name == "Radio link"
                                                   and value_of(view.getChildAtIndex(i)) == "on line"
                                                   for i in range(view.childCount)))

        nodes = {}
        for i in range(view.childCount):
            c = view.getChildAtIndex(i)
            nodes[c.name] = c
        errors = []
        for name, (role, pattern) in EXPECTED.items():
            node = nodes.get(name)
            if node is None:
                errors.append("%s: missing (have %s)" % (name, sorted(nodes)))
                continue
            # The text is the reading. The description repeats it for the reader to say after
            # the name, except on a frequency, whose text a reader says already (said twice
            # otherwise). A meter moves between two reads: the two must agree on one of a few
            # consecutive readings, not necessarily on the first.
            said_twice = role == "spin button"
            for _ in range(5):
                text = text_of(node)
                description = value_of(node)
                if description == ("" if said_twice else text):
                    break
            if node.getRoleName() != role:
                errors.append("%s: role %r, expected %r" % (name, node.getRoleName(), role))
            if not re.search(pattern, text):
                errors.append("%s: text %r does not match %r" % (name, text, pattern))
            if description != ("" if said_twice else text):
                errors.append("%s: description %r, text %r" % (name, description, text))
            # A bar's number is the one it prints ("50 %, Low to High": 50); a meter has none,
            # its reading being in its own unit.
            number = re.match(r"^[-+]?\d+(\.\d+)?", text)
            if role == "slider" and name != "Band" and (number is None or node.queryValue().currentValue
                                                        != float(number.group(0))):
                errors.append("%s: number %r, text %r" % (name, node.queryValue().currentValue, text))
            if role == "progress bar" and "Value" in pyatspi.listInterfaces(node):
                errors.append("%s: a meter with a number" % name)
        if errors:
            fail("\n  ".join(["elements:"] + errors))

        # A slide bar set through the bus sends what the keyboard would: the power out bar to
        # 40 W is one 'W' frame of 40, and the bar and the Current Settings then read 40 W.
        bar = nodes["Power Out"].queryValue()
        if (bar.minimumValue, bar.maximumValue) != (1.0, 100.0):
            fail("power bar range %r..%r" % (bar.minimumValue, bar.maximumValue))
        with lock:
            frames.clear()
        bar.currentValue = 40.0
        wait_for("the power frame", lambda: "W 40" in frames)
        wait_for("the bar's new value", lambda: value_of(nodes["Power Out"]) == "40W")
        if value_of(nodes["Pwr Out"]) != "40W":
            fail("Current Settings power %r" % value_of(nodes["Pwr Out"]))
        if bar.currentValue != 40.0:
            fail("bar value %r" % bar.currentValue)

        # Tuning from the keyboard: Up steps the 1 kHz digit and the receive frequency's text
        # changes, with its event, within half a second.
        rx = nodes["Receive frequency"]
        events = []

        def on_event(event):
            events.append((time.monotonic(), event.type, event.source.name, event.any_data, event.detail1))

        pyatspi.Registry.registerEventListener(on_event, "object:text-changed:insert", "focus:",
                                               "object:state-changed:focused", "object:text-caret-moved",
                                               "object:property-change:accessible-value")
        xdo = ["xdotool", "search", "--sync", "--onlyvisible", "--name", "ZT640", "windowactivate", "--sync"]
        subprocess.run(xdo, env=env, check=True, stdout=subprocess.DEVNULL, timeout=DEADLINE)
        # The bar set above holds the keyboard: Escape takes it, and the reader, back to the
        # frequency.
        pump()
        events.clear()
        subprocess.run(["xdotool", "key", "Escape"], env=env, check=True, timeout=DEADLINE)
        wait_for("the focus on the frequency after Escape", lambda: pump() or any(
            e[1] == "focus:" and e[2] == "Receive frequency" for e in events), timeout=2.0, seen=events)
        time.sleep(0.15)
        pump()
        before = text_of(rx)
        events.clear()
        pressed = time.monotonic()
        subprocess.run(["xdotool", "key", "Up"], env=env, check=True, timeout=DEADLINE)

        def announced():
            pump()
            return [e for e in events if e[1] == "object:text-changed:insert" and e[2] == "Receive frequency"]

        hits = wait_for("the frequency's text-changed event", announced, timeout=2.0, seen=events)
        delay = hits[0][0] - pressed
        if delay > 0.5:
            fail("the text-changed event came %.3f s after the key" % delay)
        if hits[0][3] != "14,201.000 kHz, digit 1 kHz" or text_of(rx) != hits[0][3] or before == hits[0][3]:
            fail("event text %r, text now %r, before %r" % (hits[0][3], text_of(rx), before))
        wait_for("the frequency's value-changed event (what readers speak)", lambda: pump() or any(
            e[1] == "object:property-change:accessible-value" and e[2] == "Receive frequency" for e in events),
            timeout=2.0, seen=events)
        wait_for("the tuning frame", lambda: any(f.startswith("R 14201000 Hz") for f in frames))

        # Left moves the digit cursor to 10 kHz: the text names it, the value (in steps of the
        # digit) changes with it, and the caret rests on it ("14,201.000": the fifth character).
        time.sleep(max(0.0, pressed + 0.15 - time.monotonic()))
        events.clear()
        pressed = time.monotonic()
        subprocess.run(["xdotool", "key", "Left"], env=env, check=True, timeout=DEADLINE)
        wait_for("the digit's name", lambda: pump() or any(
            e[1] == "object:text-changed:insert" and e[3] == "14,201.000 kHz, digit 10 kHz" for e in events),
            timeout=2.0, seen=events)
        wait_for("the value in steps of 10 kHz", lambda: pump() or rx.queryValue().currentValue == 1420.1,
                 timeout=2.0, seen=rx.queryValue().currentValue)
        if rx.queryText().caretOffset != 4:
            fail("the caret at %d, not on the 10 kHz digit" % rx.queryText().caretOffset)

        # Tab gives the keyboard to the Mode button, F9 the reader to the receive meter, and the
        # reader hears each move. The panel takes at most two key-downs between two telemetry
        # bytes (50 ms apart) and drops the rest, as it does a held key's repeats: the keys keep
        # an operator's pace.
        last_key = pressed
        for key, name in (("Tab", "Mode"), ("F9", "Receive meter")):
            time.sleep(max(0.0, last_key + 0.15 - time.monotonic()))
            events.clear()
            last_key = time.monotonic()
            subprocess.run(["xdotool", "key", key], env=env, check=True, timeout=DEADLINE)
            wait_for("the focus on %s after %s" % (name, key),
                     lambda: pump() or any(e[1] == "focus:" and e[2] == name for e in events), timeout=2.0,
                     seen=events)
        # Shift+C opens the CW live-type window: its drawn lines are parts on the bus too, and
        # what is typed shows in them.
        time.sleep(max(0.0, last_key + 0.15 - time.monotonic()))
        subprocess.run(["xdotool", "key", "shift+c"], env=env, check=True, timeout=DEADLINE)

        def live_type():
            for app in list(desktop):
                if app is not None and app.name == "zt640":
                    hit = find(app, lambda n: n.name == "Typing" and n.getRoleName() == "label", depth=4)
                    if hit is not None:
                        return hit
            return None

        typing = wait_for("the live-type window on the bus", live_type, pump=pump)
        subprocess.run(["xdotool", "type", "--delay", "150", "cq"], env=env, check=True, timeout=DEADLINE)
        wait_for("the typed text", lambda: "CQ" in value_of(typing) + value_of(typing.parent.getChildAtIndex(1)),
                 seen=[value_of(typing.parent.getChildAtIndex(i)) for i in range(typing.parent.childCount)])
        print("ok: %d elements, bar set, tuning announced after %.0f ms" % (len(EXPECTED), delay * 1000))
    finally:
        children.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
