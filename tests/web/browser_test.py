#!/usr/bin/env python3
"""The web page in a real browser: each page script is played by the page in
headless Chromium and by the desktop program headless; every frame the
script saves must be the same, pixel for pixel, on the page's canvas and in
the desktop's PNG. Also: settings survive a reload of the page, and the page
works offline once loaded. Prints the page's figures (the .wasm's size, the
time to the first frame, one live answer's time).

    browser_test.py --web build/web --vellmark build/release/bin/vellmark

A page script is a headless script (vellmark --help) whose first lines may be
"# size WxH" and "# then NAME" (the page loaded next, without clearing the
settings, as a reload does).
"""
import argparse
import base64
import gzip
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
CASE_TIMEOUT_S = 90


# ---------------------------------------------------------------- PNG reading

def read_png_rgb(path):
    """Width, height and RGB bytes of an 8-bit RGB or RGBA PNG (not interlaced)."""
    data = pathlib.Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat = 8, b""
    width = height = channels = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB(A) PNGs are read here")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 255
        rows.append(bytes(line))
        previous = line
    rgb = b"".join(rows) if channels == 3 else b"".join(
        bytes(b for i, b in enumerate(row) if i % 4 != 3) for row in rows)
    return width, height, rgb


# ------------------------------------------------- the browser, over a pipe

def find_chromium():
    """Debian's Chromium: the binary itself, or the wrapper on the PATH; None without it."""
    binary = "/usr/lib/chromium/chromium"
    return binary if os.access(binary, os.X_OK) else shutil.which("chromium")


class Browser:
    """Headless Chromium driven through the DevTools protocol on a pipe."""

    def __init__(self, binary, profile, log):
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def pipes_on_3_and_4():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        self.process = subprocess.Popen(
            [binary, "--headless=new", "--no-sandbox", "--disable-gpu",
             "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--no-first-run", "--no-default-browser-check",
             f"--user-data-dir={profile}", "--window-size=800,800",
             "--remote-debugging-pipe", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log,
            preexec_fn=pipes_on_3_and_4, close_fds=False)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self._context = None
        self.session = None
        self.fresh()

    def fresh(self, private=True):
        """A new page in a new private profile of its own: no storage, no
        service worker. Not private: in the browser's own profile, where a page
        can be installed as an app."""
        if self._context:
            self.call("Target.disposeBrowserContext", {"browserContextId": self._context})
            self._context = None
        target = {"url": "about:blank"}
        if private:
            self._context = self.call("Target.createBrowserContext")["browserContextId"]
            target["browserContextId"] = self._context
        target = self.call("Target.createTarget", target)
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": target["targetId"], "flatten": True})["sessionId"]

    def call(self, method, params=None, session=None, timeout=60):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def _read(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise TimeoutError("the browser did not answer")
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True,
                            "awaitPromise": await_promise}, self.session)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def leave(self):
        """Leaves the page for a blank one: the page is hidden and gone."""
        self.call("Page.navigate", {"url": "about:blank"}, self.session)
        self.wait_for("location.href === 'about:blank'")

    def open(self, url):
        self.call("Page.navigate", {"url": url}, self.session)

    def wait_for(self, condition, timeout=CASE_TIMEOUT_S):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if self.evaluate(f"!!({condition})"):
                    return
            except RuntimeError:
                pass  # the page is between documents
            time.sleep(0.1)
        raise TimeoutError(f"waited {timeout} s for {condition}")

    def wait_for_value(self, expression, expected, timeout=10):
        """None once the expression's value is the expected one, else what it was."""
        deadline = time.monotonic() + timeout
        value = None
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                pass
            if value == expected:
                return None
            time.sleep(0.1)
        return f"{expression} is {value!r}, not {expected!r}"

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except (RuntimeError, TimeoutError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


# ------------------------------------------------------------- the cases

def read_case(path):
    text = path.read_text()
    size = re.search(r"^# size (\d+)x(\d+)", text, re.M)
    then = re.search(r"^# then (\S+)", text, re.M)
    saves = re.findall(r"^at \d+ save (\S+)", text, re.M)
    return {
        "name": path.stem,
        "script": text,
        "size": (int(size[1]), int(size[2])) if size else (480, 640),
        "then": then[1] if then else None,
        "saves": saves,
    }


def run_desktop(vellmark, case, folder, config):
    """The desktop program plays the script; its saves land in folder."""
    script = folder / f"{case['name']}.txt"
    script.write_text(case["script"])
    width, height = case["size"]
    env = dict(os.environ, XDG_CONFIG_HOME=str(config))
    subprocess.run([vellmark, "--headless", "--size", f"{width}x{height}", "--script",
                    str(script)], cwd=folder, env=env, check=True, timeout=120,
                   stdout=subprocess.DEVNULL)


def page_url(base, case):
    width, height = case["size"]
    query = urllib.parse.urlencode({"size": f"{width}x{height}", "script": case["script"]})
    return f"{base}index.html?{query}"


def write_png_rgb(path, width, height, rgb):
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body
                                + struct.pack(">I", zlib.crc32(kind + body)))
    pathlib.Path(path).write_bytes(
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def compare(name, browser, expected_png, keep=None):
    """None when the page's capture equals the PNG, else what differs. The
    page's frame of a difference is written to `keep`, when given."""
    width, height, expected = read_png_rgb(expected_png)
    shown = browser.evaluate(f"vellmark.rgba({json.dumps(name)})")
    if (shown["width"], shown["height"]) != (width, height):
        return f"the page shows {shown['width']}x{shown['height']}, the desktop {width}x{height}"
    rgba = base64.b64decode(shown["data"])
    rgb = bytes(b for i, b in enumerate(rgba) if i % 4 != 3)
    if rgb == expected:
        return None
    if keep:
        keep.mkdir(parents=True, exist_ok=True)
        write_png_rgb(keep / f"page-{expected_png.stem}.png", width, height, rgb)
        shutil.copy(expected_png, keep / f"desktop-{expected_png.stem}.png")
    differing = [i // 3 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != expected[i:i + 3]]
    first = differing[0]
    x, y = first % width, first // width
    return (f"{len(differing)} pixels differ; the first at {x},{y}: page "
            f"{tuple(rgb[3 * first:3 * first + 3])}, desktop "
            f"{tuple(expected[3 * first:3 * first + 3])}")


class Run:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, what, problem):
        if problem:
            self.failed += 1
            print(f"FAILED {what}: {problem}", flush=True)
        else:
            self.passed += 1
            print(f"ok {what}", flush=True)


def play(browser, base, case, desktop_folder, run, keep):
    """Plays a case on the page and compares every save with the desktop's."""
    browser.open(page_url(base, case))
    browser.wait_for("window.vellmark && (vellmark.done || vellmark.errors.length)")
    errors = browser.evaluate("vellmark.errors")
    if errors:
        run.check(case["name"], f"the page says: {errors}")
        return
    for save in case["saves"]:
        run.check(f"{case['name']}: {save}", compare(save, browser, desktop_folder / save, keep))
    # The canvas still shows the last save's frame.
    last = case["saves"][-1]
    run.check(f"{case['name']}: the canvas after the script",
              compare("(now)", browser, desktop_folder / last, keep))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", required=True, help="the built page (build/web)")
    parser.add_argument("--vellmark", required=True, help="the desktop program")
    parser.add_argument("--cases", default=str(HERE / "pages"))
    parser.add_argument("--keep", help="a folder for the frames that differ")
    args = parser.parse_args()
    # Nothing to check is a failure, not a skip.
    chromium = find_chromium()
    if not chromium:
        print("browser test FAILED: chromium is not installed (scripts/install-deps.sh installs it)")
        return 1
    missing = [name for name in ("index.html", "vellmark.js", "vellmark.wasm", "windows.vfs")
               if not (pathlib.Path(args.web) / name).is_file()]
    if missing:
        print(f"browser test FAILED: {args.web} lacks {', '.join(missing)} "
              "(scripts/web.sh --no-serve builds the page)")
        return 1
    keep = pathlib.Path(args.keep).resolve() if args.keep else None
    web = pathlib.Path(args.web).resolve()
    vellmark = str(pathlib.Path(args.vellmark).resolve())
    cases = {path.stem: read_case(path) for path in sorted(pathlib.Path(args.cases).glob("*.txt"))}
    followers = {case["then"] for case in cases.values() if case["then"]}

    work = pathlib.Path(tempfile.mkdtemp(prefix="vellmark-browser-"))
    server = browser = None
    run = Run()
    try:
        # The desktop's frames, and its settings file after each first page.
        desktop = work / "desktop"
        desktop.mkdir()
        for case in cases.values():
            if case["name"] in followers:
                continue
            config = work / f"config-{case['name']}"
            run_desktop(vellmark, case, desktop, config)
            if case["then"]:
                run_desktop(vellmark, cases[case["then"]], desktop, config)

        server = subprocess.Popen([sys.executable, str(ROOT / "web" / "serve.py"), str(web), "0"],
                                  stdout=subprocess.PIPE, text=True)
        base = re.search(r"(http://\S+/)", server.stdout.readline())[1]
        log = open(work / "chromium.log", "w")
        browser = Browser(chromium, work / "profile", log)
        for case in cases.values():
            if case["name"] in followers:
                continue
            browser.fresh()
            play(browser, base, case, desktop, run, keep)
            if case["name"] == "start":
                figures = {
                    "first frame after": browser.evaluate("vellmark.firstFrameMs"),
                    "live answer (1/3+1/6)*2": browser.evaluate(
                        "Module.ccall('web_time_answer', 'number', ['string', 'number'],"
                        " ['(1/3+1/6)*2', 3000])"),
                    "live answer sin(2)^2+cos(2)^2": browser.evaluate(
                        "Module.ccall('web_time_answer', 'number', ['string', 'number'],"
                        " ['sin(2)^2+cos(2)^2', 3000])"),
                }
            if case["then"]:
                # A reload: the settings stay, written as the page went away.
                browser.leave()
                play(browser, base, cases[case["then"]], desktop, run, keep)
                stored = browser.evaluate("localStorage.getItem('Vellmark.ini')")
                ini = work / f"config-{case['name']}" / "Software/Brantwick/Vellmark.ini"
                run.check(f"{case['name']}: the stored settings are the desktop's file",
                          None if stored == ini.read_text() else
                          f"the page stored {stored!r}, the desktop wrote {ini.read_text()!r}")

        # Turning the phone lays the screen out again, landscape and back.
        browser.fresh()
        canvas_size = ("window.vellmark && vellmark.firstFrameMs && "
                       "[document.getElementById('screen').width,"
                       " document.getElementById('screen').height]")
        for turn, (width, height) in enumerate(((600, 800), (800, 600), (600, 800))):
            browser.call("Emulation.setDeviceMetricsOverride",
                         {"width": width, "height": height, "deviceScaleFactor": 1,
                          "mobile": True}, browser.session)
            if turn == 0:
                browser.open(f"{base}index.html")
            screen = [480, 640] if width < height else [640, 480]
            run.check(f"a {width}x{height} viewport shows the {screen[0]}x{screen[1]} screen",
                      browser.wait_for_value(canvas_size, screen))

        # A phone can add the page to its home screen: the browser finds the
        # manifest, its icons and the offline worker good enough to install it.
        browser.fresh(private=False)
        play(browser, base, cases["start"], desktop, run, keep)
        browser.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
        manifest = browser.call("Page.getAppManifest", {}, browser.session)
        run.check("the manifest reads", manifest["errors"] or None)
        installable = browser.call("Page.getInstallabilityErrors", {}, browser.session)
        run.check("the page installs as an app", installable["installabilityErrors"] or None)

        # Offline: once loaded, the service worker serves the page without the server.
        server.terminate()
        server.wait()
        server = None
        browser.leave()
        play(browser, base, cases["start"], desktop, run, keep)

        wasm = (web / "vellmark.wasm").read_bytes()
        print(f"figures: vellmark.wasm {len(wasm)} bytes, {len(gzip.compress(wasm, 9))} gzipped; "
              f"first frame {figures['first frame after']:.0f} ms after the page was asked for; "
              + "; ".join(f"{k} {v * 1000:.1f} us" for k, v in figures.items()
                          if k.startswith("live")))
    finally:
        if browser:
            browser.close()
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)
    print(f"browser: {run.passed} passed, {run.failed} failed")
    return 0 if run.failed == 0 and run.passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
