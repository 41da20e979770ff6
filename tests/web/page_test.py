#!/usr/bin/env python3
"""The page in Debian's chromium, headless, as a person uses it: the title, the windowed face, an
alarm set with F2 that rings, the show's speed kept across a reload, Escape and a new start.
Pictures are read back from the canvas and compared with the replay tool's of the same scenes.
Usage: page_test.py REPLAY_BINARY PAGE_DIR"""
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

# The page's clock is moved to this local time at load, so that an alarm for 10:01 AM rings soon.
START = "10:00:45"
FACE_TEXT_ROWS = range(416, 448)  # the time and date, which differ between the page and the replay
# Rows and columns of what changes by itself: the twinkling stars and the indicator lights.
MOVING = ((range(49, 382), range(59, 582)), (range(96, 192), range(596, 632)))
FACE_SHOTS = (1.6, 2.2, 2.8, 3.4)


read_png = devtools.read_png


def replay(binary, work, lines):
    """The replay tool's shots (name -> (w, h, rgb)) and trace records of a script."""
    script = os.path.join(work, "scene.script")
    with open(script, "w") as f:
        f.write("start 2024-03-01 %s\n" % START + "\n".join(lines) + "\n")
    trace = os.path.join(work, "trace.json")
    subprocess.run([binary, "--dir", work, "--trace", trace, script], check=True)
    shots = {}
    for line in lines:
        words = line.split()
        if len(words) > 3 and words[2] == "shot":
            shots[os.path.basename(words[3])] = read_png(words[3])
    records = [json.loads(l) for l in open(trace)]
    return shots, records


def mismatches(page, reference, skip_rows=()):
    width, height, rgb = reference
    count = 0
    for y in range(height):
        if y in skip_rows:
            continue
        row = slice(y * width * 3, (y + 1) * width * 3)
        if page[row] != rgb[row]:
            count += sum(1 for x in range(width) if page[row][x * 3:x * 3 + 3] != rgb[row][x * 3:x * 3 + 3])
    return count


def face_mismatches(page, shots):
    """Pixels of the face that differ from the replay's where its shots agree: all but the stars,
    the blinking lights, the caption's colours and the time."""
    first = shots[0][2]
    bad = kept = 0
    for y in range(480):
        if y in FACE_TEXT_ROWS:
            continue
        for x in range(640):
            if any(y in rows and x in columns for rows, columns in MOVING):
                continue
            i = (y * 640 + x) * 3
            if any(shot[2][i:i + 3] != first[i:i + 3] for shot in shots[1:]):
                continue
            kept += 1
            bad += page[i:i + 3] != first[i:i + 3]
    return bad, kept


# A PNG's last chunk: a download that ends with it is whole.
PNG_END = b"\x00\x00\x00\x00IEND\xaeB`\x82"


def saved_pngs(folder):
    """The PNG files saved whole in the folder (the browser may show one under its name while it writes)."""
    names = [n for n in os.listdir(folder) if n.endswith(".png")] if os.path.isdir(folder) else []
    return [n for n in names if ends_whole(os.path.join(folder, n))]


def ends_whole(path):
    with open(path, "rb") as f:
        f.seek(0, os.SEEK_END)
        if f.tell() < len(PNG_END):
            return False
        f.seek(-len(PNG_END), os.SEEK_END)
        return f.read() == PNG_END


class Page:
    def __init__(self, browser, url):
        self.browser, self.url = browser, url

    def load(self):
        self.browser.send("Page.navigate", url=self.url)
        self.browser.wait_for("typeof Module !== 'undefined' && Module.lwFirstFrameMs !== undefined", what="a first frame")

    def settle(self, seconds=0.6):
        time.sleep(seconds)

    def picture(self, width=640, height=480):
        return devtools.canvas_rgb(self.browser, width, height)

    def visible(self, element):
        return self.browser.evaluate("!document.getElementById('%s').hidden" % element)


def move_clock_script():
    """Page start script: the local clock reads START today from the page's load on, and the keys
    the page took from the browser are noted."""
    h, m, s = (int(p) for p in START.split(":"))
    return devtools.clock_script(h, m, s) + """(() => {
      window.lwPrevented = {};
      window.addEventListener('keydown', e => { window.lwPrevented[e.key] = e.defaultPrevented; });
    })()"""


def main():
    replay_binary, page_dir = sys.argv[1], sys.argv[2]
    if devtools.cannot_run():
        return devtools.SKIP
    with tempfile.TemporaryDirectory(prefix="lw-web-") as work:
        return check_page(replay_binary, page_dir, work)


def check_page(replay_binary, page_dir, work):
    """The page against the replay tool's pictures and tones, with WORK for their files."""
    alarm_keys = ["at 4 key F2", "at 4.5 type 10", "at 4.6 key Enter", "at 4.7 type 01", "at 4.8 key Enter",
                  "at 4.9 type AM", "at 5 key Enter"]
    shots, records = replay(replay_binary, work, [
        "at 0.5 shot %s/title.png" % work, "at 1 key 1"] +
        ["at %g shot %s/face%g.png" % (t, work, t) for t in FACE_SHOTS] + alarm_keys + ["until 30"])
    native_tones = [(r["hz"], r["ticks"]) for r in records if r["op"] == "tone"]
    assert native_tones, "the replay's alarm did not ring"
    show_dir = os.path.join(work, "show")
    os.makedirs(show_dir)
    dialog, _ = replay(replay_binary, show_dir, [
        "at 1 key 1", "at 2 key F3", "at 3 shot %s/dialog.png" % work, "at 4 key 5", "at 5 shot %s/layout.png" % work,
        "until 6"])

    with devtools.Server(page_dir) as server:
        try:
            browser = devtools.Browser()
        except (OSError, RuntimeError) as e:
            print("skipped: chromium cannot run here: %s" % e)
            return 77
        try:
            browser.send("Page.enable")
            browser.send("Runtime.enable")
            downloads = os.path.join(work, "downloads")
            browser.send("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
            browser.send("Emulation.setFocusEmulationEnabled", enabled=True)
            # Room for the canvas at twice 640x480, so that its pixels are the machine's exactly.
            browser.send("Emulation.setDeviceMetricsOverride", width=1280, height=1000, deviceScaleFactor=1,
                         mobile=False)
            browser.send("Page.addScriptToEvaluateOnNewDocument", source=move_clock_script())
            page = Page(browser, server.url + "index.html")
            page.load()
            # A desktop visitor puts the key bar away, for the picture at twice its size.
            browser.evaluate("document.getElementById('keys-toggle').click()")
            assert page.visible("sound"), "no notice that a gesture allows sound"
            assert browser.evaluate("document.title") == "LumenWatch"
            page.settle()
            size = browser.evaluate("[canvas.width, canvas.height]")
            assert size == [1280, 960], "the canvas is %s, not twice 640x480" % size
            title = page.picture()
            bad = mismatches(title, shots["title.png"])
            assert bad == 0, "the title on the canvas differs from the replay's in %d pixels" % bad

            # The screenshot link saves the machine's picture: the replay tool's, pixel for pixel.
            browser.evaluate("document.getElementById('screenshot').click()")
            deadline = time.time() + 10
            while not saved_pngs(downloads) and time.time() < deadline:
                time.sleep(0.1)
            saved = saved_pngs(downloads)
            assert len(saved) == 1 and saved[0].startswith("lumenwatch-"), "no screenshot saved: %s" % saved
            assert read_png(os.path.join(downloads, saved[0])) == shots["title.png"], \
                "the page's screenshot differs from the replay's title.png"

            browser.type("1")
            assert not page.visible("sound"), "the sound notice stays after a key"
            page.settle(1.5)
            face = page.picture()
            bad, kept = face_mismatches(face, [shots["face%g.png" % t] for t in FACE_SHOTS])
            assert kept > 100000, "too little of the face stands still to compare"
            assert bad == 0, "the windowed face differs from the replay's in %d pixels" % bad

            # A hidden page keeps its machine on real time (for its alarm), and so does it shown again.
            hide = ("(h => { Object.defineProperty(document, 'hidden', {get: () => h, configurable: true});"
                    " document.dispatchEvent(new Event('visibilitychange')); })(%s)")
            browser.evaluate(hide % "true")
            page.settle(0.2)
            hidden_at = browser.evaluate("Module.lwStep")
            page.settle(1)
            went_on = browser.evaluate("Module.lwStep") - hidden_at
            assert 500000 < went_on < 1500000, "hidden, the machine made %d steps in a second" % went_on
            browser.evaluate(hide % "false")
            page.settle(0.2)
            shown_at = browser.evaluate("Module.lwStep")
            page.settle(1)
            went_on = browser.evaluate("Module.lwStep") - shown_at
            assert 500000 < went_on < 1500000, "shown again, the machine made %d steps in a second" % went_on

            # Silent for a while, the audio context rests; the alarm's first tone wakes it.
            state = browser.evaluate("Module.lwAudio ? Module.lwAudio.state : 'none'")
            assert state == "suspended", "the page's audio is %s after a silence" % state
            browser.key("F2", key_code=113)
            page.settle(0.3)
            for answer in ("10", "01", "AM"):
                browser.type(answer)
                browser.key("Enter", key_code=13)
                page.settle(0.2)
            tones = browser.wait_for("Module.lwTones.length >= %d && Module.lwTones" % len(native_tones[:17]),
                                     seconds=40, what="the alarm to ring")
            page_tones = [(t["hz"], t["ticks"]) for t in tones[:17]]
            assert page_tones == [(float(h), float(t)) for h, t in native_tones[:17]] or \
                all(abs(a[0] - b[0]) < 1e-3 and abs(a[1] - b[1]) < 1e-6 for a, b in zip(page_tones, native_tones)), \
                "the ringing's tones differ: %s vs %s" % (page_tones[:4], native_tones[:4])
            # The first key allowed sound: the ringing went to a running audio context.
            state = browser.evaluate("Module.lwAudio ? Module.lwAudio.state : 'none'")
            assert state == "running", "the page's audio is %s" % state
            # A sweep's tones follow each other without a gap: one oscillator plays them all, but for
            # a run begun anew where the page fell behind its lead (a busy machine) now and then.
            page.settle(1.5)
            sounded, oscillators = browser.evaluate("[Module.lwTones.length, Module.lwOscillators]")
            assert 0 < oscillators <= sounded // 8, "%d oscillators for %d tones" % (oscillators, sounded)
            prevented = browser.evaluate("window.lwPrevented")
            assert prevented.get("F2") is True, "F2 reached the browser: %s" % prevented

            browser.type("x")  # ends the ringing
            page.settle(0.5)
            browser.key("F3", key_code=114)
            page.settle(1)
            bad = mismatches(page.picture(320, 200), dialog["dialog.png"])
            assert bad == 0, "the speed dialog differs from the replay's in %d pixels" % bad
            browser.type("5")
            page.settle(1.5)  # the speed reaches browser storage
            for key, code in (("F1", 112), ("F5", 116), ("Backspace", 8)):
                browser.key(key, key_code=code)
            browser.key("F12", key_code=123)
            prevented = browser.evaluate("window.lwPrevented")
            assert all(prevented.get(k) is True for k in ("F1", "F3", "F5", "Backspace")), prevented
            assert prevented.get("F12") is False, "F12 was taken from the browser"

            page.load()  # the stored speed skips the dialog
            page.settle()
            browser.type("1")
            page.settle(1)
            browser.key("F3", key_code=114)
            page.settle(1)
            bad = mismatches(page.picture(320, 200), dialog["layout.png"])
            assert bad == 0, "after a reload the show did not go straight to its layout menu (%d pixels differ)" % bad

            page.load()
            page.settle()
            assert not page.visible("ended")
            browser.key("Escape", key_code=27)
            browser.wait_for("!document.getElementById('ended').hidden", what="the end notice")
            text = browser.evaluate("document.getElementById('ended').textContent")
            assert text == "The clock has ended \u2014 press a key to start again", text
            browser.type("a")
            browser.wait_for("document.getElementById('ended').hidden", what="a new start")
            page.settle()
            bad = mismatches(page.picture(), shots["title.png"])
            assert bad == 0, "the new start shows no title (%d pixels differ)" % bad
            errors = [e["params"] for e in browser.events if e.get("method") == "Runtime.exceptionThrown"]
            assert not errors, "the page threw: %s" % errors[:2]
        finally:
            browser.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
