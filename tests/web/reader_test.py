#!/usr/bin/env python3
"""The page for a screen reader and for a visitor with several tabs, in Debian's chromium, headless:
the machine's screen in words in the accessibility tree (the title's lines, the face's readout and
alarm, its prompts) with a polite live region that speaks at most once a minute and when the alarm
changes, the key bar named as it reads; a speed saved in one tab is what another open tab reads,
and a save survives a reload that follows at once.
Usage: reader_test.py REPLAY_BINARY PAGE_DIR"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import visitor_test  # noqa: E402

# Before the page's own scripts: the local clock at 10:00:40, and every news of the polite region.
WATCH = devtools.clock_script(10, 0, 40) + """(() => {
  window.lwNews = [];
  document.addEventListener('DOMContentLoaded', () => {
    const region = document.getElementById('screen-news');
    new MutationObserver(() => lwNews.push([Date.now(), region.textContent])).observe(region, {childList: true,
        characterData: true, subtree: true});
  });
})()"""

DIALOG = "TO SET THE GRAPHIC SPEED"
LAYOUT = "1-FULL SCREEN\n2-WINDOW"
SPEED_FILE = "DIDAD.SPD"


def accessibility_tree(b):
    """The page's accessibility tree: its nodes by id."""
    b.send("Accessibility.enable")
    return {n["nodeId"]: n for n in b.send("Accessibility.getFullAXTree")["nodes"]}


def value(node, field):
    return node.get(field, {}).get("value")


def text_under(nodes, node):
    """The text of a node's descendants, as a screen reader reads it out."""
    parts = []
    for child in node.get("childIds", []):
        if child not in nodes:
            continue
        if value(nodes[child], "role") == "StaticText":
            parts.append(value(nodes[child], "name") or "")
        else:
            parts.append(text_under(nodes, nodes[child]))
    return "\n".join(p for p in parts if p)


def live_regions(b):
    """The text in each live region, by its politeness."""
    nodes = accessibility_tree(b)
    regions = {}
    for node in nodes.values():
        live = [p["value"]["value"] for p in node.get("properties", []) if p["name"] == "live"]
        if live and value(node, "role") in ("status", "alert"):
            regions.setdefault(live[0], []).append(text_under(nodes, node))
    return regions


def canvas_description(b):
    return next(value(n, "description") for n in accessibility_tree(b).values() if value(n, "role") == "Canvas")


def wait_until(check, what, seconds=30):
    """Poll the Python check until it gives something true; that."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = check()
        if found:
            return found
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def polite_says(b, words):
    return wait_until(lambda: words in live_regions(b).get("polite", []), "the polite region to say %r (it says %r)"
                      % (words, live_regions(b).get("polite")))


def screen_reader_follows_the_clock(url):
    """The title's lines, then the face: its readout in the canvas's description, its news in the
    polite region, the alarm's prompt, the alarm set; the key bar named as it reads."""
    visit = visitor_test.Visit(url, visitor_test.DESKTOP)
    b = visit.browser
    b.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
    try:
        visit.load()
        polite_says(b, "KELMOTT SOFTWARE\nLUMENWATCH\nV1.0\n1-VIEWPORT\n2-FULL SCREEN\nESC ENDS THE PROGRAM")
        visit.wait_for_keys("1", "the face menu's keys")
        b.click(*b.center('.key[data-key="1"]'))  # a mouse leaves the key bar out
        visit.wait_for_keys("F2", "a face's keys")
        face_news = polite_says(b, "10:00 AM, alarm off")
        wait_until(lambda: canvas_description(b).startswith("Time 10:00:"), "the readout in the canvas's description")
        assert "alarm off" in canvas_description(b), canvas_description(b)

        # Each key's accessible name begins with what it shows, as a visitor who speaks it says it.
        nodes = accessibility_tree(b)
        shown = b.evaluate("Array.from(document.querySelectorAll('#keys .key')).map(k => k.innerText.split(/\\s+/).join(' '))")
        names = [value(n, "name") for n in nodes.values() if value(n, "role") == "button" and value(n, "name") != "keys"]
        assert len(shown) == 9 and "Esc end" in shown, shown
        for label in shown:
            assert any(name.startswith(label) for name in names), "no key named from %r: %s" % (label, names)

        b.key("F2", key_code=113)
        polite_says(b, "HOUR?")
        for answer in ("10", "05", "AM"):
            b.type(answer)
            b.key("Enter", key_code=13)
        polite_says(b, "10:01 AM, alarm 10:05 AM")  # past the minute
        assert "alarm 10:05 AM" in canvas_description(b)
        news = [n for _, n in b.evaluate("lwNews") if "alarm" in n]
        said = [n for i, n in enumerate(news) if i == 0 or n != news[i - 1]]
        # Once for the minute, once for the alarm: no readout's second reaches the region.
        assert said[0] == "10:00 AM, alarm off" and said[-1] == "10:01 AM, alarm 10:05 AM", said
        assert len(said) <= 3 and len(set(said)) == len(said), "the polite region spoke too often: %s" % said
        assert face_news
    finally:
        visit.close()


def ended_is_said(url):
    """Escape ends the clock: the polite region says the end notice's words."""
    visit = visitor_test.Visit(url, visitor_test.DESKTOP)
    try:
        visit.load()
        visit.browser.key("Escape", key_code=27)
        polite_says(visit.browser, "The clock has ended \u2014 press a key to start again")
    finally:
        visit.close()


def screen_text(tab):
    return tab.evaluate("document.getElementById('screen-text').textContent")


def show_screen(tab):
    """The text of the show's first screen once it is there: the speed dialog or the layout menu."""
    return wait_until(lambda: (lambda text: (DIALOG in text or LAYOUT in text) and text)(screen_text(tab)),
                      "the show's first screen")


def show_set_up(tab, url, speed=None):
    """Load the page in the tab, choose the windowed face, press F3: the speed dialog or the layout
    menu, as the saved speed has it; `speed` answers the dialog."""
    tab.send("Page.navigate", url=url)
    tab.wait_for(visitor_test.FIRST_FRAME, what="a first frame")
    tab.type("1")
    tab.wait_for("document.getElementById('screen-text').textContent.startsWith('Time')", what="the face")
    tab.key("F3", key_code=114)
    shown = show_screen(tab)
    if speed is not None:
        assert DIALOG in shown, "no speed dialog: %r" % shown
        tab.type(speed)
        # Saved in the page's storage: what a reload then finds is the page's keeping.
        tab.wait_for("localStorage.getItem('lumenwatch-file:%s') !== null" % SPEED_FILE, what="the speed saved")
    return shown


def tabs_share_the_speed(url):
    """A tab opened before another saved the speed goes straight to the layout menu at F3; a reload
    at once after the speed is saved keeps it, each of three times."""
    b = devtools.Browser()
    first = second = None
    try:
        first = b.open_tab()
        second = b.open_tab()
        for tab in (first, second):
            tab.send("Page.enable")
            tab.send("Runtime.enable")
        first.send("Page.navigate", url=url)
        first.wait_for(visitor_test.FIRST_FRAME, what="the first tab's first frame")
        show_set_up(second, url, speed="5")
        first.type("1")
        first.wait_for("document.getElementById('screen-text').textContent.startsWith('Time')", what="the face")
        first.key("F3", key_code=114)
        shown = show_screen(first)
        assert LAYOUT in shown, "the tab open before the save asked for the speed again: %r" % shown

        origin = url.split("/index.html")[0]
        for speed in ("3", "7", "2"):
            second.send("Storage.clearDataForOrigin", origin=origin, storageTypes="all")
            show_set_up(second, url, speed=speed)
            shown = show_set_up(second, url)  # the reload follows the save at once
            assert LAYOUT in shown, "a reload right after the save lost it: %r; local storage %s" % (
                shown, second.evaluate("JSON.stringify(localStorage)"))
    finally:
        for tab in (first, second):
            if tab:
                tab.close()
        b.close()


def main():
    if devtools.cannot_run():
        return devtools.SKIP
    page_dir = sys.argv[2]
    with devtools.Server(page_dir) as server:
        url = server.url + "index.html"
        tabs_share_the_speed(url)
        screen_reader_follows_the_clock(url)
        ended_is_said(url)
    return 0


if __name__ == "__main__":
    sys.exit(main())
