"""Debian's chromium, headless, driven through the DevTools protocol, and a local server for a page."""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import png_rgba  # noqa: E402

try:
    import websocket
except ImportError as missing:  # python3-websocket
    websocket = None
    websocket_missing = missing

SKIP = 77


def chromium_path():
    """The browser, or None."""
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def cannot_run():
    """True, saying why, when the browser cannot be driven here: the test is then skipped (SKIP)."""
    reason = why_not_here()
    if reason:
        print("skipped: " + reason)
    return reason is not None


def why_not_here():
    """Why the browser cannot be driven here, or None."""
    if websocket is None:
        return "%s (tools/install-deps.sh test installs python3-websocket)" % websocket_missing
    if chromium_path() is None:
        return "chromium is not installed (tools/install-deps.sh test installs it)"
    try:
        Browser().close()
    except (OSError, RuntimeError) as e:
        return "chromium cannot run here: %s" % e
    return None


def read_png(path):
    """Width, height and RGB bytes of an 8-bit RGB PNG."""
    width, rows, channels = png_rgba.read(path)
    assert channels == 3, path
    return width, len(rows), b"".join(rows)


def clock_script(hour, minute, second, offset_ms=0):
    """A page start script: the page's local clock reads that time today (plus the offset) at the
    page's load, and runs on from there."""
    return """(() => {
      const Real = Date, start = new Real(); start.setHours(%d, %d, %d, 0);
      const shift = start.getTime() + %d - Real.now();
      function Shifted(...a) { return a.length ? new Real(...a) : new Real(Real.now() + shift); }
      Shifted.now = () => Real.now() + shift;
      Shifted.UTC = Real.UTC; Shifted.parse = Real.parse; Shifted.prototype = Real.prototype;
      window.Date = Shifted;
    })();""" % (hour, minute, second, offset_ms)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """Serves a directory on 127.0.0.1 at a free port, for as long as the block runs (or until stop)."""

    def __init__(self, directory, port=0):
        handler = functools.partial(QuietHandler, directory=directory)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.httpd.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.running = False

    def __enter__(self):
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.running = True
        return self

    def stop(self):
        """No server any more: its port refuses connections."""
        if self.running:
            self.running = False
            self.httpd.shutdown()
            self.httpd.server_close()

    def __exit__(self, *exc):
        self.stop()


class Browser:
    """One headless chromium with a fresh profile and one page."""

    def __init__(self, width=1280, height=1010, flags=()):
        self.profile = tempfile.mkdtemp(prefix="lw-chromium-")
        flags = list(flags) + ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + self.profile, "--remote-debugging-port=0",
                 "--window-size=%d,%d" % (width, height), "--autoplay-policy=user-gesture-required"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # chromium's sandbox refuses to run as root
        self.process = subprocess.Popen([chromium_path()] + flags + ["about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        # A loaded machine can keep the page from answering a command for a minute and more; only a
        # test that fails waits the limit out.
        self.socket = websocket.create_connection(self._page_socket(), timeout=300)
        self.next_id = 0
        self.events = []

    def open_tab(self, url="about:blank"):
        """Another tab of this browser, in a window of its own so that it is shown as this one is, and
        driven as this one is (close it before the browser)."""
        target = self.send("Target.createTarget", url=url, newWindow=True)["targetId"]
        return Tab(self, target)

    def _page_socket(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("chromium exited: " + self.process.stderr.read().decode(errors="replace")[-2000:])
            if os.path.exists(port_file):
                with open(port_file) as f:
                    lines = f.read().split()
                if lines:
                    self.port = lines[0]
                    with urllib.request.urlopen("http://127.0.0.1:%s/json/list" % lines[0]) as r:
                        pages = [t for t in json.load(r) if t["type"] == "page"]
                    if pages:
                        self.page_target = pages[0]["id"]
                        return pages[0]["webSocketDebuggerUrl"]
            time.sleep(0.1)
        raise RuntimeError("chromium opened no DevTools port")

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, **params):
        """The result of one protocol command."""
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (promises awaited)."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression[:80], result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, seconds=20, what=None):
        """Poll until the expression is true; its value."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + (what or expression))

    def wait_across_navigation(self, expression, seconds=20, what=None):
        """As wait_for, while the page navigates: a document on its way away or not yet there
        answers nothing."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                value = self.evaluate("!!document.documentElement && (%s)" % expression)
            except RuntimeError:
                value = None
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + (what or expression))

    def key(self, key, code=None, text=None, key_code=0):
        """Press and release one key on the focused element."""
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code or key,
                "windowsVirtualKeyCode": key_code}
        if text:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", **down)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code or key,
                  windowsVirtualKeyCode=key_code)

    def modified_key(self, key, modifiers, code=None, key_code=0):
        """Press and release a key with modifiers held (1 Alt, 2 Ctrl, 4 Meta, 8 Shift)."""
        for kind in ("rawKeyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", type=kind, key=key, code=code or key, modifiers=modifiers,
                      windowsVirtualKeyCode=key_code)

    def center(self, selector):
        """The middle of the element in CSS pixels of the page."""
        return self.evaluate("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                             " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % json.dumps(selector))

    def click(self, x, y):
        """A mouse click at the point."""
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def tap(self, x, y):
        """A finger's tap at the point (touch emulation on)."""
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def hide(self):
        """Another tab to the front, as a visitor does: this page is hidden and its timers throttled."""
        self.send("Emulation.setFocusEmulationEnabled", enabled=False)  # it keeps the page shown
        self.other_tab = self.send("Target.createTarget", url="about:blank")["targetId"]
        self.send("Target.activateTarget", targetId=self.other_tab)

    def show(self):
        """This page's tab to the front again."""
        self.send("Target.activateTarget", targetId=self.page_target)

    def type(self, text):
        for ch in text:
            code = ("Digit" + ch) if ch.isdigit() else ("Key" + ch.upper()) if ch.isalpha() else ""
            self.key(ch, code=code, text=ch, key_code=ord(ch.upper()))


class Tab(Browser):
    """A further tab of a Browser: the same commands, on its own connection."""

    def __init__(self, browser, target):
        self.browser, self.page_target = browser, target
        self.socket = websocket.create_connection("ws://127.0.0.1:%s/devtools/page/%s" % (browser.port, target),
                                                  timeout=300)
        self.next_id = 0
        self.events = []

    def close(self):
        self.socket.close()
        self.browser.send("Target.closeTarget", targetId=self.page_target)


# Hidden pages throttled as after a long while (timers once a minute) already after this many seconds,
# so that a test sees a tab hidden for minutes without waiting them out.
def quick_throttling(seconds=5):
    """Chromium flags for it."""
    return ["--enable-features=IntensiveWakeUpThrottling:grace_period_seconds/%d,"
            "QuickIntensiveWakeUpThrottlingAfterLoading:grace_period_seconds_loaded/%d" % (seconds, seconds)]


def canvas_rgb(browser, width=640, height=480):
    """The canvas sampled at the centres of the machine's pixels, as RGB bytes."""
    script = """(() => {
      const c = document.getElementById('canvas');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const w = %d, h = %d, out = new Uint8Array(w * h * 3);
      for (let y = 0; y < h; ++y) for (let x = 0; x < w; ++x) {
        const cx = Math.floor((x + 0.5) * c.width / w), cy = Math.floor((y + 0.5) * c.height / h);
        const i = (cy * c.width + cx) * 4, o = (y * w + x) * 3;
        out[o] = d[i]; out[o + 1] = d[i + 1]; out[o + 2] = d[i + 2];
      }
      let s = '';
      for (let i = 0; i < out.length; i += 32768) s += String.fromCharCode.apply(null, out.subarray(i, i + 32768));
      return btoa(s);
    })()""" % (width, height)
    return base64.b64decode(browser.evaluate(script))
