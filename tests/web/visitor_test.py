#!/usr/bin/env python3
"""The page for every visitor, in Debian's chromium, headless: a finger on a phone and a mouse on a
desktop choose a face, an alarm rings in a tab that is hidden behind another, the page comes back
with the server gone, nothing moves once the first picture is there, the browser keeps its
shortcuts, the address chooses the start and its refusals show, and the ended picture stays through
resizes under a notice that wraps whole.
Usage: visitor_test.py REPLAY_BINARY PAGE_DIR"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}
DESKTOP = {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False}
WINDOWED_BLUE = (0, 0, 170)  # the windowed face's surround; the full-screen face has none
ALARM_TITLE = "LumenWatch \u2014 alarm"
# The alarm's sweep: 500 to 900 Hz in steps of 25, each tone hz / 1000 ticks.
SWEEP = [(float(hz), hz / 1000) for hz in range(500, 901, 25)]

# Before the page's own scripts: the local clock at 10:00:45 (so that an alarm for 10:01 AM rings
# soon), the notifications the page shows and asks for, the screen locks it takes, the keys that
# reached the browser, the layout shifts and the canvas's box at the first picture.
WATCH = devtools.clock_script(10, 0, 45) + """(() => {
  window.lwWatch = {notices: [], asked: [], locks: [], prevented: {}, shifts: [], firstBox: null};
  const watch = window.lwWatch;
  let permission = 'default';
  function Notice(title, options) {
    this.title = title; this.body = options.body; this.closed = false;
    watch.notices.push(this);
  }
  Notice.prototype.close = function() { this.closed = true; };
  Object.defineProperty(Notice, 'permission', {get: () => permission});
  Notice.requestPermission = () => {
    watch.asked.push(performance.now());
    permission = 'granted';
    return Promise.resolve(permission);
  };
  window.Notification = Notice;
  // Only a real notification's click may bring a tab forward: the test sees the page ask for it.
  window.focus = () => { watch.focusAsked = true; };
  if (navigator.wakeLock) {
    navigator.wakeLock.request = () => {
      const lock = new EventTarget();
      lock.released = false;
      lock.release = () => { lock.released = true; lock.dispatchEvent(new Event('release')); return Promise.resolve(); };
      watch.locks.push(lock);
      return Promise.resolve(lock);
    };
  }
  // After the clock's own listener: whether it took the key; then the browser acts on none of
  // them, so that the test page stays where it is.
  window.addEventListener('keydown', e => {
    watch.prevented[(e.ctrlKey ? 'Ctrl+' : '') + (e.altKey ? 'Alt+' : '') + (e.metaKey ? 'Meta+' : '') +
                    (e.shiftKey ? 'Shift+' : '') + e.key] = e.defaultPrevented;
    e.preventDefault();
  });
  new PerformanceObserver(list => {
    // The key bar's own keys change with the screen, late on a loaded machine: not the page's layout.
    const inBar = s => s.node && s.node.closest && s.node.closest('#keys');
    for (const entry of list.getEntries()) {
      if (!entry.sources.length || !entry.sources.every(inBar)) watch.shifts.push(entry.value);
    }
  }).observe({type: 'layout-shift', buffered: true});
  (function look() {
    const canvas = document.getElementById('canvas');
    if (canvas && typeof Module !== 'undefined' && Module.lwFirstFrameMs !== undefined) {
      const r = canvas.getBoundingClientRect();
      watch.firstBox = [r.x, r.y, r.width, r.height];
    } else {
      requestAnimationFrame(look);
    }
  })();
})()"""

# The machine compares its alarm with the time once in this many of its seconds: a page on time
# rings within that after the minute, and its machine is at most ON_TIME_SECONDS behind real time.
ALARM_CHECK_SECONDS = 10.1
ON_TIME_SECONDS = 3

FIRST_FRAME = "typeof Module !== 'undefined' && Module.lwFirstFrameMs !== undefined"


def title_picture(replay_binary, work):
    """The replay tool's title screen, RGB."""
    script = os.path.join(work, "title.script")
    with open(script, "w") as f:
        f.write("start 2024-03-01 10:00:45\nat 0.5 shot %s/title.png\nuntil 1\n" % work)
    subprocess.run([replay_binary, "--dir", work, script], check=True)
    return devtools.read_png(os.path.join(work, "title.png"))[2]


class Visit:
    """One browser, its page watched from the start, at the given device's size."""

    def __init__(self, url, device, touch=False, flags=(), watch=WATCH):
        self.browser = devtools.Browser(flags=flags)
        self.url = url
        b = self.browser
        b.send("Page.enable")
        b.send("Runtime.enable")
        b.send("Emulation.setFocusEmulationEnabled", enabled=True)
        b.send("Emulation.setDeviceMetricsOverride", **device)
        if touch:
            b.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        b.send("Page.addScriptToEvaluateOnNewDocument", source=watch)

    def load(self, url=None):
        self.browser.send("Page.navigate", url=url or self.url)
        self.browser.wait_for(FIRST_FRAME, what="a first frame")

    def watch(self, field):
        return self.browser.evaluate("lwWatch.%s" % field)

    def wait_for_keys(self, key, what):
        """The key bar offers `key` (the screen it belongs to is shown)."""
        self.browser.wait_for("!!document.querySelector('.key[data-key=\"%s\"]:not(:disabled)')" % key, what=what)

    def machine_point(self, x, y, width=640, height=480):
        """Page coordinates of a machine pixel."""
        box = self.browser.evaluate("(() => { const r = canvas.getBoundingClientRect();"
                                    " return [r.x, r.y, r.width, r.height]; })()")
        return box[0] + (x + 0.5) * box[2] / width, box[1] + (y + 0.5) * box[3] / height

    def machine_pixel(self, x, y):
        return tuple(devtools.canvas_rgb(self.browser)[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3])

    def close(self):
        errors = [e["params"] for e in self.browser.events if e.get("method") == "Runtime.exceptionThrown"]
        self.browser.close()
        assert not errors, "the page threw: %s" % errors[:2]


def press_key(browser, key):
    codes = {"Enter": 13, "Escape": 27, "F2": 113}
    if key in codes:
        browser.key(key, key_code=codes[key])
    else:
        browser.type(key)


def finger_and_mouse_choose_faces(url):
    """A tap on the key bar's 1 brings the windowed face; a click on the menu's "2-FULL SCREEN" the
    other; neither moves the picture once it is shown."""
    for device, touch, choose, blue in ((PHONE, True, "bar", True), (DESKTOP, False, "menu", False)):
        visit = Visit(url, device, touch)
        try:
            visit.load()
            b = visit.browser
            assert b.evaluate("document.documentElement.classList.contains('keys-off')") is False, \
                "no key bar for a visitor who has typed nothing"
            first_box = b.wait_for("lwWatch.firstBox", what="the canvas's box at the first frame")
            visit.wait_for_keys("1", "the face menu's keys")
            if choose == "bar":
                b.tap(*b.center('.key[data-key="1"]'))
            else:
                b.click(*visit.machine_point(36 * 8 + 40, 16 * 16 + 8))  # on "2-FULL SCREEN"
            visit.wait_for_keys("F2", "a face's keys")
            b.wait_for("canvas.getContext('2d').getImageData(0, 0, canvas.width, Math.floor(canvas.height / 30)).data"
                       ".some((v, i) => i % 4 != 3 && v > 0)", what="the face's caption on the top row")
            assert (visit.machine_pixel(5, 240) == WINDOWED_BLUE) == blue, visit.machine_pixel(5, 240)
            box = b.evaluate("(() => { const r = canvas.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
            assert box == first_box, "the canvas moved from %s at the first frame to %s" % (first_box, box)
            assert sum(visit.watch("shifts")) == 0, "layout shifts: %s" % visit.watch("shifts")
            if device is PHONE:
                assert box[1] == 0 and box[2] == device["width"], "the phone's picture is not at the top: %s" % box
                keys = b.evaluate("(() => { const r = document.getElementById('keys').getBoundingClientRect();"
                                  " return [r.y, r.height]; })()")
                assert keys[0] >= box[3] and keys[1] > device["height"] / 2, "the keys do not fill the space below: %s" % keys
            assert visit.watch("locks.length") == 1, "no screen lock while the face shows"
        finally:
            visit.close()


def alarm_rings_in_a_hidden_tab(url):
    """An alarm set for the next minute rings while another tab is in front, on time although the
    browser throttles the hidden tab as after a long while: the title says so, a screen reader at
    once, a notification too ("Alarm" and the time; asked for when the alarm was set, not before),
    and the sweep sounds in its minute with the audio ready; a key snoozes it, and the title, the
    words and the notification go."""
    # The alarm's minute comes some 20 seconds after the tab is hidden, long after the throttling began.
    visit = Visit(url, DESKTOP, flags=devtools.quick_throttling(), watch=WATCH.replace(
        devtools.clock_script(10, 0, 45), devtools.clock_script(10, 0, 30)))
    try:
        visit.load()
        b = visit.browser
        b.type("1")
        visit.wait_for_keys("F2", "the windowed face")
        assert visit.watch("asked") == [], "notifications were asked for before an alarm was set"
        b.key("F2", key_code=113)
        b.wait_for("!document.getElementById('answer').hidden", what="the alarm's first question")
        for answer in ("10", "01", "AM"):
            b.type(answer)
            b.key("Enter", key_code=13)
        b.wait_for("document.getElementById('answer').hidden", what="the alarm set")
        assert len(visit.watch("asked")) == 1, "the permission was not asked while the alarm was set"
        b.wait_for("lwWatch.locks.length == 1 && !lwWatch.locks[0].released", what="a screen lock on the face")
        # The test build lets a silent audio context rest after a second; with an alarm set it stays ready.
        b.wait_for("Module.lwTones.length == 0 && Module.lwAudio && Module.lwAudio.state == 'running' && LW.keepTime",
                   what="the audio kept ready for the alarm")

        b.hide()
        b.wait_for("document.visibilityState == 'hidden'", what="the page hidden")
        b.wait_for("lwWatch.locks[0].released", what="the screen lock given back while hidden")
        assert b.evaluate("Module.lwAudio.state") == "running", "the audio rests while an alarm is set"
        tones = b.wait_for("Module.lwTones.length >= %d && Module.lwTones" % len(SWEEP), seconds=150,
                           what="the alarm to ring in the hidden page")
        assert b.evaluate("document.visibilityState") == "hidden"
        assert b.wait_for("document.title == %s" % json.dumps(ALARM_TITLE), what="the title of a ringing alarm")
        sweep = [(t["hz"], t["ticks"]) for t in tones[:len(SWEEP)]]
        assert all(abs(a[0] - b_[0]) < 1e-3 and abs(a[1] - b_[1]) < 1e-6 for a, b_ in zip(sweep, SWEEP)), sweep[:4]
        minute = b.evaluate("(() => { const d = new Date(); d.setHours(10, 1, 0, 0); return d.getTime(); })()")
        first = tones[0]["calledMs"]
        # The machine checks its alarm once in about ten of its seconds; the page is to be no later than that.
        assert minute <= first < minute + (ALARM_CHECK_SECONDS + ON_TIME_SECONDS) * 1000, \
            "the first tone came %.1f s after 10:01:00" % ((first - minute) / 1000)
        assert tones[0]["lateS"] <= ON_TIME_SECONDS, \
            "the hidden page's machine was %.1f s behind real time at its first tone" % tones[0]["lateS"]
        assert b.evaluate("Module.lwAudio.state") == "running", "the ringing went to no running audio"
        notices = visit.watch("notices.map(n => [n.title, n.body, n.closed])")
        assert notices == [["Alarm", "10:01 AM", False]], notices
        assert b.evaluate("document.getElementById('screen-alert').textContent") == "Alarm, 10:01 AM"

        b.evaluate("lwWatch.notices[0].onclick()")
        assert visit.watch("focusAsked"), "a click on the notification does not ask for the tab"
        b.show()
        b.wait_for("document.visibilityState == 'visible'", what="the tab in front again")
        b.send("Emulation.setFocusEmulationEnabled", enabled=True)
        b.type("x")  # snoozes
        b.wait_for("document.title == 'LumenWatch'", seconds=10, what="the title back after the ringing")
        assert visit.watch("notices[0].closed"), "the notification stays after the ringing"
        assert b.evaluate("document.getElementById('screen-alert').textContent") == "", "the ringing is still said"
    finally:
        visit.close()


def server_gone_page_stays(page_dir, replay_binary, work):
    """Once visited, a reload with the server stopped shows the title; the worker answers nothing but
    the page's files, so that a page beside the clock and a missing one are the server's; a new
    build served replaces the kept files, the footer says so once, and its reload shows it."""
    served = os.path.join(work, "served")
    shutil.copytree(page_dir, served)
    with open(os.path.join(served, "beside.html"), "w") as f:
        f.write("<!DOCTYPE html><title>Beside</title><p>another page</p>")
    title = title_picture(replay_binary, work)
    server = devtools.Server(served).__enter__()
    visit = Visit(server.url + "index.html", {"width": 1280, "height": 1200, "deviceScaleFactor": 1, "mobile": False})
    kept = ("caches.keys().then(names => Promise.all(names.map(n => caches.open(n).then(c => c.keys())"
            ".then(k => n + ':' + k.length))))")
    try:
        visit.load()
        b = visit.browser
        b.wait_for("!!navigator.serviceWorker.controller", what="the service worker")
        names = b.wait_for("%s.then(n => n.length == 1 && n[0].endsWith(':5') && n)" % kept, what="the five files kept")
        for address, status, named in (("beside.html", 200, "Beside"), ("missing.html", 404, None)):
            b.send("Page.navigate", url=server.url + address)
            b.wait_across_navigation("document.readyState == 'complete' && !document.getElementById('canvas')",
                                     what="%s, not the clock" % address)
            entry = b.evaluate("(e => [e.responseStatus, !!navigator.serviceWorker.controller])"
                               "(performance.getEntriesByType('navigation')[0])")
            assert entry == [status, True], "%s while the worker runs: %s" % (address, entry)
            assert named is None or b.evaluate("document.title") == named
        visit.load()
        assert b.evaluate("document.getElementById('new-version').hidden"), "a new version told at once"
        server.stop()
        visit.load()
        deadline = time.time() + 20
        while devtools.canvas_rgb(b) != title:  # the title is drawn a piece at a time
            assert time.time() < deadline, "with the server gone, the page shows no title"
            time.sleep(0.1)

        # A new build: the worker's cache name changes with the files.
        server = devtools.Server(served, server.port).__enter__()
        worker = os.path.join(served, "sw.js")
        with open(worker) as f:
            text = f.read()
        with open(worker, "w") as f:
            f.write(text.replace("var cacheName = 'lumenwatch-", "var cacheName = 'lumenwatch-new"))
        index = os.path.join(served, "index.html")
        with open(index) as f:
            text = f.read()
        with open(index, "w") as f:
            f.write(text.replace("</body>", "<!-- the new build --></body>"))
        b.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update())")
        # A worker's install and activation wait their turn on a busy machine.
        try:
            renewed = b.wait_for("%s.then(n => n.length == 1 && n[0].startsWith('lumenwatch-new') && n)" % kept,
                                 seconds=90, what="the old cache replaced by the new build's")
        except AssertionError as e:
            raise AssertionError("%s: %s" % (e, b.evaluate(
                "navigator.serviceWorker.getRegistration().then(r => caches.keys().then(k => JSON.stringify({caches: k,"
                " workers: ['installing', 'waiting', 'active'].map(w => r[w] && [w, r[w].state, r[w].scriptURL])})))")))
        assert renewed[0].endswith(":5"), renewed
        assert names[0].split(":")[0] != renewed[0].split(":")[0]
        told = b.wait_for("(n => !n.hidden && n.textContent)(document.getElementById('new-version'))",
                          seconds=90, what="the footer's word of the new version")
        assert told == "A new version is ready: reload", told
        assert b.evaluate("document.querySelectorAll('#new-version').length") == 1
        b.evaluate("document.querySelector('#new-version a').click()")
        b.wait_across_navigation("document.documentElement.outerHTML.includes('the new build') && %s" % FIRST_FRAME,
                                 seconds=60, what="the new build at the first reload")
    finally:
        server.stop()
        visit.close()


def address_starts_the_clock(url, replay_binary, work):
    """?face=1&alarm=10:01am starts the windowed face with the alarm set, as the replay tool's
    --face 1 --alarm 10:01am does; the permission for notifications waits for a gesture."""
    script = os.path.join(work, "start.script")
    with open(script, "w") as f:
        f.write("start 2024-03-01 10:00:45\nat 3 shot %s/start.png\nuntil 3.5\n" % work)
    subprocess.run([replay_binary, "--dir", work, "--face", "1", "--alarm", "10:01am", script], check=True)
    reference = devtools.read_png(os.path.join(work, "start.png"))[2]
    # The alarm line, row 28 from column 59.
    rows, columns = range(27 * 16, 28 * 16), range(58 * 8, 70 * 8)

    def alarm_line(rgb):
        return [rgb[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3] for y in rows for x in columns]
    # Room for the picture at twice the machine's size above the keys, so that its pixels are exact.
    visit = Visit(url + "?face=1&alarm=10:01am", {"width": 1280, "height": 1170, "deviceScaleFactor": 1, "mobile": False})
    try:
        visit.load()
        b = visit.browser
        visit.wait_for_keys("F2", "a face")
        deadline = time.time() + 20
        while alarm_line(devtools.canvas_rgb(b)) != alarm_line(reference):
            assert time.time() < deadline, "the page's alarm line is not the replay's"
            time.sleep(0.1)
        assert visit.machine_pixel(5, 240) == WINDOWED_BLUE, "not the windowed face"
        assert visit.watch("asked") == [], "notifications were asked for at load"
        b.click(*b.center("#canvas"))
        b.wait_for("lwWatch.asked.length == 1", what="the permission asked at the first gesture")
    finally:
        visit.close()


def refusals_are_shown(url):
    """A refused address option is told beside the footer in the console's words, a line each, until
    a tap; a NUL in a value refuses it."""
    # The address, the start of each line told, and a key of the screen the clock starts on.
    cases = (("?face=9", ["lumenwatch: invalid value '9' for --face: "], "1"),
             ("?face=1%00", ["lumenwatch: invalid value '1\\u0000' for --face: "], "1"),
             ("?face=1&alarm=25:99", ["lumenwatch: invalid value '25:99' for --alarm: "], "F2"),
             ("?face=1&alarm=10:01am", [], "F2"))
    visit = Visit(url, PHONE, touch=True)
    try:
        b = visit.browser
        for query, starts, key in cases:
            visit.load(url + query)
            visit.wait_for_keys(key, "the clock started")
            shown = b.evaluate("Array.from(document.querySelectorAll('#refused p')).map(p => p.textContent)")
            console = [" ".join(str(a.get("value")) for a in e["params"]["args"]) for e in b.events
                       if e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] in ("warning", "error")]
            assert len(shown) == len(starts) and all(line.startswith(start) for line, start in zip(shown, starts)), \
                "%s: %s" % (query, shown)
            assert all(line in console for line in shown), "%s: not the console's words: %s, %s" % (query, shown, console)
            assert b.evaluate("document.getElementById('refused').hidden") == (not starts)
            if starts:
                b.tap(*b.center("#refused"))
                b.wait_for("document.getElementById('refused').hidden", what="the refusals put away at a tap")
            b.events.clear()
    finally:
        visit.close()


def ended_notice_wraps(url):
    """On a phone the end notice's lines wrap inside one box, none over another."""
    visit = Visit(url, PHONE, touch=True)
    try:
        visit.load()
        b = visit.browser
        b.key("Escape", key_code=27)
        b.wait_for("!document.getElementById('ended').hidden", what="the end notice")
        boxes = b.evaluate("""(() => {
          const span = document.querySelector('#ended span'), range = document.createRange();
          range.selectNodeContents(span);
          const lines = Array.from(range.getClientRects()).map(r => [r.top, r.bottom]);
          return {boxes: span.getClientRects().length, lines: lines};
        })()""")
        lines = sorted(set(tuple(l) for l in boxes["lines"]))
        assert boxes["boxes"] == 1 and len(lines) >= 2, "the notice does not wrap in one box: %s" % boxes
        assert all(a[1] <= b_[0] + 0.5 for a, b_ in zip(lines, lines[1:])), "its lines overlap: %s" % lines
    finally:
        visit.close()


def ended_picture_stays(url):
    """After Escape the last picture stays under the notice, through resizes of the page."""
    visit = Visit(url, {"width": 640, "height": 600, "deviceScaleFactor": 1, "mobile": False})
    try:
        visit.load()
        b = visit.browser
        b.evaluate("document.getElementById('keys-toggle').click()")
        b.wait_for("canvas.width == 640", what="the canvas at the machine's size")
        b.type("1")
        visit.wait_for_keys("F2", "the windowed face")
        b.key("Escape", key_code=27)
        b.wait_for("!document.getElementById('ended').hidden", what="the end notice")
        ended = devtools.canvas_rgb(b)
        assert tuple(ended[240 * 640 * 3 + 15:240 * 640 * 3 + 18]) == WINDOWED_BLUE, "no face under the end notice"
        for width, height in ((1280, 1100), (640, 600)):
            b.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)
            b.wait_for("canvas.width == %d" % (width if width == 640 else 1280), what="the canvas resized")
            deadline = time.time() + 10
            while True:
                now = devtools.canvas_rgb(b)
                if now == ended:
                    break
                assert time.time() < deadline, "the ended picture is gone after a resize to %dx%d: %d of %d bytes " \
                    "differ, canvas %s" % (width, height, sum(1 for p, q in zip(now, ended) if p != q), len(now),
                                           b.evaluate("[canvas.width, canvas.height]"))
                time.sleep(0.1)
        assert not b.evaluate("document.getElementById('ended').hidden")
    finally:
        visit.close()


def browser_keeps_its_shortcuts(url):
    """Alt, Ctrl and meta shortcuts, Tab and Shift+Tab reach the browser and not the clock; after
    the screenshot link the keys are the clock's again."""
    visit = Visit(url, DESKTOP)
    downloads = tempfile.mkdtemp(prefix="lw-downloads-")
    try:
        b = visit.browser
        b.send("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        visit.load()
        b.type("1")
        visit.wait_for_keys("F2", "the windowed face")
        shortcuts = (("d", 1, "KeyD", 68, "Alt+d"), ("ArrowLeft", 1, "ArrowLeft", 37, "Alt+ArrowLeft"),
                     ("F5", 2, "F5", 116, "Ctrl+F5"), ("F2", 2, "F2", 113, "Ctrl+F2"), ("c", 4, "KeyC", 67, "Meta+c"),
                     ("Tab", 0, "Tab", 9, "Tab"), ("Tab", 8, "Tab", 9, "Shift+Tab"))
        for key, modifiers, code, key_code, _ in shortcuts:
            b.evaluate("canvas.focus()")
            b.modified_key(key, modifiers, code=code, key_code=key_code)
        b.key("F7", key_code=118)  # the clock's own key, for comparison
        prevented = visit.watch("prevented")
        for *_, name in shortcuts:
            assert prevented.get(name) is False, "%s was taken from the browser: %s" % (name, prevented)
        assert prevented.get("F7") is True, prevented
        assert b.evaluate("document.getElementById('answer').hidden"), "Ctrl+F2 reached the clock"

        b.click(*b.center("#screenshot"))
        deadline = time.time() + 10
        while not os.listdir(downloads) and time.time() < deadline:
            time.sleep(0.1)
        assert len(os.listdir(downloads)) == 1, os.listdir(downloads)
        assert b.evaluate("document.activeElement === canvas"), "the keys stay with the screenshot link"
        b.key("F2", key_code=113)
        b.wait_for("!document.getElementById('answer').hidden", what="F2 to reach the clock after the link")
    finally:
        visit.close()
        shutil.rmtree(downloads, ignore_errors=True)


def main():
    replay_binary, page_dir = sys.argv[1], sys.argv[2]
    if devtools.cannot_run():
        return devtools.SKIP
    work = tempfile.mkdtemp(prefix="lw-visitor-")
    try:
        with devtools.Server(page_dir) as server:
            url = server.url + "index.html"
            finger_and_mouse_choose_faces(url)
            browser_keeps_its_shortcuts(url)
            address_starts_the_clock(url, replay_binary, work)
            refusals_are_shown(url)
            ended_notice_wraps(url)
            ended_picture_stays(url)
            alarm_rings_in_a_hidden_tab(url)
        server_gone_page_stays(page_dir, replay_binary, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
