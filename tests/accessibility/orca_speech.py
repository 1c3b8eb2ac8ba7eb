#!/usr/bin/python3
"""What the real Orca says while a blind operator works the panel, end to end.

Run inside its own session bus (dbus-run-session). Starts a virtual X server, a window
manager, the accessibility bus, a speech server whose only voice writes every utterance to a
file, the real Orca (from its Python package, with settings of its own), the simulated radio
and the real panel; then presses keys as an operator does and checks the lines Orca spoke
for each of them.

usage: orca_speech.py PANEL SIM [--show]   (--show prints what was said for each key)
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_probe import Children, fail, first_start, relax_for_x, start_desktop, start_radio, wait_for  # noqa: E402

SKIP = 77  # the test's skip code: Orca cannot run on this machine at all

# Orca as its own program would start it, minus the look for other Orcas of this user
# (anywhere on the machine) and the kill of them that --replace does: this one runs on a
# private session bus and display and meets no other.
LAUNCH_ORCA = """
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[2], "w")
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""

# Speech through speech-dispatcher, braille, sounds and the echo of typed keys off; progress
# bar updates as Orca ships them.
ORCA_SETTINGS = {
    "enableSpeech": True,
    "speechServerFactory": "speechdispatcherfactory",
    "enableBraille": False,
    "enableBrailleMonitor": False,
    "enableSound": False,
    "enableKeyEcho": False,
    "enableTutorialMessages": False,
    "enableMouseReview": False,
    "presentToolTips": False,
}


def orca_available():
    """Why Orca cannot run here, or None. Only Orca and its speech server are looked for: the
    rest (the X server, the window manager, xdotool) the other end-to-end tests need as well,
    and their absence fails."""
    if shutil.which("speech-dispatcher") is None:
        return "speech-dispatcher is not installed"
    if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_generic"):
        return "speech-dispatcher's generic module is not installed"
    probe = subprocess.run([sys.executable, "-c", "import orca.orca_platform, speechd, pyatspi"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if probe.returncode != 0:
        lines = probe.stderr.strip().splitlines()
        return "Orca's Python package cannot be loaded: %s" % (lines[-1] if lines else probe.returncode)
    return None


def write_speech_server(conf, spoken):
    """A speech-dispatcher configuration whose one output module appends each utterance, one a
    line, to `spoken`. libao as the audio method: without a sound server the default (pulse)
    makes the server give up."""
    os.makedirs(os.path.join(conf, "modules"))
    with open(os.path.join(conf, "speechd.conf"), "w") as f:
        f.write('AudioOutputMethod "libao"\n'
                'AddModule "capture" "sd_generic" "capture.conf"\n'
                'DefaultModule "capture"\n'
                'DefaultLanguage "en"\n'
                'LogLevel 3\n')
    with open(os.path.join(conf, "modules", "capture.conf"), "w") as f:
        f.write('GenericExecuteSynth "printf \'%%s\\\\n\' \\\'$DATA\\\' >> %s"\n' % spoken)
        f.write('AddVoice "en" "MALE1" "capture"\n'
                'GenericLanguage "en" "en" "utf-8"\n')


class Speech:
    """The lines Orca has spoken, read from the capture file."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def all(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return [line.rstrip("\n") for line in f]
        except FileNotFoundError:
            return []

    def mark(self):
        self.seen = len(self.all())

    def since_mark(self, quiet=1.0, timeout=6.0):
        """The lines spoken after the mark, once the speech has been quiet for `quiet` seconds."""
        end = time.monotonic() + timeout
        count, last_change = -1, time.monotonic()
        while time.monotonic() < end:
            lines = self.all()[self.seen:]
            if len(lines) != count:
                count, last_change = len(lines), time.monotonic()
            elif time.monotonic() - last_change >= quiet:
                break
            time.sleep(0.05)
        lines = self.all()[self.seen:]
        self.seen += len(lines)
        return [line.strip() for line in lines if line.strip()]


def main():
    panel, sim = sys.argv[1], sys.argv[2]
    show = "--show" in sys.argv[3:]
    why = orca_available()
    if why:
        print("SKIP: the real Orca cannot run here: %s" % why, flush=True)
        sys.exit(SKIP)

    work = tempfile.mkdtemp(prefix="zt640-orca-")
    children = Children()
    env = dict(os.environ)
    home = os.path.join(work, "home")
    env.update({
        "HOME": home,
        "XDG_RUNTIME_DIR": os.path.join(work, "run"),
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "GSETTINGS_BACKEND": "memory",
    })
    for k in ("QT_QPA_PLATFORM", "SPEECHD_ADDRESS", "SPEECHD_SOCK", "AT_SPI_BUS_ADDRESS"):
        env.pop(k, None)
    relax_for_x(env)
    os.makedirs(env["XDG_RUNTIME_DIR"], 0o700)
    prefs = os.path.join(env["XDG_DATA_HOME"], "orca")
    os.makedirs(prefs)
    os.makedirs(env["XDG_CONFIG_HOME"])
    spoken = os.path.join(work, "spoken.txt")
    orca_log = os.path.join(work, "orca-debug.txt")
    speech = Speech(spoken)
    transcript = []
    try:
        first_start(panel, work, env)

        start_desktop(children, env)

        conf = os.path.join(work, "speechd")
        write_speech_server(conf, spoken)
        os.makedirs(os.path.join(work, "speechd-log"))
        children.start(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-L", os.path.join(work, "speechd-log")],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        wait_for("the speech server's socket", lambda: os.path.exists(socket))

        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump({"general": ORCA_SETTINGS, "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, f, indent=4)
        orca = children.start([sys.executable, "-c", LAUNCH_ORCA, prefs, orca_log], env=env,
                              stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "orca-stderr.txt"), "w"))
        wait_for("Orca's first words", lambda: orca.poll() is None and "Screen reader on." in speech.all()
                 or (orca.poll() is not None and fail("Orca ended with %s" % orca.returncode)))
        speech.mark()

        frames, lock = start_radio(children, sim, env, work)
        children.start([panel], cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the radio on line", lambda: any(f.startswith("R 14200000") for f in frames), timeout=30)
        xdo = ["xdotool", "search", "--sync", "--onlyvisible", "--name", "ZT640", "windowactivate", "--sync"]
        subprocess.run(xdo, env=env, check=True, stdout=subprocess.DEVNULL, timeout=20)
        errors = []
        opening = speech.since_mark(quiet=2.0, timeout=15)
        transcript.append(("(panel opens)", opening))
        # Said once: the frequency's name, text and description together say its reading once.
        if "Receive frequency 14,200.000 kHz, digit 1 kHz spin button." not in opening:
            errors.append("the opening did not present the frequency: %r" % opening)
        if sum(line.count("14,200.000 kHz") for line in opening) != 1:
            errors.append("the opening said the frequency more than once: %r" % opening)

        def press(key):
            subprocess.run(["xdotool", "key", key], env=env, check=True, timeout=20)
            time.sleep(0.3)  # an operator's pace: the panel's announcements are 250 ms apart at most

        # key(s), the lines Orca must say (each a whole line, in order), the quiet that ends it.
        meter = r"Receive meter progress bar\."
        s_units = r"S\d(\+\d+ dB)?\."
        rx = r"Receive frequency 14,%s\.000 kHz, digit 1 kHz spin button\."
        script = [
            (["Up"], [r"14,201\.000 kHz, digit 1 kHz"], 1.2),
            (["Up", "Up", "Up"], [r"14,202\.000 kHz, digit 1 kHz", r"14,203\.000 kHz, digit 1 kHz",
                                  r"14,204\.000 kHz, digit 1 kHz"], 1.2),
            (["Left"], [r"14,204\.000 kHz, digit 10 kHz"], 1.2),
            (["Right"], [r"14,204\.000 kHz, digit 1 kHz"], 1.2),
            # V gives the tuning keys to the transmit frequency (in simplex the same), and back.
            (["v"], [r"Transmit frequency 14,204\.000 kHz, digit 1 kHz spin button\."], 1.2),
            (["v"], [rx % "204"], 1.2),
            (["Tab"], [r"Mode push button\.", r"USB\."], 1.2),
            # Up tunes whatever control is selected: the reader goes to the frequency to hear it,
            # and back to the control with the next key.
            (["Up"], [rx % "205"], 1.2),
            (["Tab"], [r"VFO push button\.", r"SIMPLEX\."], 1.2),
            # A bar's spoken number is the printed one.
            (["Tab"], [r"Power Out slider 100\.", r"100W\."], 1.2),
            (["comma"], [r"99"], 1.2),
            (["Tab"], [r"Mic slider 50\.", r"50 %, Low to High\."], 1.2),
            (["Tab"], [r"Antenna Tuning push button\.", r"TUNE\."], 1.2),
            (["Tab"], [r"Default Settings push button\.", r"RESET\."], 1.2),
            (["Tab"], [rx % "205"], 1.2),
            # The meter in its unit, once: 12 s of silence after it, the simulated needle moving.
            (["F9"], [meter, s_units], 12.0),
            # Orca's where-am-I reads it again when asked.
            (["KP_Enter"], [r"Receive meter progress bar S\d(\+\d+ dB)?\."], 1.2),
            # Tuning from the meter: the reader is back on the frequency and hears where it is.
            (["Up"], [rx % "206"], 1.2),
            (["F9"], [meter, s_units], 1.2),
            (["F9"], [r"Forward power progress bar\.", r"forward \d+ W\."], 1.2),
            (["F9"], [r"Reflected power progress bar\.", r"reflected \d+\.\d W\."], 1.2),
            (["F9"], [rx % "206"], 1.2),
        ]
        for keys, want, quiet in script:
            speech.mark()
            for k in keys:
                press(k)
            said = speech.since_mark(quiet=quiet, timeout=quiet + 8)
            label = " ".join(keys)
            transcript.append((label, said))
            if len(said) != len(want) or not all(re.fullmatch(w, line) for w, line in zip(want, said)):
                errors.append("%s: Orca said %r, expected %r" % (label, said, want))
        with lock:
            tuned = [f for f in frames if f.startswith("R ")]
        if not tuned or not tuned[-1].startswith("R 14206000"):
            errors.append("the radio was tuned to %r, not 14,206.000 kHz" % tuned[-1:])

        # Up held for two seconds (the server's key repeat): at most four steps a second are
        # spoken, and the last one spoken is the frequency reached.
        speech.mark()
        subprocess.run(["xdotool", "keydown", "Up"], env=env, check=True, timeout=20)
        time.sleep(2.0)
        subprocess.run(["xdotool", "keyup", "Up"], env=env, check=True, timeout=20)
        said = speech.since_mark(quiet=1.5, timeout=10)
        transcript.append(("Up held 2 s", said))
        with lock:
            reached = [f for f in frames if f.startswith("R ")][-1].split()[1]
        khz = "{:,.3f} kHz, digit 1 kHz".format(int(reached) / 1000)
        if not 3 <= len(said) <= 10 or said[-1] != khz:
            errors.append("Up held: Orca said %r; the radio is at %s (%s)" % (said, reached, khz))

        if show or errors:
            for label, said in transcript:
                print("%-14s %s" % (label, " | ".join(said)), flush=True)
        if errors:
            with open(orca_log, errors="replace") as f:
                tail = f.readlines()[-60:]
            fail("\n  ".join(["what Orca said:"] + errors) + "\nOrca's debug log ends:\n" + "".join(tail))
        print("ok: Orca spoke %d keys as expected" % len(script))
    finally:
        children.stop()
        if os.environ.get("KEEP_ORCA_WORK"):
            print("work kept in", work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
